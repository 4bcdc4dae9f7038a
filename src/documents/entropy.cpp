/*
 * Traces both cycles as points of entropy and temperature, taking the entropy as zero along 1-2.
 * Vertical legs need two points; the others are sampled curves.
 */
#include "documents/entropy.h"

#include <cmath>

std::vector<EntropyPoint> entropy_paths(const EngineData& d, const IdealCycle& c)
{
    std::vector<EntropyPoint> points;
    const Quantity S3 = d.Cp * std::log(d.T3 / c.T2);
    // A curve from temperature `from` to `to`, evenly spaced in temperature.
    auto curve = [&](const char* name, double from, double to, auto entropy) {
        for (int n = 0; n < entropy_curve_points; ++n) {
            // The entropy is computed from T as stored, so the two coordinates of a point agree.
            const Quantity T = from + (to - from) * n / (entropy_curve_points - 1);
            points.push_back({name, entropy(static_cast<double>(T)), T});
        }
    };
    points.push_back({"1-2", 0.0, d.T1});
    points.push_back({"1-2", 0.0, c.T2});
    curve("2-3", c.T2, d.T3, [&](double T) { return d.Cp * std::log(T / c.T2); });
    points.push_back({"3-4", S3, d.T3});
    points.push_back({"3-4", S3, c.T4});
    // The logarithms are scaled so that S is S3 at T4 and 0 at T1, closing the loop.
    curve("4-1", c.T4, d.T1, [&](double T) { return S3 * std::log(T / d.T1) / std::log(c.T4 / d.T1); });
    points.push_back({"3-5", S3, d.T3});
    points.push_back({"3-5", S3, c.T5});
    curve("5-1", c.T5, d.T1, [&](double T) { return d.Cp * std::log(T / d.T1); });
    return points;
}
