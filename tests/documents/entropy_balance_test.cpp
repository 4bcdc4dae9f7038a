// The T–s diagram and the energy balance, read from their tables and
// checked against an independent computation from the states of the cycle
// and the report's values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "csv.h"
#include "documents/plot_data.h"
#include "documents/tables.h"

namespace {

double number(const std::string& field)
{
    return std::strtod(field.c_str(), nullptr);
}

struct Path {
    std::vector<double> S, T;
};

// The paths of the entropia table, by name, in their order.
std::map<std::string, Path> paths_of(const PlotData& p)
{
    std::string header;
    const Csv rows = parse_csv(table_csv(Table::entropia, p), header);
    EXPECT_EQ(header, "tratto,S_J_K,T_K");
    std::map<std::string, Path> paths;
    for (const auto& row : rows) {
        paths[row[0]].S.push_back(number(row[1]));
        paths[row[0]].T.push_back(number(row[2]));
    }
    return paths;
}

// The area under a path, the integral of T dS (trapezoids).
double area_under(const Path& path)
{
    double area = 0;
    for (std::size_t n = 1; n < path.S.size(); ++n)
        area += (path.S[n] - path.S[n - 1]) * (path.T[n] + path.T[n - 1]) / 2;
    return area;
}

// The area a closed loop of paths encloses, positive when it runs
// clockwise in the (S, T) plane (the shoelace formula).
double loop_area(const std::vector<const Path*>& loop)
{
    std::vector<double> S, T;
    for (const Path* path : loop) {
        S.insert(S.end(), path->S.begin(), path->S.end());
        T.insert(T.end(), path->T.begin(), path->T.end());
    }
    double twice = 0;
    for (std::size_t n = 0; n < S.size(); ++n) {
        const std::size_t m = (n + 1) % S.size();
        twice += S[n] * T[m] - S[m] * T[n];
    }
    return -twice / 2;
}

// The states of the stati table: T (K) of states 1 to 5.
std::vector<double> temperatures_of(const PlotData& p)
{
    std::string header;
    std::vector<double> T;
    for (const auto& row : parse_csv(table_csv(Table::stati, p), header))
        T.push_back(number(row[3]));
    return T;
}

struct Sample {
    float T1c, T3c;
    Engine engine;
};

// 200 random inputs and engines whose heating raises the temperature, and
// the usual ones first.
std::vector<Sample> random_inputs()
{
    std::vector<Sample> inputs = {{20, 650, {}}};
    std::mt19937 random(19);
    std::uniform_real_distribution<float> ambient(-50, 50), above(50, 2000), bore(30, 110), volume(40, 900),
        pressure(1.5f, 30), friction(0, 0.3f), rings(0, 40);
    while (inputs.size() < 201) {
        const Engine engine{bore(random), volume(random), pressure(random), friction(random), rings(random)};
        const float T1c = ambient(random);
        const PlotData p = plot_data(T1c, 0, engine);  // for the end of compression
        inputs.push_back({T1c, static_cast<float>(p.cycle.T2c + above(random)), engine});
    }
    return inputs;
}

TEST(Entropy, AdiabaticsAreVerticalAndTheAreasAreTheHeatAndTheWork)
{
    for (const Sample& in : random_inputs()) {
        const PlotData p = plot_data(in.T1c, in.T3c, in.engine);
        const std::string at = std::to_string(in.T1c) + " " + std::to_string(in.T3c) + " P2 " +
                               std::to_string(static_cast<double>(in.engine.P2)) + ": ";
        std::map<std::string, Path> paths = paths_of(p);
        ASSERT_EQ(paths.size(), 6u) << at;
        const std::vector<double> T = temperatures_of(p);  // T1 … T5
        const double Cp = p.data.Cp, Cv = p.data.Cv, R = p.data.R;
        const double S3 = Cp * std::log(T[2] / T[1]);  // from the states alone

        for (const char* adiabatic : {"1-2", "3-4", "3-5"}) {
            const Path& path = paths[adiabatic];
            ASSERT_EQ(path.S.size(), 2u) << at << adiabatic;
            EXPECT_EQ(path.S[0], path.S[1]) << at << adiabatic << " is vertical";
        }
        EXPECT_EQ(paths["1-2"].S[0], 0) << at;
        EXPECT_NEAR(paths["3-4"].S[0], S3, 1e-6 * std::fabs(S3)) << at;
        EXPECT_NEAR(paths["3-5"].S[0], S3, 1e-6 * std::fabs(S3)) << at;
        // The paths meet at the states, and both loops close at state 1.
        const Path &p12 = paths["1-2"], &p23 = paths["2-3"], &p34 = paths["3-4"], &p41 = paths["4-1"],
                   &p35 = paths["3-5"], &p51 = paths["5-1"];
        auto same = [](double a, double b) { return static_cast<float>(a) == static_cast<float>(b); };
        EXPECT_TRUE(same(p12.T.front(), T[0])) << at;
        EXPECT_TRUE(same(p23.T.back(), T[2])) << at;
        EXPECT_TRUE(same(p34.T.back(), T[3])) << at;
        EXPECT_TRUE(same(p35.T.back(), T[4])) << at;
        for (const Path* ret : {&p41, &p51}) {
            EXPECT_NEAR(ret->S.back(), 0, 1e-6 * S3) << at << "the loop closes";
            EXPECT_TRUE(same(ret->T.back(), T[0])) << at;
        }
        EXPECT_NEAR(p41.S.front(), S3, 1e-6 * S3) << at;
        EXPECT_NEAR(p51.S.front(), S3, 2e-6 * S3) << at;

        EXPECT_NEAR(area_under(p23), static_cast<double>(p.cycle.Q23), 1e-4 * std::fabs(p.cycle.Q23)) << at;
        const double theoretical = static_cast<double>(p.cycle.Lteor) * Cp / (Cv + R);
        EXPECT_NEAR(loop_area({&p12, &p23, &p35, &p51}), theoretical, 1e-4 * std::fabs(theoretical)) << at;
        if (::testing::Test::HasFailure())
            return;
    }
}

// A real cycle: 2s, 4s and 5s where the ideal ends stand, the real ends to
// their right by the entropy the losses make, 2 on the isobar P2, 5 on
// P1, 4 on the drawn isochore; the regenerator's x on 2-3 and y on 5-1.
TEST(Entropy, TheRealStatesRightOfTheIdealOnes)
{
    Engine e;
    e.eta_c = 0.8f;
    e.eta_e = 0.85f;
    e.rigenerazione = 0.8f;
    const PlotData p = plot_data(27, 1027, e, false);
    std::map<std::string, Path> paths = paths_of(p);
    ASSERT_EQ(paths.size(), 11u);
    const IdealCycle& c = p.cycle;
    const double Cp = p.data.Cp, T1 = p.data.T1, T3 = p.data.T3;
    const double S3 = Cp * std::log(T3 / c.T2s);
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-6 * std::fmax(std::fabs(b), 1e-3); };
    // The ideal adiabatics, vertical at S = 0 and S3.
    EXPECT_TRUE(paths["1-2s"].S[0] == 0 && paths["1-2s"].S[1] == 0);
    for (const char* name : {"3-4s", "3-5s"})
        EXPECT_TRUE(near(paths[name].S[0], S3) && near(paths[name].S[1], S3)) << name;
    EXPECT_TRUE(near(paths["1-2s"].T[1], c.T2s) && near(paths["3-4s"].T[1], c.T4s) && near(paths["3-5s"].T[1], c.T5s));
    // The real ends.
    EXPECT_TRUE(near(paths["1-2"].S[1], Cp * std::log(c.T2 / c.T2s))) << paths["1-2"].S[1];
    EXPECT_TRUE(near(paths["3-5"].S[1], Cp * std::log(c.T5 / T1))) << paths["3-5"].S[1];
    EXPECT_TRUE(near(paths["3-4"].S[1], S3 * std::log(c.T4 / T1) / std::log(c.T4s / T1))) << paths["3-4"].S[1];
    for (const char* name : {"1-2", "3-4", "3-5"})
        EXPECT_GT(paths[name].S[1], paths[name].S[0]) << name << ": the loss makes entropy";
    // The heating starts at the real 2 on the isobar through 2s; the regenerator's states on the isobars.
    EXPECT_TRUE(near(paths["2-3"].S.front(), paths["1-2"].S[1]));
    EXPECT_TRUE(near(paths["x"].S[0], Cp * std::log(c.Tx / c.T2s)) && near(paths["x"].T[0], c.Tx));
    EXPECT_TRUE(near(paths["y"].S[0], Cp * std::log(c.Ty / T1)) && near(paths["y"].T[0], c.Ty));
}

TEST(Entropy, TheReferenceValues)
{
    const PlotData p = plot_data(20, 650);
    std::map<std::string, Path> paths = paths_of(p);
    EXPECT_NEAR(paths["3-4"].S[0], 0.0695999, 5e-8);
    // The areas of the drawn lines, within 1e-4 of the exact ones.
    EXPECT_NEAR(loop_area({&paths["1-2"], &paths["2-3"], &paths["3-5"], &paths["5-1"]}), 22.1013, 1e-4 * 22.1013);
    EXPECT_NEAR(area_under(paths["2-3"]), 49.3381, 1e-4 * 49.3381);
}

TEST(Balance, TheWorksAndTheHeatsAddUp)
{
    for (const Sample& in : random_inputs()) {
        const PlotData p = plot_data(in.T1c, in.T3c, in.engine);
        const std::string at = std::to_string(in.T1c) + " " + std::to_string(in.T3c) + ": ";
        std::string header;
        const Csv rows = parse_csv(table_csv(Table::bilancio, p), header);
        ASSERT_EQ(header, "voce,ciclo,J,frazione_Q23");
        std::map<std::string, double> cut, theoretical;
        for (const auto& row : rows) {
            ASSERT_EQ(row.size(), 4u);
            (row[1] == "tagliato" ? cut : theoretical)[row[0]] = number(row[2]);
            // the share is the value over the heat supplied
            EXPECT_NEAR(number(row[3]), number(row[2]) / number(rows[0][2]), 1e-6 * std::fabs(number(row[3])) + 1e-12)
                << at << row[0];
        }
        ASSERT_EQ(cut.size(), 10u);
        ASSERT_EQ(theoretical.size(), 7u);
        // Each as the report prints it, and the sums within the rounding of floats.
        const double near = 1e-5 * cut["Q23"];
        EXPECT_EQ(static_cast<float>(cut["Q23"]), static_cast<float>(p.cycle.Q23)) << at;
        EXPECT_EQ(static_cast<float>(cut["Ltag"]), static_cast<float>(p.cycle.Ltag)) << at;
        EXPECT_EQ(static_cast<float>(cut["Lp"]), static_cast<float>(p.sweep.Lp)) << at;
        EXPECT_NEAR(cut["L23"] + cut["L34"] - cut["L12"], cut["Ltag"], near) << at;
        EXPECT_NEAR(cut["Ltag"] + cut["Q23-Ltag"], cut["Q23"], near) << at;
        EXPECT_NEAR(cut["Lattr"] + cut["Lseg"], cut["Lp"], near) << at;
        EXPECT_NEAR(cut["Ltag"] - cut["Lp"], cut["Ltag-Lp"], near) << at;
        EXPECT_NEAR(theoretical["L23"] + theoretical["L35"] - theoretical["L12"] - theoretical["L51"],
                    theoretical["Lteor"], near)
            << at;
        EXPECT_NEAR(theoretical["Lteor"] + theoretical["Q23-Lteor"], theoretical["Q23"], near) << at;
        if (::testing::Test::HasFailure())
            return;
    }
}

}  // namespace
