// Engines other than brayton's: the blocks with a different bore, volume,
// compression pressure and friction, against a model of the same engine
// written here again from the textbook formulas, in double precision
// throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "documents/plot_data.h"
#include "documents/tables.h"

namespace {

constexpr double k = 1.4;

// The cycle and the crank turn, in double precision, from the formulas.
struct Textbook {
    double Sup_cil, corsa, T1, T3, m, Cp, Cv, R;
    double T2, V2, V3, T4, T5, Q23, Ltag, Lteor;
    std::vector<double> px, V, P, Ft, Fa, La;  // the 36 steps
    std::vector<bool> near_limit;              // a volume within rounding of V2 or V3
    double Lseg, Lp;

    Textbook(double T1c, double T3c, double bore, double V1, double P2, double mu, double ring)
    {
        Sup_cil = bore * bore / 400 * 3.14159;  // cm², the bore in mm
        corsa = V1 / Sup_cil * 10;              // mm
        T1 = T1c + 273;
        T3 = T3c + 273;
        m = 352.17 / T1 * V1 / 1000;  // g: the density of air at 1 atm is 352.17 / T g/l
        Cp = m * 0.25 * 4.186;
        Cv = m * 0.1814 * 4.186;
        R = m * 0.287;
        T2 = T1 * std::pow(P2, (k - 1) / k);
        V2 = V1 / std::pow(P2, 1 / k);
        V3 = V2 * T3 / T2;
        T4 = T3 * std::pow(V3 / V1, k - 1);
        T5 = T3 / std::pow(P2, (k - 1) / k);
        Q23 = Cp * (T3 - T2);
        const double L12 = Cv * (T2 - T1), L23 = R * (T3 - T2);
        Ltag = L23 + Cv * (T3 - T4) - L12;
        Lteor = L23 + Cv * (T3 - T5) - L12 - R * (T5 - T1);

        const double r = corsa / 2, b = corsa * 2.5;
        double previous = 0, work = 0;
        for (int i = 1; i <= 36; ++i) {
            const bool compression = i <= 18;
            const double a = i * 3.14159 / 18, s = std::sin(a);
            const double root = std::sqrt(b * b - r * r * s * s);
            const double travel = r * (1 - std::cos(a)) - (b - root);
            const double volume = (corsa - travel) * Sup_cil / 10;
            const double limit = compression ? V2 : V3;
            double gauge = compression ? std::pow(V1 / volume, k) - 1 : P2 * std::pow(V3 / volume, k) - 1;
            if (!(volume > limit))
                gauge = P2 - 1;
            const double force = gauge * Sup_cil * 9.81;  // kgf/cm² times cm², in N
            const double thrust = (compression ? force : -force) * (r * s / root);
            const double friction = thrust * mu;
            work += (compression ? 1 : -1) * friction * (travel - previous) / 1000;
            previous = travel;
            px.push_back(travel);
            V.push_back(volume);
            P.push_back(gauge);
            Ft.push_back(force);
            Fa.push_back(friction);
            La.push_back(work);
            near_limit.push_back(std::fabs(volume - limit) <= 1e-5 * limit);
        }
        Lseg = 2 * ring * corsa / 1000;
        Lp = work + Lseg;
    }
};

// Within the rounding of single-precision stores: `scale` is the size of
// the values the quantity was computed from, where it is a difference.
void expect_close(double actual, double expected, double scale, const std::string& what)
{
    EXPECT_NEAR(actual, expected, 2e-5 * std::fabs(expected) + 2e-6 * scale) << what;
}

struct Case {
    float T1c, T3c;
    Engine engine;
};

void expect_textbook(const Case& c)
{
    const Engine& e = c.engine;
    const PlotData p = plot_data(c.T1c, c.T3c, e);
    const Textbook t(c.T1c, c.T3c, e.alesaggio, e.V1, e.P2, e.coeff_attr, e.Fseg);
    const std::string at = std::to_string(c.T1c) + " " + std::to_string(c.T3c) + ", bore " +
                           std::to_string(e.alesaggio) + ", V1 " + std::to_string(e.V1) + ", P2 " +
                           std::to_string(e.P2) + ": ";

    expect_close(p.data.corsa, t.corsa, 0, at + "corsa");
    expect_close(p.data.Maria, t.m, 0, at + "Maria");
    expect_close(p.cycle.T2, t.T2, 0, at + "T2");
    expect_close(p.cycle.V2, t.V2, 0, at + "V2");
    expect_close(p.cycle.V3, t.V3, 0, at + "V3");
    expect_close(p.cycle.T4, t.T4, 0, at + "T4");
    expect_close(p.cycle.T5, t.T5, 0, at + "T5");
    expect_close(p.cycle.Q23, t.Q23, t.Cp * t.T3, at + "Q23");
    expect_close(p.cycle.Ltag, t.Ltag, t.Cp * t.T3, at + "Ltag");
    expect_close(p.cycle.Lteor, t.Lteor, t.Cp * t.T3, at + "Lteor");

    bool boundary = false;
    double largest_Fa = 0;
    for (double f : t.Fa)
        largest_Fa = std::fmax(largest_Fa, std::fabs(f));
    for (int i = 0; i < 36; ++i) {
        const CrankStep& row = p.sweep.steps[i];
        const std::string step = at + "angle " + std::to_string(10 * (i + 1)) + ": ";
        if (t.near_limit[i]) {  // held or not may go either way
            boundary = true;
            continue;
        }
        expect_close(row.psucc, t.px[i], t.corsa, step + "px");
        expect_close(row.V, t.V[i], e.V1, step + "V");
        expect_close(row.P, t.P[i], e.P2, step + "P");
        expect_close(row.Ft, t.Ft[i], e.P2 * t.Sup_cil * 9.81, step + "Ft");
        expect_close(row.Fattr, t.Fa[i], largest_Fa, step + "Fa");
        if (!boundary)
            expect_close(row.Lattr, t.La[i], largest_Fa * t.corsa / 1000, step + "La");
    }
    expect_close(p.sweep.Lseg, t.Lseg, 0, at + "Lseg");
    if (!boundary)
        expect_close(p.sweep.Lp, t.Lp, t.Lp, at + "Lp");
}

TEST(OtherEngines, AgreeWithTheTextbook)
{
    // clang-format off
    const Case cases[] = {
        {20, 650, {}},                                   // brayton's engine
        {20, 650, {54.0f, 100.0f, 12.0f, 0.1f, 10.0f}},  // more compression
        {15, 900, {70.0f, 250.0f, 12.0f, 0.08f, 25.0f}}, // a larger cylinder: another crank
        {-10, 1400, {40.0f, 60.0f, 20.0f, 0.15f, 5.0f}}, // a smaller one, pressed harder
        {30, 500, {54.0f, 100.0f, 1.5f, 0.1f, 10.0f}},   // hardly compressed: V3 beyond V1
    };
    // clang-format on
    for (const Case& c : cases)
        expect_textbook(c);
}

// Engines nobody picked: bores of 20 to 150 mm, 20 to 2000 cm³, 1.2 to 40 atm.
TEST(OtherEngines, RandomEnginesAgreeWithTheTextbook)
{
    std::mt19937 random(2026);
    auto between = [&](double low, double high) {
        return static_cast<float>(low + (high - low) * std::uniform_real_distribution<double>(0, 1)(random));
    };
    for (int n = 0; n < 200; ++n) {
        const float T1c = between(-40, 45), T3c = between(300, 2000);
        const Case c{
            T1c, T3c, {between(20, 150), between(20, 2000), between(1.2, 40), between(0, 0.3), between(0, 50)}};
        expect_textbook(c);
        if (HasFailure())
            return;
    }
}

TEST(OtherEngines, WithoutFrictionTheFrictionWorksAreExactlyZero)
{
    const PlotData p = plot_data(20, 650, {70.0f, 250.0f, 12.0f, 0.0f, 0.0f});
    for (const CrankStep& row : p.sweep.steps) {
        EXPECT_EQ(static_cast<double>(row.Fattr), 0) << row.alfag;
        EXPECT_EQ(static_cast<double>(row.Lattr), 0) << row.alfag;
        EXPECT_NE(static_cast<double>(row.Ft), 0) << row.alfag;
    }
    EXPECT_EQ(static_cast<double>(p.sweep.Lseg), 0);
    EXPECT_EQ(static_cast<double>(p.sweep.Lp), 0);
    EXPECT_NE(report_of(p).find(" coeff_attr = 0\n"), std::string::npos);
    EXPECT_NE(report_of(p).find("\n Lseg= 0 Lp = 0\n"), std::string::npos);
}

// The report's echo line and the crank geometry follow the engine.
TEST(OtherEngines, TheReportFollowsTheEngine)
{
    const PlotData p = plot_data(20, 650, {70.0f, 250.0f, 12.0f, 0.2f, 10.0f});
    EXPECT_EQ(report_of(p).rfind(" T1c = 20 P2 = 12 atm  T3c = 650\n corsa = 64.9613 mm\n", 0), 0u);
    EXPECT_NE(report_of(p).find(" coeff_attr = 0.2\n"), std::string::npos);
    const std::string last = "\n Lseg= 1.29923 Lp = 7.60259\n";
    EXPECT_EQ(report_of(p).substr(report_of(p).size() - last.size()), last);
}

// rend_teor = (1 − (1/P2)^((k−1)/k)) × (Cv + R)/Cp, and (Cv + R)/Cp is
// (0.1814 × 4.186 + 0.287) / (0.25 × 4.186) for this charge at any pressure.
TEST(PressureTable, TheTheoreticalEfficiencyFollowsThePressureRatio)
{
    const double charge = (0.1814 * 4.186 + 0.287) / (0.25 * 4.186);
    EXPECT_NEAR(charge, 0.99985, 1e-5);
    for (const auto& [T1c, T3c, engine] : {Case{20, 650, {}}, Case{-10, 1400, {40.0f, 60.0f, 20.0f, 0.1f, 10.0f}}}) {
        const PlotData p = plot_data(T1c, T3c, engine);
        ASSERT_GE(p.pressures.size(), 100u);
        for (const CycleRow& row : p.pressures) {
            const double P2 = row.x;
            const double expected = (1 - std::pow(1 / P2, (k - 1) / k)) * charge;
            // the works are stored floats of up to |Q23| each
            EXPECT_NEAR(row.rend_teor, expected, 1e-6) << P2;
            const Textbook t(T1c, T3c, engine.alesaggio, engine.V1, P2, 0.1, 10);
            expect_close(row.T2c, t.T2 - 273, t.T2, "T2c at " + std::to_string(P2));
            expect_close(row.Q23, t.Q23, t.Cp * t.T3, "Q23 at " + std::to_string(P2));
            expect_close(row.Ltag, t.Ltag, t.Cp * t.T3, "Ltag at " + std::to_string(P2));
            expect_close(row.Lteor, t.Lteor, t.Cp * t.T3, "Lteor at " + std::to_string(P2));
        }
    }
    // At 8 atm, the report's own value, short of the textbook's 0.447955.
    const PlotData usual = plot_data(20, 650);
    EXPECT_NEAR((1 - std::pow(1 / 8.0, (k - 1) / k)) * charge, 0.447887, 1e-6);
    EXPECT_NEAR(usual.cycle.rend_teor, 0.447887, 1e-6);
}

}  // namespace
