// The second law and an engineer's numbers, against a model of the test's
// own on every sample of the kit: the entropy each change generates, from
// the ideal gas's entropy between its two ends, none for the ideal cycle
// and some for a real one; the work it loses; the back-work ratios, the
// specific net works, Carnot's efficiency, above none of the cycle's; and
// the table that gives them.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "documents/comparison.h"
#include "documents/plot_data.h"
#include "documents/quantities.h"
#include "documents/tables.h"
#include "engine/ideal_cycle.h"
#include "kit.h"

namespace {

// Close to `expected`: to a few units of a float's last place, or of the
// terms it is the difference of (`scale`).
void expect_near(double actual, double expected, double scale, const std::string& what)
{
    EXPECT_NEAR(actual, expected, 4e-7 * std::fmax(std::fabs(expected), scale)) << what;
}

TEST(SecondLaw, TheEntropyEachChangeGeneratesAndWhatItCosts)
{
    int real = 0;
    for (const kit::Sample& s : kit::all()) {
        const PlotData p = plot_data(s.inputs.T1c, s.inputs.T3c, s.inputs.engine, false);
        const EngineData& d = p.data;
        const IdealCycle& c = p.cycle;
        if (!(d.T1 > 0 && d.T3 > 0 && std::isfinite(static_cast<double>(c.T5))))
            continue;
        const std::string& what = s.said;
        // The entropy of the charge between two states, as an ideal gas with
        // the model's exponent: Cp ln T − Cp (k−1)/k ln P, or Cv ln T + Cv (k−1) ln V.
        const double k = gas::k;
        const double S12 = d.Cp * std::log(c.T2 / d.T1) - d.Cp * (k - 1) / k * std::log(d.P2 / d.P1);
        const double S35 = d.Cp * std::log(c.T5 / d.T3) + d.Cp * (k - 1) / k * std::log(c.P3 / d.P1);
        const double S34 = d.Cv * std::log(c.T4 / d.T3) + d.Cv * (k - 1) * std::log(d.V1 / c.V3);
        const double scale = d.Cp * std::log(d.T3 / d.T1);
        expect_near(c.Sgen12, S12, scale, what + ": Sgen12");
        expect_near(c.Sgen35, S35, scale, what + ": Sgen35");
        if (expansion_34_expands(c, d.T3))
            expect_near(c.Sgen34, S34, scale, what + ": Sgen34");
        for (const auto& [lost, entropy] :
             {std::pair{c.Lirr12, S12}, {c.Lirr34, static_cast<double>(c.Sgen34)}, {c.Lirr35, S35}})
            expect_near(lost, d.T1 * entropy, d.T1 * scale, what + ": T1 times the entropy generated");
        // None without a loss, some with one.
        if (!is_real(d.engine())) {
            EXPECT_EQ(static_cast<double>(c.Sgen12) + c.Sgen34 + c.Sgen35, 0) << what;
        } else {
            real += 1;
            EXPECT_EQ(c.Sgen12 > 0, d.eta_c < 1) << what;
            EXPECT_EQ(c.Sgen35 > 0, d.eta_e < 1) << what;
            EXPECT_GE(static_cast<double>(c.Sgen34), 0) << what;
        }
        // The engineer's numbers, from the works and the temperatures.
        expect_near(c.rcomp_tag, (c.T2 - d.T1) / (d.T3 - c.T4), 1e-6, what + ": rcomp_tag");
        expect_near(c.rcomp_teor, (c.T2 - d.T1) / (d.T3 - c.T5), 1e-6, what + ": rcomp_teor");
        expect_near(c.l_teor, c.Lteor / (352.17 / d.T1 * d.V1 / 1000), 1, what + ": l_teor, kJ/kg");
        expect_near(c.rend_carnot, (d.T3 - d.T1) / d.T3, 1e-6, what + ": rend_carnot");
        // No efficiency above Carnot's, where the cycle's are efficiencies.
        if (why_no_efficiency(p).empty() && c.Ltag > 0 && c.Lteor > 0) {
            for (const double efficiency : {c.rendimento, c.rend_teor, c.rend_rig})
                EXPECT_LT(efficiency, static_cast<double>(c.rend_carnot)) << what;
        }
    }
    EXPECT_GT(real, 20);
}

// The table of them: a row each, for the ideal cycle as for the real one,
// each value the stored one.
TEST(SecondLaw, TheirTableHoldsEachOnce)
{
    for (const kit::Sample& s : kit::real_cycle()) {
        const PlotData p = plot_data(s.inputs.T1c, s.inputs.T3c, s.inputs.engine, false);
        std::istringstream csv(table_csv(Table::prestazioni, p));
        std::string line;
        std::getline(csv, line);
        EXPECT_EQ(line, "grandezza,unita,valore");
        int rows = 0;
        while (std::getline(csv, line)) {
            const std::string name = line.substr(0, line.find(','));
            const int q = quantity_named(name);
            ASSERT_GE(q, 0) << line;
            EXPECT_TRUE(quantity(q).performance) << line;
            EXPECT_EQ(line.substr(line.rfind(',') + 1), table_field(quantity_value(quantity(q), p))) << line;
            ++rows;
        }
        int performance = 0;
        for (const QuantityInfo& q : quantities())
            performance += q.performance;
        EXPECT_EQ(rows, performance) << s.said;
    }
}

}  // namespace
