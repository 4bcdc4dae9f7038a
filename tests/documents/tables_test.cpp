// The tables against the report's values.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "csv.h"
#include "documents/plot_data.h"
#include "documents/round.h"
#include "documents/tables.h"
#include "model.h"
#include "usual_report.h"

namespace {

Csv table(Table t, float T1c, float T3c, std::string& header)
{
    return parse_csv(table_csv(t, plot_data(T1c, T3c)), header);
}

// What the table holds for a value of the report: the value as printed,
// or an empty field where it is not finite.
std::string field_of(double value)
{
    return std::isfinite(value) ? printed(value) : "";
}

// A field as the report would print it: read back as the float it holds,
// written in the report's notation; "" stays "" (a value not finite).
std::string as_printed(const std::string& field)
{
    if (field.empty())
        return "";
    return printed(std::strtof(field.c_str(), nullptr));
}

TEST(Tables, HeadersAndShapes)
{
    struct Case {
        Table table;
        const char* header;
        std::size_t rows, columns;
    };
    const Case cases[] = {
        {Table::stati, "stato,P_atm,V_cm3,T_K,T_C", 5, 5},
        {Table::manovella, "angolo_gradi,px_mm,V_cm3,P_rel_atm,Ft_N,Fn_N,Fa_N,La_J", 36, 8},
        {Table::temperature, "T3c_C,Q23_J,Ltag_J,rendimento,Lteor_J,rend_teor", 0, 6},
    };
    for (const Case& c : cases) {
        std::string header;
        const Csv rows = table(c.table, 20, 650, header);
        EXPECT_EQ(header, c.header);
        if (c.rows > 0) {
            EXPECT_EQ(rows.size(), c.rows) << c.header;
        }
        for (const auto& row : rows)
            ASSERT_EQ(row.size(), c.columns) << c.header;
    }
    Table t;
    EXPECT_TRUE(table_named("manovella", t) && t == Table::manovella);
    EXPECT_FALSE(table_named("Stati", t));
    EXPECT_FALSE(table_named("", t));
}

// The states carry the report's values; 4 and 5 add the drawing values
// from the adiabatic through state 3.
TEST(Tables, StatesHoldTheReportsValues)
{
    struct Case {
        float T1c, T3c;
        std::vector<std::vector<std::string>> printed;  // each state: P, V, T, T in °C
    };
    // clang-format off
    const Case cases[] = {
        {20, 650,
         {{"1", "100", "293", "20"},
          {"8", "22.6431", "530.754", "257.754"},
          {"8", "39.3771", "923", "650"},
          {"*", "100", "635.769", "362.769"},
          {"1", "*", "509.537", "236.537"}}},
        // heating ends below the end of compression
        {20, 200,
         {{"1", "100", "293", "20"},
          {"8", "22.6431", "530.754", "257.754"},
          {"8", "20.1792", "473", "200"},
          {"*", "100", "249.358", "-23.6424"},
          {"1", "*", "*", "*"}}},
        // absolute zero at the intake: the states past 2 are not finite
        {-273, 650,
         {{"1", "100", "0", "-273"},
          {"8", "22.6431", "0", "-273"},
          {"8", "", "923", "650"},
          {"", "100", "", ""},
          {"1", "", "509.537", "236.537"}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string header;
        const Csv rows = table(Table::stati, c.T1c, c.T3c, header);
        ASSERT_EQ(rows.size(), 5u);
        for (std::size_t s = 0; s < 5; ++s) {
            EXPECT_EQ(rows[s][0], std::to_string(s + 1));
            for (std::size_t f = 0; f < 4; ++f)
                if (c.printed[s][f] != "*") {
                    EXPECT_EQ(as_printed(rows[s][f + 1]), c.printed[s][f])
                        << c.T1c << " " << c.T3c << " state " << s + 1 << " field " << f + 1;
                }
        }
        // P4 and V5 lie on the adiabatic p V^1.4 = constant through state 3.
        const double P3 = std::stod(rows[2][1]);
        if (!rows[2][2].empty()) {
            const double V3 = std::stod(rows[2][2]);
            EXPECT_NEAR(std::stod(rows[3][1]), P3 * std::pow(V3 / 100, 1.4), 1e-6 * P3);
            EXPECT_NEAR(std::stod(rows[4][2]), V3 * std::pow(P3 / 1, 1 / 1.4), 1e-6 * V3);
        }
    }
}

// Nine digits read back as the very float stored.
TEST(Tables, FieldsReadBackAsTheStoredFloats)
{
    const PlotData p = plot_data(35.5f, 1234.5f);
    std::string header;
    const Csv states = parse_csv(table_csv(Table::stati, p), header);
    EXPECT_EQ(std::strtof(states[1][2].c_str(), nullptr), static_cast<float>(static_cast<double>(p.cycle.V2)));
    EXPECT_EQ(std::strtof(states[3][3].c_str(), nullptr), static_cast<float>(static_cast<double>(p.cycle.T4)));
    const Csv steps = parse_csv(table_csv(Table::manovella, p), header);
    for (std::size_t i = 0; i < 36; ++i) {
        EXPECT_EQ(std::strtof(steps[i][5].c_str(), nullptr),
                  static_cast<float>(static_cast<double>(p.sweep.steps[i].Fn)));
        EXPECT_EQ(std::strtof(steps[i][7].c_str(), nullptr),
                  static_cast<float>(static_cast<double>(p.sweep.steps[i].Lattr)));
    }
}

// The 36 steps of the usual inputs are the rows of the report.
TEST(Tables, CrankStepsAreTheReportsRows)
{
    std::string header;
    const Csv steps = table(Table::manovella, 20, 650, header);
    const std::vector<Row> report = rows_of(usual_sweep_block);
    ASSERT_EQ(steps.size(), 36u);
    ASSERT_EQ(report.size(), 36u);
    for (std::size_t i = 0; i < 36; ++i) {
        const std::vector<std::string>& s = steps[i];
        const Row& r = report[i];
        EXPECT_EQ(as_printed(s[0]), r.angolo);
        if (i == 35)  // the difference of two tiny values: four digits are fixed
            EXPECT_EQ(as_printed(s[1]).substr(0, 5), "2.245");
        else
            EXPECT_EQ(as_printed(s[1]), r.px) << r.angolo;
        EXPECT_EQ(as_printed(s[3]), r.P) << r.angolo;
        EXPECT_EQ(as_printed(s[4]), r.Ft) << r.angolo;
        EXPECT_EQ(as_printed(s[6]), r.Fa) << r.angolo;
        EXPECT_EQ(as_printed(s[7]), r.La) << r.angolo;
        // the volume above the piston and the side thrust behind the friction
        const double px = std::stod(s[1]), V = std::stod(s[2]);
        EXPECT_NEAR(V, (43.6639 - px) * 22.9022 / 10, 1e-3) << r.angolo;
        EXPECT_NEAR(std::stod(s[6]), std::stod(s[5]) * 0.1, 1e-6 * std::fabs(std::stod(s[5])) + 1e-12) << r.angolo;
    }
}

TEST(Tables, CrankStepsUnderOddInputs)
{
    std::string header;
    // V3 infinite: every expansion row holds the heating pressure.
    const Csv cold = table(Table::manovella, -273, 650, header);
    for (std::size_t i = 18; i < 36; ++i)
        EXPECT_EQ(as_printed(cold[i][3]), "7") << i;
    EXPECT_EQ(as_printed(cold[35][7]), "1.51738");
    // Below the end of compression the gauge pressure turns negative from 320°.
    const Csv cool = table(Table::manovella, 20, 200, header);
    for (std::size_t i = 18; i < 36; ++i)
        EXPECT_EQ(cool[i][3][0] == '-', i >= 31) << cool[i][0];
    // V3 negative: the expansion rows are not-a-numbers, written empty.
    const Csv negative = table(Table::manovella, 20, -300, header);
    for (std::size_t i = 18; i < 36; ++i) {
        EXPECT_EQ(negative[i][3], "");
        EXPECT_EQ(negative[i][7], "");
        EXPECT_NE(negative[i][1], "");
    }
}

// Each row is the cycle the report would compute for that maximum.
TEST(Tables, TemperatureRowsAreTheReportsCycle)
{
    for (auto [T1c, T3c] : {std::pair{20.0f, 650.0f}, {20.0f, 200.0f}, {-40.0f, 3000.0f}, {35.5f, 1e30f}}) {
        std::string header;
        const Csv rows = table(Table::temperature, T1c, T3c, header);
        ASSERT_GE(rows.size(), 100u);
        for (const std::size_t n : {std::size_t{0}, rows.size() / 3, rows.size() - 1}) {
            const float row_T3c = std::strtof(rows[n][0].c_str(), nullptr);
            const Model m(T1c, row_T3c);
            EXPECT_EQ(as_printed(rows[n][1]), field_of(m.cycle.Q23)) << T1c << " " << row_T3c;
            EXPECT_EQ(as_printed(rows[n][2]), field_of(m.cycle.Ltag)) << T1c << " " << row_T3c;
            EXPECT_EQ(as_printed(rows[n][3]), field_of(m.cycle.rendimento)) << T1c << " " << row_T3c;
            EXPECT_EQ(as_printed(rows[n][4]), field_of(m.cycle.Lteor)) << T1c << " " << row_T3c;
            EXPECT_EQ(as_printed(rows[n][5]), field_of(m.cycle.rend_teor)) << T1c << " " << row_T3c;
        }
    }
    // The usual ambient: the theoretical efficiency stays put.
    std::string header;
    for (const auto& row : table(Table::temperature, 20, 650, header))
        EXPECT_NEAR(std::stod(row[5]), 0.447887, 1e-4) << row[0];
    // Absolute zero at the intake: temperatures, but nothing finite.
    const Csv cold = table(Table::temperature, -273, 650, header);
    ASSERT_GE(cold.size(), 100u);
    for (const auto& row : cold) {
        EXPECT_NE(row[0], "");
        for (std::size_t f = 1; f < 6; ++f)
            EXPECT_EQ(row[f], "") << row[0];
    }
}

TEST(PressureTable, HeaderAndRows)
{
    const PlotData p = plot_data(20, 650);
    const std::string csv = table_csv(Table::pressioni, p);
    // The grid's values with the fewest digits that read back: 1.1, not 1.10000002.
    EXPECT_EQ(csv.rfind("P2_atm,T2c_C,Q23_J,Ltag_J,rendimento,Lteor_J,rend_teor\n1.1,28.08847,", 0), 0u);
    EXPECT_NE(csv.find("\n1.2,35.66745,"), std::string::npos);
    // the row at 8 atm is the report's cycle, as the temperature table has it at 650 °C
    EXPECT_NE(csv.find("\n8,257.7541,49.3381,18.046537,0.36577284,22.097887,0.44788685\n"), std::string::npos);
    EXPECT_NE(table_csv(Table::temperature, p).find("\n650,49.3381,18.046537,0.36577284,22.097887,0.44788685\n"),
              std::string::npos);
    EXPECT_EQ(csv.substr(csv.rfind('\n', csv.size() - 2) + 1, 3), "30,");
}

}  // namespace
