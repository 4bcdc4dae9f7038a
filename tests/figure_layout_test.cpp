// The layout of the drawing, read back from the SVG document as a reader
// sees it: no text on text, no text on a state marker, no legend on a data
// point, for ordinary inputs and for the odd ones that once crowded them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "plot/figures.h"
#include "plot/plot_data.h"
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

// The starting points of the pieces of a path's data ("M x,y …" for each).
std::vector<std::pair<double, double>> starts_of(const std::string& d)
{
    std::vector<std::pair<double, double>> points;
    for (std::size_t at = d.find('M'); at != std::string::npos; at = d.find('M', at + 1)) {
        char* end = nullptr;
        const double x = std::strtod(d.c_str() + at + 1, &end);
        points.push_back({x, std::strtod(end + 1, nullptr)});
    }
    return points;
}

// The points that figure 1 marks: its states (white dots with a dark
// edge) and its crank steps (blue dots and red squares).
struct Marks {
    std::vector<std::pair<double, double>> states, steps;
    std::vector<Box> legends;
};

Marks marks_of(const std::vector<SvgElement>& elements)
{
    Marks marks;
    for (const SvgElement& e : elements) {
        const std::string &d = e["d"], &stroke = e["stroke"], &fill = e["fill"];
        if (e.name == "path" && stroke == "#222222" && fill == "white") {
            for (const auto& [x, y] : starts_of(d))
                marks.states.push_back({x + 4.5, y});
        } else if (e.name == "path" && fill == "#1f63b4" && d.find("a3.20") != std::string::npos) {
            for (const auto& [x, y] : starts_of(d))
                marks.steps.push_back({x + 3.2, y});
        } else if (e.name == "path" && stroke == "#c8321e" && fill == "none" && d.find('h') != std::string::npos) {
            for (const auto& [x, y] : starts_of(d))
                marks.steps.push_back({x + 3.4, y + 3.4});
        } else if (e.name == "rect" && stroke == "#999999" && !e.in_defs) {
            const double x = e.number("x"), y = e.number("y");
            marks.legends.push_back({x, y, x + e.number("width"), y + e.number("height"), "legend"});
        }
    }
    return marks;
}

struct Inputs {
    float T1c, T3c;
    Engine engine;
};

TEST(FigureLayout, NoTextOnTextNoLabelOnAMarkerNoLegendOnAPoint)
{
    // clang-format off
    const Inputs inputs[] = {
        {20, 650, {}}, {-8.2f, 1917, {}}, {20, 262, {}}, {20, 270, {}}, {20, 257.754f, {}}, {20, 255, {}},
        {20, -273, {}}, {std::numeric_limits<float>::infinity(), 650, {}}, {-273, 650, {}}, {20, 1e30f, {}}, {20, 5000, {}}, {20, -1e30f, {}},
        {20, 200, {}}, {-40, 2100, {}}, {35, 420, {}}, {0, 0, {}}, {20, -300, {}}, {1e-40f, 700, {}},
        {20, 650, {54, 100, 1.5f, 0.1f, 10}}, {20, 650, {54, 100, 30, 0.1f, 10}},
        {15, 900, {70, 250, 12, 0.08f, 25}}, {-10, 1400, {40, 60, 20, 0, 0}},
    };
    // clang-format on
    for (const Inputs& in : inputs) {
        const std::string svg = figures_svg(plot_data(in.T1c, in.T3c, in.engine));
        const std::string at = std::to_string(in.T1c) + " " + std::to_string(in.T3c) + " P2 " +
                               std::to_string(static_cast<double>(in.engine.P2)) + ": ";
        const std::vector<SvgElement> elements = svg_elements(svg);
        const std::vector<Box> texts = text_boxes(elements);
        ASSERT_GT(texts.size(), 100u) << at;
        for (std::size_t a = 0; a < texts.size(); ++a)
            for (std::size_t b = a + 1; b < texts.size(); ++b)
                EXPECT_FALSE(texts[a].overlaps(texts[b]))
                    << at << "'" << texts[a].what << "' on '" << texts[b].what << "'";

        const Marks marks = marks_of(elements);
        for (const Box& t : texts)
            for (const auto& [x, y] : marks.states)
                EXPECT_FALSE(t.overlaps({x - 5, y - 5, x + 5, y + 5, ""})) << at << "'" << t.what << "' on a state";
        ASSERT_EQ(marks.legends.size(), 1u) << at;
        const Box& l = marks.legends[0];
        const Box legend{l.x0 - 3, l.y0 - 3, l.x1 + 3, l.y1 + 3, ""};  // a marker's own size
        for (const auto& points : {marks.states, marks.steps})
            for (const auto& [x, y] : points)
                EXPECT_FALSE(legend.contains(x, y)) << at << "the legend on a point at " << x << "," << y;
        if (::testing::Test::HasFailure())
            continue;
    }
}

}  // namespace
