// The compression pressures of the largest works and efficiencies that
// figure 4 marks and the tables give, found by a search, against a fine
// search of the test's own over the same model written out in double: within
// a tenth of a per cent of the pressure, on the kit's random cycles and the
// odd real ones.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "documents/plot_data.h"
#include "engine/ideal_cycle.h"
#include "kit.h"

namespace {

// The cycle at a compression pressure, as its equations give it.
struct Cycle {
    double Ltag, rend_teor, rend_rig;
    bool regenerates;  // where the exhaust is hotter than the compressed air
};

Cycle cycle_of(const EngineData& d, double P2)
{
    const double k = gas::k, T1 = d.T1, T3 = d.T3, Cv = d.Cv, R = d.R, Cp = d.Cp;
    const double ratio = P2 / d.P1, x = std::pow(ratio, gas::e1);
    const double T2 = T1 + (T1 * x - T1) / d.eta_c;
    // V3 = V2·T3/T2 = V2s·T3/T2s, so V3/V1 = T3 / (T1·P2/P1).
    const double V3_V1 = T3 / (T1 * ratio);
    const double T4s = std::pow(V3_V1, k - 1) * T3, T5s = T3 / x;
    const double T4 = T4s < T3 ? T3 - d.eta_e * (T3 - T4s) : T4s, T5 = T3 - d.eta_e * (T3 - T5s);
    // The heats with the charge's Cp, the works with Cv and R, as the engine's.
    const double Q23 = Cp * (T3 - T2), Lteor = (Cv + R) * ((T3 - T2) - (T5 - T1));
    const double Tx = T5 > T2 ? T2 + d.rigenerazione * (T5 - T2) : T2;
    return {R * (T3 - T2) + Cv * (T3 - T4) - Cv * (T2 - T1), Lteor / Q23, Lteor / (Cp * (T3 - Tx)), T5 > T2};
}

// The pressure of the largest of `f` from just above P1 to where the
// compression alone reaches T3: the best of a scan in steps of 0.1 %, then
// a golden section of the two steps round it; or P1 where it lies there.
double largest(const EngineData& d, const std::function<double(double)>& f)
{
    const double T1 = d.T1, T3 = d.T3;
    const double low = d.P1 * 1.0001, high = d.P1 * std::pow((T1 + d.eta_c * (T3 - T1)) / T1, 1 / gas::e1);
    double best = low;
    for (double P2 = low; P2 <= high; P2 *= 1.001)
        if (f(P2) > f(best))
            best = P2;
    double a = best / 1.001, b = std::fmin(best * 1.001, high);
    const double g = (std::sqrt(5.0) - 1) / 2;
    while (b - a > 1e-9 * b) {
        const double c = b - g * (b - a), e = a + g * (b - a);
        if (f(c) > f(e))
            b = e;
        else
            a = c;
    }
    return (a + b) / 2;
}

void expect_within_a_tenth_of_a_per_cent(double found, double fine, double P1, const std::string& what)
{
    if (fine < P1 * 1.1) {  // below the figure's pressures, at the low end: none, or there
        EXPECT_TRUE(std::isnan(found) || std::fabs(found / fine - 1) <= 1e-3) << what << ": " << found;
        return;
    }
    EXPECT_NEAR(found / fine, 1, 1e-3) << what << ": found at " << found << " atm, the fine search's " << fine;
}

TEST(Maxima, EachWithinATenthOfAPerCentOfAFineSearch)
{
    std::vector<kit::Sample> cycles = kit::odd_real();
    for (const kit::Sample& s : kit::random(60, 45))
        cycles.push_back(s);
    int searched = 0;
    for (const kit::Sample& s : cycles) {
        const PlotData p = plot_data(s.inputs.T1c, s.inputs.T3c, s.inputs.engine);
        const EngineData& d = p.data;
        if (!(d.T1 > 0 && d.T3 > d.T1))
            continue;
        const bool real = d.eta_c != 1 || d.eta_e != 1;
        if (real) {
            expect_within_a_tenth_of_a_per_cent(p.best.P2_tag,
                                                largest(d, [&](double P2) { return cycle_of(d, P2).Ltag; }), d.P1,
                                                s.said + ": P2 of the largest Ltag");
            expect_within_a_tenth_of_a_per_cent(p.best.P2_rend,
                                                largest(d, [&](double P2) { return cycle_of(d, P2).rend_teor; }), d.P1,
                                                s.said + ": P2 of the largest rend_teor");
            searched += 2;
        }
        if (d.rigenerazione != 0) {
            // Beyond where the regenerator gives, no regenerated efficiency.
            const double rig = largest(d, [&](double P2) {
                const Cycle c = cycle_of(d, P2);
                return c.regenerates ? c.rend_rig : -HUGE_VAL;
            });
            expect_within_a_tenth_of_a_per_cent(p.best.P2_rig, rig, d.P1, s.said + ": P2 of the largest rend_rig");
            if (std::isfinite(static_cast<double>(p.best.rend_rig))) {
                EXPECT_NEAR(p.best.rend_rig, cycle_of(d, rig).rend_rig, 1e-5) << s.said;
            }
            searched += 1;
        }
    }
    EXPECT_GT(searched, 60);
}

}  // namespace
