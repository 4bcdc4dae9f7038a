// The layout of the figures, read back from their SVG documents as a reader
// sees them: no text on text, no text on a state marker, no text beyond the
// page, and no legend on any data (a point, a curve, or any place inside a
// shaded area), for each figure alone and for the whole document, on
// ordinary inputs, on the odd ones that once crowded them, and on random
// inputs and engines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "documents/plot_data.h"
#include "figures/figures.h"
#include "svg_read.h"

namespace {

struct Box {
    double x0, y0, x1, y1;
    std::string what;
    bool overlaps(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
    bool contains(double x, double y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
};

// The width of a text in ems, character by character as a sans-serif face
// draws them: digits and capitals wide, points and commas narrow, about
// half an em for the rest; a UTF-8 sequence is one character.
double ems(const std::string& text)
{
    double width = 0;
    for (const char ch : text) {
        if ((static_cast<unsigned char>(ch) & 0xc0) == 0x80)
            continue;
        width += (ch >= '0' && ch <= '9')                                          ? 0.63
                 : (ch >= 'A' && ch <= 'Z')                                        ? 0.66
                 : ch == '+'                                                       ? 0.83
                 : (ch == '.' || ch == ',' || ch == ' ' || ch == 'i' || ch == 'l') ? 0.3
                                                                                   : 0.55;
    }
    return width;
}

// Every text element's box, estimated from its font size and its
// characters (a little wider in bold), from three quarters of an em above
// the baseline to a fifth below.
std::vector<Box> text_boxes(const std::vector<SvgElement>& elements)
{
    std::vector<Box> boxes;
    for (const SvgElement& e : elements) {
        if (e.name != "text")
            continue;
        const double x = e.number("x") + e.dx, y = e.number("y") + e.dy, size = e.number("font-size");
        const std::string& anchor = e["text-anchor"];
        const double width = (e["font-weight"] == "bold" ? 1.08 : 1.0) * size * ems(e.text);
        const double shift = anchor == "start" ? 0 : anchor == "middle" ? width / 2 : width;
        Box b{x - shift, y - 0.72 * size, x - shift + width, y + 0.18 * size, e.text};
        if (e["transform"].rfind("rotate(-90.00 ", 0) == 0)  // turned about its anchor
            b = {x - 0.72 * size, y - (width - shift), x + 0.18 * size, y + shift, e.text};
        boxes.push_back(b);
    }
    return boxes;
}

using Points = std::vector<std::pair<double, double>>;

// The starting points of the pieces of a path's data ("M x,y …" for each).
Points starts_of(const std::string& d)
{
    Points points;
    for (std::size_t at = d.find('M'); at != std::string::npos; at = d.find('M', at + 1)) {
        char* end = nullptr;
        const double x = std::strtod(d.c_str() + at + 1, &end);
        points.push_back({x, std::strtod(end + 1, nullptr)});
    }
    return points;
}

// The points of a points attribute ("x,y x,y …").
Points points_of(const std::string& list)
{
    Points points;
    const char* at = list.c_str();
    while (*at) {
        char* end = nullptr;
        const double x = std::strtod(at, &end);
        if (end == at)
            break;
        const double y = std::strtod(end + 1, &end);
        points.push_back({x, y});
        at = end;
    }
    return points;
}

bool inside_polygon(const Points& polygon, double x, double y)
{
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const auto [xi, yi] = polygon[i];
        const auto [xj, yj] = polygon[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

// What a figure draws that a legend must not cover, and its legends.
struct Marks {
    Points states;              // white dots with a dark edge
    Points data;                // every other point drawn: crank steps, points of curves
    std::vector<Points> areas;  // the shaded areas
    std::vector<Box> legends;
};

Marks marks_of(const std::vector<SvgElement>& elements)
{
    Marks marks;
    for (const SvgElement& e : elements) {
        if (e.in_defs || (e["class"] == "legenda" && e["stroke"] != "#999999"))  // a legend's own samples
            continue;
        const std::string &stroke = e["stroke"], &fill = e["fill"];
        if (e.name == "path" && stroke == "#222222" && fill == "white") {
            for (const auto& [x, y] : starts_of(e["d"]))
                marks.states.push_back({x + 4.5, y});
        } else if (e.name == "path") {
            for (const auto& point : starts_of(e["d"]))
                marks.data.push_back(point);
        } else if (e.name == "polyline") {
            for (const auto& point : points_of(e["points"]))
                marks.data.push_back(point);
        } else if (e.name == "polygon") {
            marks.areas.push_back(points_of(e["points"]));
        } else if (e.name == "circle" && e["fill"] == "white") {
            marks.data.push_back({e.number("cx"), e.number("cy")});
        } else if (e.name == "rect" && stroke == "#999999") {
            const double x = e.number("x"), y = e.number("y");
            marks.legends.push_back({x, y, x + e.number("width"), y + e.number("height"), "legend"});
        }
    }
    return marks;
}

// Checks one document; `what` names it in the messages.
void check_layout(const std::string& svg, const std::string& what, bool has_states)
{
    const std::vector<SvgElement> elements = svg_elements(svg);
    ASSERT_FALSE(elements.empty()) << what;
    const double width = elements[0].number("width"), height = elements[0].number("height");
    const std::vector<Box> texts = text_boxes(elements);
    ASSERT_GE(texts.size(), 5u) << what;
    for (std::size_t a = 0; a < texts.size(); ++a) {
        const Box& t = texts[a];
        EXPECT_TRUE(t.x0 >= 0 && t.x1 <= width && t.y0 >= 0 && t.y1 <= height)
            << what << "'" << t.what << "' beyond the page: " << t.x0 << " " << t.y0 << " " << t.x1 << " " << t.y1;
        for (std::size_t b = a + 1; b < texts.size(); ++b)
            EXPECT_FALSE(t.overlaps(texts[b])) << what << "'" << t.what << "' on '" << texts[b].what << "'";
    }
    const Marks marks = marks_of(elements);
    if (has_states) {
        EXPECT_FALSE(marks.states.empty()) << what;
    }
    for (const Box& t : texts)
        for (const auto& [x, y] : marks.states)
            EXPECT_FALSE(t.overlaps({x - 5, y - 5, x + 5, y + 5, ""})) << what << "'" << t.what << "' on a state";
    for (const Box& l : marks.legends) {
        const Box legend{l.x0 - 3, l.y0 - 3, l.x1 + 3, l.y1 + 3, ""};  // a marker's own size
        for (const auto& points : {marks.states, marks.data})
            for (const auto& [x, y] : points)
                ASSERT_FALSE(legend.contains(x, y)) << what << "the legend on data at " << x << "," << y;
        // A grid of places, every 3 units, inside the legend and inside an
        // area (where their frames meet).
        for (const Points& area : marks.areas) {
            Box frame{1e300, 1e300, -1e300, -1e300, ""};
            for (const auto& [x, y] : area)
                frame = {std::fmin(frame.x0, x), std::fmin(frame.y0, y), std::fmax(frame.x1, x), std::fmax(frame.y1, y),
                         ""};
            for (double x = std::fmax(legend.x0, frame.x0); x <= std::fmin(legend.x1, frame.x1); x += 3)
                for (double y = std::fmax(legend.y0, frame.y0); y <= std::fmin(legend.y1, frame.y1); y += 3)
                    ASSERT_FALSE(inside_polygon(area, x, y)) << what << "the legend on an area at " << x << "," << y;
        }
    }
}

struct Inputs {
    float T1c, T3c;
    Engine engine;
};

std::string named(const Inputs& in)
{
    return std::to_string(in.T1c) + " " + std::to_string(in.T3c) + " P2 " +
           std::to_string(static_cast<double>(in.engine.P2)) + ": ";
}

void check_all(const Inputs& in, bool usual = false, bool whole = true)
{
    const PlotData p = plot_data(in.T1c, in.T3c, in.engine);
    for (const FigureInfo& f : figure_list) {
        check_layout(figure_svg(p, f.figure), named(in) + f.name + ": ",
                     usual && (f.figure == Figure::pv || f.figure == Figure::ts));
        if (::testing::Test::HasFatalFailure())
            return;
    }
    if (whole)
        check_layout(figures_svg(p), named(in) + "the whole document: ", usual);
}

TEST(FigureLayout, NoTextOnTextNoLabelOnAMarkerNoLegendOnData)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    // clang-format off
    const Inputs inputs[] = {
        {20, 650, {}}, {20, 2000, {}}, {-8.2f, 1917, {}}, {20, 262, {}}, {20, 270, {}}, {20, 257.754f, {}},
        {20, 255, {}}, {20, -273, {}}, {inf, 650, {}}, {-273, 650, {}}, {20, 1e30f, {}}, {20, 5000, {}},
        {20, -1e30f, {}}, {20, 200, {}}, {-40, 2100, {}}, {35, 420, {}}, {0, 0, {}}, {20, -300, {}},
        {1e-40f, 700, {}}, {-50, 100, {}},
        {20, 650, {54, 100, 1.5f, 0.1f, 10}}, {20, 650, {54, 100, 2, 0.1f, 10}}, {20, 650, {54, 100, 30, 0.1f, 10}},
        {20, 650, {54, 100, 100, 0.1f, 10}}, {20, 1500, {54, 100, 30, 0.1f, 10}},
        {15, 900, {70, 250, 12, 0.08f, 25}}, {-10, 1400, {40, 60, 20, 0, 0}}, {20, 650, {54, 100, 8, 0.1f, 1e4f}},
    };
    // clang-format on
    check_all(inputs[0], true);  // the marks are found where they are
    // The whole document for the first few; its figures are the ones checked alone.
    for (std::size_t n = 0; n < std::size(inputs); ++n) {
        check_all(inputs[n], false, n < 6);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

TEST(FigureLayout, RandomInputsAndEngines)
{
    std::mt19937 random(2026);
    std::uniform_real_distribution<float> ambient(-60, 60), maximum(-300, 3000), bore(20, 120), volume(20, 800),
        pressure(1.2f, 40), friction(0, 0.3f), rings(0, 60);
    for (int n = 0; n < 50; ++n) {
        check_all({ambient(random),
                   maximum(random),
                   {bore(random), volume(random), pressure(random), friction(random), rings(random)}},
                  false, false);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

}  // namespace
