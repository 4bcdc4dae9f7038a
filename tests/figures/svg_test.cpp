// The SVG writer: what is not finite left out, text escaped, coordinates
// with two decimals, what lies far beyond the page cut or left out, and
// round ranges and ticks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "documents/plot_data.h"
#include "documents/round.h"
#include "figures/figures.h"
#include "figures/svg.h"

namespace {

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

// Whole numbers take a short way round printf; every number must still be
// written as "%.*g" writes it, at each number of digits.
TEST(Svg, GeneralTextIsPrintfsG)
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1,
                                  -1,
                                  9,
                                  10,
                                  99,
                                  100,
                                  999,
                                  1000,
                                  9999,
                                  10000,
                                  99999,
                                  100000,
                                  999999,
                                  1000000,
                                  -999999,
                                  -1000000,
                                  123456789,
                                  999999999,
                                  1e9,
                                  4e9,
                                  1e15,
                                  0.5,
                                  -0.5,
                                  2.5,
                                  999999.5,
                                  1e-5,
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 random(36);
    for (int n = 0; n < 20000; ++n) {
        const double whole = static_cast<double>(static_cast<long long>(random() % 4000000000) - 2000000000);
        values.push_back(n % 2 ? whole : whole / 64);
    }
    for (const double value : values)
        for (int digits = 0; digits <= 12; ++digits) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.*g", digits, value);
            ASSERT_EQ(general_text(value, digits), expected) << value << " at " << digits << " digits";
        }
}

}  // namespace
