// The real cycle: isentropic efficiencies of the compression and of the
// expansions, and a regenerator on the theoretical cycle.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/crank_sweep.h"
#include "engine/engine_data.h"
#include "engine/ideal_cycle.h"
#include "engine/varied_cycle.h"

namespace {

struct Real {
    EngineData data;
    IdealCycle cycle;
    CrankSweep sweep;

    Real(Quantity T1c, Quantity T3c, const Engine& engine) : data(engine)
    {
        engine_data(data, T1c, T3c);
        ideal_cycle(cycle, data);
        crank_sweep(sweep, data, cycle);
    }
};

Engine real_engine(float eta_c, float eta_e, float epsilon, float P2 = 8)
{
    Engine e;
    e.P2 = P2;
    e.eta_c = eta_c;
    e.eta_e = eta_e;
    e.rigenerazione = epsilon;
    return e;
}

// The cold-air textbook case: 300 K, a ratio of 8, 1300 K, ηc = 0.8, ηe =
// 0.85: T2 = 604.3 K, T5 = 805.0 K, an efficiency of 27.4 %, and with ε =
// 0.8, Tx = 764.9 K and 35.6 %.  The report's efficiencies are these times
// (Cv + R)/Cp: its charge's Cp/Cv is 1.378, not the adiabatics' 1.4.
TEST(RealCycle, TheTextbookCase)
{
    for (const float epsilon : {0.0f, 0.8f}) {
        const Real r(27, 1027, real_engine(0.8f, 0.85f, epsilon));
        const IdealCycle& c = r.cycle;
        const double scale = (r.data.Cv + r.data.R) / r.data.Cp;
        EXPECT_NEAR(c.T2s, 543.4, 0.05);
        EXPECT_NEAR(c.T2, 604.3, 0.05);
        EXPECT_NEAR(c.T5s, 717.7, 0.05);
        EXPECT_NEAR(c.T5, 805.0, 0.05);
        EXPECT_NEAR(c.rend_teor / scale, 0.2741, 0.0005);
        if (epsilon == 0) {
            EXPECT_EQ(static_cast<double>(c.Tx), static_cast<double>(c.T2));
            EXPECT_EQ(static_cast<double>(c.Q_rig), 0.0);
            EXPECT_EQ(static_cast<double>(c.rend_rig), static_cast<double>(c.rend_teor));
        } else {
            EXPECT_NEAR(c.Tx, 764.9, 0.05);
            EXPECT_NEAR(c.Ty, 644.4, 0.05);
            EXPECT_NEAR(c.rend_rig / scale, 0.3564, 0.0005);
            // The heat the regenerator gives is the heat the exhaust gives up.
            EXPECT_NEAR(c.Q_rig, (c.T5 - c.Ty) * r.data.Cp, 1e-5 * c.Q_rig);
            EXPECT_NEAR(c.Q_rig + c.Q_est, c.Q23, 1e-5 * c.Q23);
        }
    }
}

// At ηc = ηe = 1 and ε = 0 the real cycle is the ideal one, bit for bit,
// crank sweep included, on random inputs and engines.
TEST(RealCycle, AtTheUsualValuesTheIdealCycle)
{
    std::mt19937 random(35);
    std::uniform_real_distribution<float> ambient(-40, 60), maximum(-100, 3000), pressure(1.2f, 40);
    for (int n = 0; n < 300; ++n) {
        const float T1c = ambient(random), T3c = maximum(random);
        Engine e;
        e.P2 = pressure(random);
        const Real r(T1c, T3c, e);
        EXPECT_EQ(static_cast<double>(r.cycle.T2), static_cast<double>(r.cycle.T2s));
        EXPECT_EQ(static_cast<double>(r.cycle.T4), static_cast<double>(r.cycle.T4s));
        EXPECT_EQ(static_cast<double>(r.cycle.T5), static_cast<double>(r.cycle.T5s));
        EXPECT_EQ(static_cast<double>(r.cycle.V2), static_cast<double>(r.cycle.V2s));
        EXPECT_EQ(compression_exponent(r.data, r.cycle), 1.4);
        EXPECT_EQ(expansion_exponent(r.data, r.cycle), 1.4);
        for (const Quantity q : {r.cycle.Lc, r.cycle.Le, r.cycle.Le4, r.cycle.Q_rig})
            EXPECT_EQ(static_cast<double>(q), 0.0);
    }
}

// The losses, each as its definition, and what they cost the net works.
TEST(RealCycle, WhatTheLossesCost)
{
    std::mt19937 random(36);
    std::uniform_real_distribution<float> ambient(-20, 40), maximum(700, 1800), pressure(3, 20),
        efficiency(0.75f, 0.95f);
    for (int n = 0; n < 200; ++n) {
        const float T1c = ambient(random), T3c = maximum(random), P2 = pressure(random);
        const float eta_c = efficiency(random), eta_e = efficiency(random);
        const Real real(T1c, T3c, real_engine(eta_c, eta_e, 0, P2)), ideal(T1c, T3c, real_engine(1, 1, 0, P2));
        const IdealCycle &c = real.cycle, &i = ideal.cycle;
        const std::string at = std::to_string(T1c) + " " + std::to_string(T3c) + " " + std::to_string(P2);
        EXPECT_NEAR(c.T2 - real.data.T1, (i.T2 - real.data.T1) / eta_c, 1e-4 * c.T2) << at;
        EXPECT_NEAR(real.data.T3 - c.T5, eta_e * (real.data.T3 - i.T5), 1e-4 * c.T5) << at;
        // State 3 is the same: the heating ends at P2 and T3 either way.
        EXPECT_NEAR(c.V3, i.V3, 1e-5 * i.V3) << at;
        EXPECT_GT(c.n_c, 1.4) << at;
        EXPECT_LT(c.n_e, 1.4) << at;
        EXPECT_NEAR(c.Lteor, i.Lteor - c.Lc - c.Le, 1e-4 * std::fabs(i.Lteor)) << at;
        EXPECT_NEAR(c.Ltag, i.Ltag - c.Lc - c.Le4, 1e-4 * std::fabs(i.Ltag)) << at;
    }
}

// The regenerator gives only where the exhaust is hotter than the
// compressed air; where it is not, nothing, and the heat is all supplied.
TEST(RealCycle, TheRegeneratorGivesOnlyAHotterExhaust)
{
    struct Case {
        float T3c, P2;
        bool gives;
    };
    for (const Case& k : {Case{1027, 8, true}, {1027, 25, false}, {400, 12, false}, {1500, 4, true}}) {
        const Real r(27, k.T3c, real_engine(0.85f, 0.9f, 0.7f, k.P2));
        const IdealCycle& c = r.cycle;
        EXPECT_EQ(regenerator_gives(c), c.T5 > c.T2) << k.T3c << " " << k.P2;
        EXPECT_EQ(regenerator_gives(c), k.gives) << k.T3c << " " << k.P2;
        if (k.gives) {
            EXPECT_NEAR(c.Tx, c.T2 + 0.7 * (c.T5 - c.T2), 1e-4 * c.Tx);
            EXPECT_GT(c.rend_rig, c.rend_teor);
        } else {
            EXPECT_EQ(static_cast<double>(c.Tx), static_cast<double>(c.T2));
            EXPECT_EQ(static_cast<double>(c.Ty), static_cast<double>(c.T5));
            EXPECT_EQ(static_cast<double>(c.Q_rig), 0.0);
            EXPECT_EQ(static_cast<double>(c.Q_est), static_cast<double>(c.Q23));
        }
    }
}

// The crank sweep follows the polytropics through the real ends: on
// compression P + 1 = (V1/V)^n_c until V2, on expansion P3 (V3/V)^n_e.
TEST(RealCycle, TheSweepFollowsThePolytropics)
{
    const Real r(20, 650, real_engine(0.8f, 0.85f, 0));
    for (const CrankStep& t : r.sweep.steps) {
        const double V = t.V;
        double expected = t.compression ? std::pow(r.data.V1 / V, static_cast<double>(r.cycle.n_c))
                                        : r.cycle.P3 * std::pow(r.cycle.V3 / V, static_cast<double>(r.cycle.n_e));
        if (t.compression ? V <= r.cycle.V2 : V <= r.cycle.V3)
            expected = r.data.P2;  // held
        EXPECT_NEAR(t.P + 1, expected, 1e-5 * expected) << t.alfag;
    }
    // The polytropics pass through the real ends.
    EXPECT_NEAR(std::pow(r.data.V1 / r.cycle.V2, static_cast<double>(r.cycle.n_c)), r.data.P2, 1e-5 * r.data.P2);
    EXPECT_NEAR(r.cycle.P3 * std::pow(r.cycle.V3 / r.data.V1, static_cast<double>(r.cycle.n_e)), r.cycle.P4,
                1e-5 * r.cycle.P4);
}

}  // namespace

namespace {

// The pressure of the largest theoretical work, from its closed form,
// against a search of this test's own over a fine grid of pressures; the
// cut cycle's, found by the engine's search, the same way; none where
// ηc ηe T3 ≤ T1.
TEST(RealCycle, TheLargestWorksAgainstASearch)
{
    struct Case {
        float T1c, T3c, eta_c, eta_e;
    };
    for (const Case& k : {Case{27, 1027, 0.8f, 0.85f}, {15, 800, 0.9f, 0.9f}, {-10, 1500, 0.75f, 0.95f}}) {
        Engine e = real_engine(k.eta_c, k.eta_e, 0);
        EngineData d(e);
        engine_data(d, k.T1c, k.T3c);
        const BestPressures best = best_pressures(d, k.T1c, k.T3c);
        double grid_teor = 0, grid_tag = 0, most_teor = -1e300, most_tag = -1e300;
        for (double P2 = 1.01; P2 < 60; P2 *= 1.0005) {
            e.P2 = P2;
            const IdealCycle c = ideal_cycle_of(k.T1c, k.T3c, e);
            if (c.Lteor > most_teor) {
                most_teor = c.Lteor;
                grid_teor = P2;
            }
            if (c.Ltag > most_tag) {
                most_tag = c.Ltag;
                grid_tag = P2;
            }
        }
        EXPECT_NEAR(best.P2_teor, grid_teor, 0.01 * grid_teor) << k.T3c;
        EXPECT_NEAR(best.P2_tag, grid_tag, 0.01 * grid_tag) << k.T3c;
        EXPECT_GE(best.Lteor, most_teor * (1 - 1e-5)) << k.T3c;
        EXPECT_GE(best.Ltag, most_tag * (1 - 1e-5)) << k.T3c;
    }
    // ηc ηe T3 ≤ T1: the theoretical work only falls as P2 rises.
    EngineData d(real_engine(0.5f, 0.5f, 0));
    engine_data(d, 20, 700);  // 0.25 · 973 K < 293 K
    EXPECT_TRUE(std::isnan(static_cast<double>(best_pressures(d, 20, 700).P2_teor)));
}

}  // namespace
