#include "engine/entropy.h"

#include <cmath>
#include <tuple>

std::vector<EntropyPoint> entropy_paths(const EngineData& d, const IdealCycle& c, bool real)
{
    std::vector<EntropyPoint> points;
    const Quantity S3 = d.Cp * std::log(d.T3 / c.T2s);
    // A curve from temperature `from` to `to`, evenly spaced in temperature.
    auto curve = [&](const char* name, double from, double to, auto entropy) {
        for (int n = 0; n < entropy_curve_points; ++n) {
            const Quantity T = from + (to - from) * n / (entropy_curve_points - 1);
            points.push_back({name, entropy(static_cast<double>(T)), T});
        }
    };
    // The real ends, right of the ideal ones by the entropy the losses
    // make: 2 on the isobar P2, 5 on the isobar P1, 4 on the drawn isochore.
    const Quantity S2 = real ? d.Cp * std::log(c.T2 / c.T2s) : 0.0;
    const Quantity S4 = real ? S3 * std::log(c.T4 / d.T1) / std::log(c.T4s / d.T1) : static_cast<double>(S3);
    const Quantity S5 = real ? d.Cp * std::log(c.T5 / d.T1) : static_cast<double>(S3);
    points.push_back({"1-2", 0.0, d.T1});
    points.push_back({"1-2", S2, c.T2});
    curve("2-3", c.T2, d.T3, [&](double T) { return d.Cp * std::log(T / c.T2s); });
    points.push_back({"3-4", S3, d.T3});
    points.push_back({"3-4", S4, c.T4});
    curve("4-1", c.T4, d.T1, [&](double T) { return S3 * std::log(T / d.T1) / std::log(c.T4s / d.T1); });
    points.push_back({"3-5", S3, d.T3});
    points.push_back({"3-5", S5, c.T5});
    curve("5-1", c.T5, d.T1, [&](double T) { return d.Cp * std::log(T / d.T1); });
    if (!real)
        return points;
    // The ideal adiabatics, at one entropy, and the regenerator's states.
    for (const auto& [name, S, from, to] :
         {std::tuple{"1-2s", Quantity(0.0), d.T1, c.T2s}, {"3-4s", S3, d.T3, c.T4s}, {"3-5s", S3, d.T3, c.T5s}}) {
        points.push_back({name, S, from});
        points.push_back({name, S, to});
    }
    if (regenerates(d, c)) {
        points.push_back({"x", d.Cp * std::log(c.Tx / c.T2s), c.Tx});
        points.push_back({"y", d.Cp * std::log(c.Ty / d.T1), c.Ty});
    }
    return points;
}
