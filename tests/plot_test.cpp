// The numbers of the plot program: its tables against the report's values,
// the range of maximum temperatures, and the SVG writer.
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
#include "figures/figures.h"
#include "figures/svg.h"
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

TEST(TemperatureRange, FromAboveTheEndOfCompressionToTheTop)
{
    struct Case {
        double T2c, T3c;
        double first, last;
        Range why;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {257.754, 650, 277.754, 2000, Range::made},
        {257.754, 200, 277.754, 2000, Range::made},
        {257.754, 3000, 277.754, 4500, Range::made},  // 1.5 times a larger maximum
        {257.754, inf, 277.754, 2000, Range::made},   // not finite: 2000 stays
        {-273, 650, -253, 2000, Range::made},
        {1990, 650, 2010, 0, Range::empty},
        {1980, 650, 2000, 0, Range::empty},
        {1979.9, 650, 1999.9, 2000, Range::made},
        {inf, 650, 0, 0, Range::not_finite},
        {nan, 650, 0, 0, Range::not_finite},
        {257.754, 1e38, 277.754, 1.5e38, Range::made},
        {257.754, 3e38, 277.754, std::numeric_limits<float>::max(), Range::made},  // 4.5e38 is no float
    };
    for (const Case& c : cases) {
        Range why;
        const std::vector<Quantity> values = temperature_range(c.T2c, c.T3c, why);
        EXPECT_EQ(why, c.why) << c.T2c << " " << c.T3c;
        if (c.why != Range::made) {
            EXPECT_TRUE(values.empty());
            continue;
        }
        ASSERT_GE(values.size(), 100u) << c.T2c << " " << c.T3c;
        EXPECT_LE(values.size(), 260u);
        EXPECT_EQ(static_cast<double>(values.front()), static_cast<double>(Quantity(c.first)));
        EXPECT_EQ(static_cast<double>(values.back()), static_cast<double>(Quantity(c.last)));
        for (std::size_t n = 1; n < values.size(); ++n)
            ASSERT_LT(static_cast<double>(values[n - 1]), static_cast<double>(values[n]));
        // Between the bounds, multiples of one round step, where floats are
        // fine enough to hold them.
        if (c.last - c.first > 1e-3 * std::fabs(c.last)) {
            const double step = static_cast<double>(values[2]) - static_cast<double>(values[1]);
            const double round = round_step_at_most(step * 1.001);
            EXPECT_NEAR(step, round, 1e-4 * round) << c.T2c << " " << c.T3c;
            EXPECT_NEAR(std::remainder(static_cast<double>(values[1]), round), 0, 1e-4 * round);
        }
    }
}

// The first "nan" or "inf" that stands as a word of its own (in any case),
// with what surrounds it; "" if there is none.
std::string special_value_in(const std::string& text)
{
    auto letter = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
    for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
        std::string word = text.substr(at, 3);
        for (char& ch : word)
            ch = static_cast<char>(ch | 0x20);
        if ((word == "nan" || word == "inf") && (at == 0 || !letter(text[at - 1])) &&
            (at + 3 == text.size() || !letter(text[at + 3])))
            return text.substr(at < 20 ? 0 : at - 20, 43);
    }
    return "";
}

// No drawing carries a value that is not finite, whatever the inputs.
TEST(Figures, NothingThatIsNotFiniteReachesTheDrawing)
{
    const float inf = std::numeric_limits<float>::infinity();
    ASSERT_NE(special_value_in("<text x=\"-nan\">"), "");  // the search itself
    ASSERT_NE(special_value_in("y=\"INF\""), "");
    ASSERT_EQ(special_value_in("punto morto inferiore, nano"), "");
    // clang-format off
    for (auto [T1c, T3c] : {std::pair{20.0f, 650.0f}, {-273.0f, 650.0f}, {20.0f, -273.0f}, {20.0f, -300.0f},
                            // clang-format on
                            {20.0f, 200.0f},
                            {inf, 650.0f},
                            {20.0f, -inf},
                            {3000.0f, 650.0f},
                            {0.0f, 0.0f}}) {
        const PlotData p = plot_data(T1c, T3c);
        const std::string svg = figures_svg(p);
        EXPECT_EQ(special_value_in(svg), "") << T1c << " " << T3c;
        EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
        EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    }
}

TEST(Figures, ShowWhatCouldNotBeDrawn)
{
    struct Case {
        float T1c, T3c;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {20, 650, {}},
        {-273, 650, {"stati non disegnati: 3, 4, 5", "nessun valore finito"}},
        {20, -300, {"non finiti omessi"}},
        {std::numeric_limits<float>::infinity(), 650, {"T2c non è finita"}},
        {3000, 650, {"T2c + 20 °C non è sotto"}},
    };
    for (const Case& c : cases) {
        const std::string svg = figures_svg(plot_data(c.T1c, c.T3c));
        for (const std::string& n : c.notes)
            EXPECT_NE(svg.find(n), std::string::npos) << c.T1c << " " << c.T3c << ": " << n;
        if (c.notes.empty()) {
            EXPECT_EQ(svg.find("omessi"), std::string::npos);
            EXPECT_EQ(svg.find("nessun"), std::string::npos);
        }
    }
}

TEST(Svg, LeavesOutWhatIsNotFiniteAndEscapesText)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    Svg svg(100);
    svg.polyline({{0, 0}, {1, 1}, {nan, 2}, {3, 3}, {4, 4}, {5, inf}}, {});  // two runs of two points
    svg.polygon({{0, 0}, {1, 1}, {2, inf}}, {});
    svg.circle({nan, 1}, 2, {});
    svg.line({0, 0}, {inf, 1}, {});
    svg.text({1, 2}, "p < 1 & \"T\" > 'x'");
    const std::string out = svg.finish(10);
    std::size_t polylines = 0;
    for (std::size_t at = 0; (at = out.find("<polyline", at)) != std::string::npos; ++at)
        ++polylines;
    EXPECT_EQ(polylines, 2u);
    EXPECT_NE(out.find("points=\"0.00,0.00 1.00,1.00\""), std::string::npos);
    EXPECT_NE(out.find("points=\"3.00,3.00 4.00,4.00\""), std::string::npos);
    EXPECT_EQ(out.find("<polygon"), std::string::npos);
    EXPECT_EQ(out.find("<circle"), std::string::npos);
    EXPECT_EQ(out.find("<line"), std::string::npos);
    EXPECT_NE(out.find(">p &lt; 1 &amp; &quot;T&quot; &gt; &apos;x&apos;</text>"), std::string::npos);
}

// Coordinates have two decimals, rounded half away from zero from the
// value times 100, with no "-0.00"; a family of marks is one path.
TEST(Svg, CoordinatesAndPaths)
{
    const double inf = std::numeric_limits<double>::infinity();
    Svg svg(10);
    svg.line({0.125, -0.001}, {-2.675, 1e5}, {});
    Path path;
    path.segment({1, 2}, {3, 4});
    path.segment({1, inf}, {3, 4});  // left out
    path.dot({5, 5}, 2);
    path.square({inf, 5}, 2);  // left out
    path.square({8, 8}, 1.5);
    svg.path(path, {"red", 1});
    svg.path(Path(), {"blue", 1});  // nothing
    const std::string out = svg.finish(10);
    EXPECT_NE(out.find("<line x1=\"0.13\" y1=\"0.00\" x2=\"-2.68\" y2=\"100000.00\""), std::string::npos);
    EXPECT_NE(out.find("<path d=\"M1.00,2.00L3.00,4.00M3.00,5.00a2.00,2.00 0 1 0 4.00,0a2.00,2.00 0 1 0 -4.00,0z"
                       "M6.50,6.50h3.00v3.00h-3.00z\" stroke=\"red\""),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("blue"), std::string::npos);
}

// Every number of the document, as written: each must be a coordinate of
// at most seven digits before its point, whatever was asked.
std::vector<std::string> numbers_in(const std::string& svg)
{
    std::vector<std::string> numbers;
    for (std::size_t at = 0; at < svg.size(); ++at) {
        const char ch = svg[at];
        const bool starts = (ch == '-' || (ch >= '0' && ch <= '9')) && (at == 0 || !std::isalnum(svg[at - 1]));
        if (!starts)
            continue;
        std::size_t end = at + 1;
        while (end < svg.size() && (std::isdigit(svg[end]) || svg[end] == '.' || svg[end] == 'e' || svg[end] == '+'))
            ++end;
        numbers.push_back(svg.substr(at, end - at));
        at = end;
    }
    return numbers;
}

// Far beyond the page, a line or an area is cut at the edge of a square a
// million units from the origin, and a mark or a text is left out: nothing
// of either could be seen, and every number stays short.
TEST(Svg, WhatLiesFarBeyondThePageIsCutOrLeftOut)
{
    const double huge = std::numeric_limits<double>::max(), tiny = std::numeric_limits<double>::denorm_min();
    struct Case {
        const char* what;
        std::function<void(Svg&)> draw;
        std::vector<std::string> written;  // these texts are in the document
        const char* absent;                // and this one is not (null: nothing to check)
    };
    const Case cases[] = {
        {"a line to the far corner",
         [](Svg& s) {
             s.line({100, 100}, {1e300, 1e300}, {});
         },
         {"x1=\"100.00\" y1=\"100.00\" x2=\"1000000.00\" y2=\"1000000.00\""},
         nullptr},
        {"a line across the whole range of doubles",
         [=](Svg& s) {
             s.line({-huge, 5}, {huge, 5}, {});
         },
         {"x1=\"-1000000.00\" y1=\"5.00\" x2=\"1000000.00\" y2=\"5.00\""},
         nullptr},
        {"a line all beyond",
         [](Svg& s) {
             s.line({1e61, 0}, {2e61, 0}, {});
         },
         {},
         "<line"},
        {"a tiny coordinate",
         [=](Svg& s) {
             s.line({tiny, -tiny}, {1, 1}, {});
         },
         {"x1=\"0.00\" y1=\"0.00\" x2=\"1.00\""},
         nullptr},
        {"a line that leaves and comes back is two",
         [](Svg& s) {
             s.polyline({{0, 0}, {1e20, 0}, {0, 5}}, {});
         },
         {"points=\"0.00,0.00 1000000.00,0.00\"", "1000000.00,5.00 0.00,5.00\""},
         nullptr},
        {"an area reaching far",
         [](Svg& s) {
             s.polygon({{0, 0}, {1e300, 0}, {0, 10}}, {});
         },
         {"points=\"0.00,0.00 1000000.00,0.00 1000000.00,10.00 0.00,10.00\""},
         nullptr},
        {"an area all beyond",
         [](Svg& s) {
             s.polygon({{2e6, 2e6}, {3e6, 2e6}, {3e6, 3e6}}, {});
         },
         {},
         "<polygon"},
        {"a rectangle from far away",
         [](Svg& s) {
             s.rect({-1e300, 2}, 2e300, 3, {});
         },
         {"x=\"-1000000.00\" y=\"2.00\" width=\"2000000.00\" height=\"3.00\""},
         nullptr},
        {"a text far away",
         [](Svg& s) {
             s.text({1e7, 0}, "lontano");
         },
         {},
         "lontano"},
        {"a circle far away",
         [](Svg& s) {
             s.circle({0, -2e6}, 3, {});
         },
         {},
         "<circle"},
        {"marks far away",
         [](Svg& s) {
             Path path;
             path.dot({1e15, 0}, 2);
             path.square({0, 1e300}, 2);
             path.segment({0, 0}, {0, 1e200});
             s.path(path, {"red", 1});
         },
         {"d=\"M0.00,0.00L0.00,1000000.00\""},
         nullptr},
    };
    for (const Case& c : cases) {
        Svg svg(100);
        c.draw(svg);
        const std::string out = svg.finish(100);
        for (const std::string& w : c.written)
            EXPECT_NE(out.find(w), std::string::npos) << c.what << ": " << w << "\n" << out;
        if (c.absent) {
            EXPECT_EQ(out.find(c.absent, out.find("<rect") + 1), std::string::npos) << c.what << "\n" << out;
        }
        for (const std::string& n : numbers_in(out.substr(out.find("<rect"))))
            EXPECT_LE(n.size(), 11u) << c.what << ": " << n;
    }
}

// A drawing of inputs that put coordinates far off the page: a document
// with short numbers and no byte that is not text.
TEST(Svg, FarValuesMakeAWholeDocument)
{
    Engine tiny;
    tiny.V1 = 1e-30f;
    for (const auto& [T1c, T3c, engine] : {std::tuple{-272.9999f, 3.4e38f, tiny},
                                           {20.0f, 3e38f, Engine{}},
                                           {-100.0f, 3e38f, Engine{}},
                                           {1e-40f, 3e38f, tiny}}) {
        const PlotData p = plot_data(T1c, T3c, engine);
        for (const std::string& svg : {figure_svg(p, Figure::pv), figures_svg(p)}) {
            EXPECT_EQ(svg.find('\0'), std::string::npos) << T1c << " " << T3c;
            for (const std::string& n : numbers_in(svg.substr(svg.find("<rect"))))
                ASSERT_LE(n.size(), 14u) << T1c << " " << T3c << ": " << n;
        }
    }
}

TEST(Svg, RoundRangesAndTicks)
{
    struct Case {
        std::vector<double> values;
        int count;
        double low, high;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // clang-format off
    const Case cases[] = {
        {{0, 8, 1, 2.17}, 8, 0, 9},               // room above a value on a tick
        {{0, 174}, 10, 0, 180},
        {{0.187, 0.4479}, 5, 0.15, 0.5},
        {{2.2e-10, 43.66}, 4, 0, 50},             // zero stays the bound of positive values
        {{-3.3, 40}, 5, -10, 50},
        {{7, 7}, 4, 6, 8},                        // one value: a range around it
        {{0, nan, 5}, 5, 0, 6},
    };
    // clang-format on
    for (const Case& c : cases) {
        double low = 0, high = 0;
        ASSERT_TRUE(round_range(c.values, low, high, c.count));
        EXPECT_NEAR(low, c.low, 1e-12) << c.values[1];
        EXPECT_NEAR(high, c.high, 1e-12) << c.values[1];
    }
    double low, high;
    EXPECT_FALSE(round_range({nan, std::numeric_limits<double>::infinity()}, low, high));

    std::vector<std::string> angles;
    for (double t : Scale(0, 360, 0, 1).ticks(18))
        angles.push_back(number_text(t));
    EXPECT_EQ(angles.size(), 19u);
    EXPECT_EQ(angles[9], "180");
    std::vector<std::string> small;
    for (double t : Scale(0.15, 0.5, 0, 1).ticks(5))
        small.push_back(number_text(t));
    EXPECT_EQ(small, (std::vector<std::string>{"0.15", "0.2", "0.25", "0.3", "0.35", "0.4", "0.45", "0.5"}));
    EXPECT_EQ(round_step_at_most(17.2), 10);
    EXPECT_EQ(round_step_at_most(4.9), 2);
    EXPECT_EQ(round_step_at_most(0.05), 0.05);
    EXPECT_EQ(number_text(std::numeric_limits<double>::infinity()), "∞");
    EXPECT_EQ(number_text(nan), "indefinito");
}

}  // namespace
