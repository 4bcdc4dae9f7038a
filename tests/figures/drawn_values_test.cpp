// The numbers a figure sets beside what it draws are what it draws, read
// back from the SVG as a reader of it sees it: each area that a legend
// gives a number, in the p–V and T–s diagrams, the width of each dashed
// change in the T–s diagram, the entropy it generates; each total of the
// balance, the sum of the bars since the total before it.  On the kit's
// random real cycles and the odd ones, and on ideal ones beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "documents/balance.h"
#include "documents/plot_data.h"
#include "figures/figures.h"
#include "kit.h"
#include "svg_read.h"

namespace {

// A linear scale of one axis: value = at + per * (position − from).
struct Axis {
    double from = 0, at = 0, per = NAN;
    double value(double position) const { return at + per * (position - from); }
};

// The axes of a figure's panel, from its tick labels: the numbers under it
// in one row (anchored in their middle) and beside it in one column
// (anchored at their end), each at its value's place.
struct Axes {
    Axis x, y;
};

std::string with_hyphen(std::string text)
{
    for (std::size_t at; (at = text.find("−")) != std::string::npos;)
        text.replace(at, std::string("−").size(), "-");
    return text;
}

bool number_of(const std::string& text, double& value)
{
    const std::string plain = with_hyphen(text);
    char* end = nullptr;
    value = std::strtod(plain.c_str(), &end);
    return !plain.empty() && *end == '\0';
}

Axis axis_of(const std::map<double, std::vector<std::pair<double, double>>>& lines)
{
    // The row or column with the most numbers; its first and last.
    const std::vector<std::pair<double, double>>* best = nullptr;
    for (const auto& [where, ticks] : lines)
        if (!best || ticks.size() > best->size())
            best = &ticks;
    // The first and last labels may stand moved in from the panel's edges:
    // where there are four or more, the two inside them.
    Axis a;
    if (best && best->size() >= 2) {
        const std::size_t first = best->size() >= 4 ? 1 : 0, last = best->size() - 1 - first;
        const auto& [p0, v0] = (*best)[first];
        const auto& [p1, v1] = (*best)[last];
        a = {p0, v0, (v1 - v0) / (p1 - p0)};
    }
    return a;
}

Axes axes_of(const std::vector<SvgElement>& elements)
{
    std::map<double, std::vector<std::pair<double, double>>> rows, columns;
    for (const SvgElement& e : elements) {
        double value = 0;
        if (e.name != "text" || e["class"] == "legenda" || e.has("transform") || !number_of(e.text, value))
            continue;
        if (e["text-anchor"] == "middle")
            rows[e.number("y")].push_back({e.number("x"), value});
        else if (e["text-anchor"] == "end")
            columns[e.number("x")].push_back({e.number("y"), value});
    }
    return {axis_of(rows), axis_of(columns)};
}

// A fill as it looks on white, at its opacity: "#rrggbb".
std::string on_white(const std::string& fill, double opacity)
{
    if (fill.size() != 7 || fill[0] != '#')
        return fill;  // a pattern, by its name
    char out[8];
    int rgb[3];
    for (int k = 0; k < 3; ++k) {
        const int c = static_cast<int>(std::strtol(fill.substr(1 + 2 * k, 2).c_str(), nullptr, 16));
        rgb[k] = static_cast<int>(std::lround((1 - opacity) * 255 + opacity * c));
    }
    std::snprintf(out, sizeof out, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    return out;
}

double opacity_of(const SvgElement& e)
{
    return e.has("fill-opacity") ? e.number("fill-opacity") : 1;
}

// The legend's entries with a swatch: its fill on white, and its text.
std::vector<std::pair<std::string, std::string>> swatched(const std::vector<SvgElement>& elements)
{
    std::vector<std::pair<std::string, std::string>> entries;
    bool frame = true;
    for (const SvgElement& e : elements) {
        if (e["class"] != "legenda")
            continue;
        if (e.name == "rect" && frame) {
            frame = false;  // the legend's own box
        } else if (e.name == "rect" && e["fill"] != "none") {
            entries.push_back({on_white(e["fill"], opacity_of(e)), ""});
        } else if (e.name == "line" || e.name == "circle" || e.name == "path") {
            entries.push_back({"", ""});  // a line or a mark: no area
        } else if (e.name == "text" && !entries.empty()) {
            entries.back().second += e.text + " ";
        }
    }
    return entries;
}

// The number a legend's text gives its area: the first "area X J" or
// "= X J".  (An entry's text runs on into the lines of a heading without
// a swatch after it, which come later.)
double said_of(const std::string& text)
{
    std::smatch m;
    const std::string plain = with_hyphen(text);
    return std::regex_search(plain, m, std::regex("(?:area|=) (-?[0-9.e+-]+) J")) ? std::stod(m[1]) : NAN;
}

// The area of the polygons of a fill, in square pixels, and how far the
// rounding of their corners to the hundredth of a pixel may move it.
struct Drawn {
    double area = 0, rounding = 0;
};

Drawn drawn_of(const std::vector<SvgElement>& elements, const std::string& fill)
{
    Drawn drawn;
    for (const SvgElement& e : elements) {
        if (e.name != "polygon" || e["class"] == "legenda" || on_white(e["fill"], opacity_of(e)) != fill)
            continue;
        const Points p = points_of(e["points"]);
        double twice = 0;
        for (std::size_t n = 0; n < p.size(); ++n) {
            const auto& [x0, y0] = p[n];
            const auto& [x1, y1] = p[(n + 1) % p.size()];
            twice += x0 * y1 - x1 * y0;
            drawn.rounding += 0.005 * std::hypot(x1 - x0, y1 - y0);
        }
        drawn.area += std::fabs(twice / 2);
    }
    return drawn;
}

// The same to three digits, or apart by less than a square pixel, or the
// rounding of the drawing, where the area is too small to be seen.
bool to_three_digits(double said, const Drawn& drawn, double per_pixel)
{
    const double area = drawn.area * per_pixel;
    return std::fabs(said - area) <=
           0.005 * std::max(std::fabs(said), area) + std::max(1.0, drawn.rounding) * per_pixel;
}

// Each area of `svg` that its legend gives a number: that number, in J
// where `joules` turns the axes' units into them; where the legend gives
// two areas the same fill (two parts run backwards, hatched), their sum.
void expect_areas_said(const std::string& svg, double joules, const std::string& what)
{
    const std::vector<SvgElement> elements = svg_elements(svg);
    const Axes axes = axes_of(elements);
    ASSERT_TRUE(std::isfinite(axes.x.per) && std::isfinite(axes.y.per)) << what;
    std::map<std::string, std::pair<double, std::string>> said;  // by fill: the numbers' sum, the lines
    for (const auto& [fill, text] : swatched(elements)) {
        const double number = said_of(text);
        if (fill.empty() || !std::isfinite(number))
            continue;
        said[fill].first += std::fabs(number);
        said[fill].second += "'" + text + "' ";
    }
    for (const auto& [fill, numbers] : said) {
        const Drawn drawn = drawn_of(elements, fill);
        const double per_pixel = joules * std::fabs(axes.x.per * axes.y.per);
        EXPECT_TRUE(to_three_digits(numbers.first, drawn, per_pixel))
            << what << ": " << numbers.second << "beside an area of " << drawn.area * per_pixel << " J";
    }
}

// The T–s diagram of a real cycle: the width of each dashed change, the
// entropy its legend says it generates.
void expect_widths_said(const std::string& svg, const std::string& what)
{
    const std::vector<SvgElement> elements = svg_elements(svg);
    const Axes axes = axes_of(elements);
    std::vector<double> S;  // of the states 1 to 5, the first marks drawn in ink on white
    for (const SvgElement& e : elements)
        if (S.empty() && e.name == "path" && e["stroke"] == "#222222" && e["fill"] == "white")
            for (const auto& [x, y] : starts_of(e["d"]))
                S.push_back(axes.x.value(x + 4.5));
    ASSERT_EQ(S.size(), 5u) << what;
    std::string legend;
    for (const auto& entry : swatched(elements))
        legend += entry.second;
    const auto said = [&](const std::string& words) {
        std::smatch m;
        const std::string plain = with_hyphen(legend);
        return std::regex_search(plain, m, std::regex(words + "(-?[0-9.e+-]+) J/K")) ? std::stod(m[1]) : NAN;
    };
    const double drawn34 = said("disegnata larga ");
    for (const auto& [width, entropy, name] :
         {std::tuple{S[1] - S[0], said("Sgen12 = "), "Sgen12"},
          {S[4] - S[2], said("Sgen35 = "), "Sgen35"},
          {S[3] - S[2], std::isfinite(drawn34) ? drawn34 : said("Sgen34 = "), "Sgen34"}})
        EXPECT_NEAR(width, entropy, 0.01 * std::fabs(entropy) + 2 * std::fabs(axes.x.per))
            << what << ": the width of " << name;
}

// The bars of the balance, each with its ends as the axis reads them, its
// value as its row says it, and whether it is a total (its name in bold).
struct Bar {
    double from, to, said;
    bool total;
    std::string name;
};

std::vector<Bar> bars_of(const std::string& svg)
{
    const std::vector<SvgElement> elements = svg_elements(svg);
    const Axes axes = axes_of(elements);
    std::vector<Bar> bars;
    for (const SvgElement& bar : elements) {
        if (bar.name != "rect" || bar["fill-opacity"] != "0.85")
            continue;
        // Its row: the name above it at the left, the value at the right on the same line.
        const SvgElement* name = nullptr;
        for (const SvgElement& e : elements)
            if (e.name == "text" && e["text-anchor"] == "start" && e.number("y") < bar.number("y") &&
                e.number("y") > bar.number("y") - 30 && e["class"].empty())
                name = &e;
        double value = NAN;
        for (const SvgElement& e : elements)
            if (name && e.name == "text" && e["text-anchor"] == "end" && e.number("y") == name->number("y"))
                number_of(e.text.substr(0, e.text.find(" J")), value);
        const double x0 = axes.x.value(bar.number("x")), x1 = axes.x.value(bar.number("x") + bar.number("width"));
        const bool total = name && name->text.size() > 0 && (*name)["font-weight"] == "bold";
        // A bar that takes away runs from its right end.
        bars.push_back({value < 0 ? x1 : x0, value < 0 ? x0 : x1, value, total, name ? name->text : ""});
    }
    return bars;
}

// Each total is the end of the bar before it; each bar starts where the
// bar before it ends, from zero, or from a total before it; each bar is
// as long as the value beside it says.
void expect_totals_are_sums(const std::string& svg, const std::string& what)
{
    const std::vector<Bar> bars = bars_of(svg);
    ASSERT_GE(bars.size(), 16u) << what;
    const double unit = 1.5 * std::fabs(bars_of(svg).size() ? axes_of(svg_elements(svg)).x.per : 0);  // of a pixel
    std::vector<double> totals;
    for (std::size_t n = 0; n < bars.size(); ++n) {
        const Bar& b = bars[n];
        const std::string at = what + ": '" + b.name + "'";
        EXPECT_NEAR(std::fabs(b.to - b.from), std::fabs(b.said), unit + 0.002 * std::fabs(b.said)) << at;
        const bool cycle_starts = b.name.rfind("Q23 calore fornito", 0) == 0;
        if (b.total && !totals.empty() && !cycle_starts) {
            EXPECT_NEAR(b.said, bars[n - 1].to, unit + 2e-6 * std::fabs(b.said)) << at << ": not the bars' sum";
        } else if (!b.total && n > 0) {
            bool chained = std::fabs(b.from) <= unit || std::fabs(b.from - bars[n - 1].to) <= unit;
            for (const double t : totals)
                chained = chained || std::fabs(b.from - t) <= unit;
            EXPECT_TRUE(chained) << at << " starts at " << b.from << ", on no bar's end nor total";
        }
        if (cycle_starts)
            totals.clear();
        if (b.total)
            totals.push_back(b.said);
    }
}

// The bars, in order, say the items of the balance's table, each signed as
// its bar runs; the table's Lp, the friction's sum, is the two bars before.
void expect_bars_are_the_table(const std::string& svg, const std::vector<BalanceItem>& items, const std::string& what)
{
    const std::vector<Bar> bars = bars_of(svg);
    std::vector<double> table;
    for (const BalanceItem& item : items)
        if (item.voce != "Lp")
            table.push_back(item.J);
    ASSERT_EQ(bars.size(), table.size()) << what;
    for (std::size_t n = 0; n < bars.size(); ++n)
        EXPECT_NEAR(std::fabs(bars[n].said), std::fabs(table[n]), 5e-3 * std::fabs(table[n]) + 1e-9)
            << what << ": '" << bars[n].name << "'";
}

TEST(DrawnValues, EachAreaAndEachTotalIsWhatItsNumberSays)
{
    std::vector<kit::Sample> cycles = kit::odd_real();
    for (const kit::Sample& s : kit::random(60, 44))
        if (is_real(s.inputs.engine))
            cycles.push_back(s);
    for (const kit::Sample& s : kit::each_input())
        cycles.push_back(s);
    for (const kit::Sample& s : cycles) {
        const PlotData p = plot_data(s.inputs.T1c, s.inputs.T3c, s.inputs.engine);
        expect_areas_said(figure_svg(p, Figure::pv), 0.101325, s.said + ": pv");
        expect_areas_said(figure_svg(p, Figure::ts), 1, s.said + ": ts");
        if (is_real(s.inputs.engine))
            expect_widths_said(figure_svg(p, Figure::ts), s.said + ": ts");
        if (std::isfinite(static_cast<double>(p.cycle.Q23)) && !heat_is_rounding(p.cycle.T2, p.data.T3)) {
            expect_totals_are_sums(figure_svg(p, Figure::bilancio), s.said + ": bilancio");
            expect_bars_are_the_table(figure_svg(p, Figure::bilancio), balance_items(p), s.said + ": bilancio");
        }
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

}  // namespace
