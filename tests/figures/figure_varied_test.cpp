// Figure 4's pressures of the largest works, against a search of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "documents/plot_data.h"
#include "figures/figure_varied.h"
#include "figures/figures.h"

namespace {

// The compression pressure of the largest net work, of each cycle from its
// formula: within 0.1 % of the largest of the model's work found by a search
// of its own (the model's formulas in double precision, the charge's Cv and
// R), and where the drawn curve peaks, within the grid's step.
TEST(BestPressure, WhereTheWorksAreLargest)
{
    struct Peak {
        float T1c, T3c;
        const char* teor;  // the pressures as the figure says them
        const char* tag;
    };
    for (const Peak& c : {Peak{20, 650, "7.449 atm", "10.65 atm"}, Peak{20, 900, "11.33 atm", nullptr},
                          Peak{24.5f, 499, nullptr, "7.171 atm"}, Peak{-10, 1400, nullptr, nullptr},
                          Peak{35, 420, nullptr, nullptr}, Peak{-8.2f, 1917, "40.33 atm", nullptr}}) {
        const PlotData p = plot_data(c.T1c, c.T3c);
        const std::string at = std::to_string(c.T1c) + " " + std::to_string(c.T3c);
        const double T1 = p.data.T1, T3 = p.data.T3, Cv = p.data.Cv, R = p.data.R;
        // The works as functions of P2, from the report's formulas.
        auto works = [&](double P2) {
            const double T2 = T1 * std::pow(P2, gas::e1), T5 = T3 / std::pow(P2, gas::e1);
            const double V3_V1 = std::pow(1 / P2, gas::e2) * T3 / T2, T4 = T3 * std::pow(V3_V1, gas::e3);
            const double L12 = (T2 - T1) * Cv, L23 = (T3 - T2) * R;
            return std::pair{L23 + (T3 - T4) * Cv - L12, L23 + (T3 - T5) * Cv - L12 - (T5 - T1) * R};
        };
        for (const bool theoretical : {false, true}) {
            // A golden-section search of its own, in the logarithm of the pressure.
            double a = std::log(1.0001), b = std::log(500.0);
            auto w = [&](double x) { return theoretical ? works(std::exp(x)).second : works(std::exp(x)).first; };
            for (int n = 0; n < 200; ++n) {
                const double m1 = b - 0.618034 * (b - a), m2 = a + 0.618034 * (b - a);
                if (w(m1) >= w(m2))
                    b = m2;
                else
                    a = m1;
            }
            const double best = theoretical ? p.best.P2_teor : p.best.P2_tag;
            EXPECT_NEAR(best, std::exp(a), 0.001 * std::exp(a)) << at << (theoretical ? " Lteor" : " Ltag");
            const char* said = theoretical ? c.teor : c.tag;
            if (said) {
                EXPECT_EQ(best_pressure_text(best), said) << at;
                const std::string svg = figure_svg(p, Figure::pressioni);
                EXPECT_NE(svg.find(std::string(theoretical ? "Lteor" : "Ltag") + " massimo a P2 = " + said),
                          std::string::npos)
                    << at;
            }
            // Where the drawn curve peaks, inside the range.
            const std::vector<CycleRow>& rows = p.pressures;
            std::size_t top = 0;
            for (std::size_t n = 0; n < rows.size(); ++n)
                top = (theoretical ? rows[n].Lteor > rows[top].Lteor : rows[n].Ltag > rows[top].Ltag) ? n : top;
            if (top > 0 && top + 1 < rows.size()) {
                EXPECT_NEAR(best, static_cast<double>(rows[top].x),
                            static_cast<double>(rows[1].x) - static_cast<double>(rows[0].x) + 1e-6)
                    << at;
            }
        }
        // T2 = sqrt(T1 T3) at the theoretical cycle's, T4 = T2 (Cv + R)/(k Cv) at the cut one's.
        const double T2 = T1 * std::pow(p.best.P2_teor / p.data.P1, gas::e1);
        EXPECT_NEAR(T2, std::sqrt(T1 * T3), 1e-4 * T2) << at;
    }
    // None where T3 is not above T1.
    EXPECT_TRUE(std::isnan(static_cast<double>(plot_data(20, 10).best.P2_teor)));
    EXPECT_TRUE(std::isnan(static_cast<double>(plot_data(20, 10).best.P2_tag)));
}

}  // namespace
