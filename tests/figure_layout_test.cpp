// The layout of the drawing, read back from the SVG document as a reader
// sees it: no text on text, no text on a state marker, no legend on a data
// point, for ordinary inputs and for the odd ones that once crowded them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "plot/figures.h"
#include "plot/plot_data.h"

namespace {

struct Box {
    double x0, y0, x1, y1;
    std::string what;
    bool overlaps(const Box& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
    bool contains(double x, double y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
};

double number(const std::string& text)
{
    return std::stod(text);
}

// The width of a text in ems, character by character as a sans-serif face
// draws them: digits and capitals wide, points and commas narrow, about
// half an em for the rest; an entity or a UTF-8 sequence is one character.
double ems(const std::string& text)
{
    double width = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char ch = text[at];
        if (ch == '&')
            at = text.find(';', at);
        else if ((static_cast<unsigned char>(ch) & 0xc0) == 0x80)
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
std::vector<Box> text_boxes(const std::string& svg)
{
    static const std::regex text(R"re(<text ([^>]*)>([^<]*)</text>)re");
    auto attribute = [](const std::string& attributes, const std::string& name) {
        const std::regex value(" " + name + R"re(="([^"]*)")re");
        std::smatch m;
        return std::regex_search(attributes, m, value) ? m[1].str() : std::string();
    };
    std::vector<Box> boxes;
    for (std::sregex_iterator m(svg.begin(), svg.end(), text), end; m != end; ++m) {
        const std::string attributes = " " + (*m)[1].str(), content = (*m)[2];
        const double x = number(attribute(attributes, "x")), y = number(attribute(attributes, "y"));
        const double size = number(attribute(attributes, "font-size"));
        const std::string anchor = attribute(attributes, "text-anchor");
        const bool bold = attribute(attributes, "font-weight") == "bold";
        const double width = (bold ? 1.08 : 1.0) * size * ems(content);
        const double shift = anchor == "start" ? 0 : anchor == "middle" ? width / 2 : width;
        Box b{x - shift, y - 0.72 * size, x - shift + width, y + 0.18 * size, content};
        if (attribute(attributes, "transform").rfind("rotate(-90.00 ", 0) == 0)  // turned about its anchor
            b = {x - 0.72 * size, y - (width - shift), x + 0.18 * size, y + shift, content};
        boxes.push_back(b);
    }
    return boxes;
}

// The dots of one path ("M x,y a r,r …" for each), as their centres.
std::vector<std::pair<double, double>> dots_of(const std::string& d, double radius)
{
    std::vector<std::pair<double, double>> centres;
    static const std::regex dot(R"(M([-0-9.]+),([-0-9.]+)a)");
    for (std::sregex_iterator m(d.begin(), d.end(), dot), end; m != end; ++m)
        centres.push_back({number((*m)[1]) + radius, number((*m)[2])});
    return centres;
}

// The points that figure 1 marks: its states (white dots with a dark
// edge) and its crank steps (blue dots and red squares).
struct Marks {
    std::vector<std::pair<double, double>> states, steps;
    std::vector<Box> legends;
};

Marks marks_of(const std::string& svg)
{
    Marks marks;
    static const std::regex path(R"re(<path d="([^"]*)" stroke="([^"]*)" stroke-width="([0-9.]+)" fill="([^"]*)")re");
    for (std::sregex_iterator m(svg.begin(), svg.end(), path), end; m != end; ++m) {
        const std::string d = (*m)[1], stroke = (*m)[2], fill = (*m)[4];
        if (stroke == "#222222" && fill == "white")
            marks.states = dots_of(d, 4.5);
        else if (fill == "#1f63b4" && d.find("a3.20") != std::string::npos)
            for (const auto& c : dots_of(d, 3.2))
                marks.steps.push_back(c);
        else if (stroke == "#c8321e" && fill == "none" && d.find('h') != std::string::npos) {
            static const std::regex square(R"(M([-0-9.]+),([-0-9.]+)h)");
            for (std::sregex_iterator s(d.begin(), d.end(), square); s != std::sregex_iterator(); ++s)
                marks.steps.push_back({number((*s)[1]) + 3.4, number((*s)[2]) + 3.4});
        }
    }
    static const std::regex legend(
        R"re(<rect x="([-0-9.]+)" y="([-0-9.]+)" width="([0-9.]+)" height="([0-9.]+)" stroke="#999999")re");
    for (std::sregex_iterator m(svg.begin(), svg.end(), legend), end; m != end; ++m) {
        const double x = number((*m)[1]), y = number((*m)[2]);
        marks.legends.push_back({x, y, x + number((*m)[3]), y + number((*m)[4]), "legend"});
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
        const std::vector<Box> texts = text_boxes(svg);
        ASSERT_GT(texts.size(), 100u) << at;
        for (std::size_t a = 0; a < texts.size(); ++a)
            for (std::size_t b = a + 1; b < texts.size(); ++b)
                EXPECT_FALSE(texts[a].overlaps(texts[b]))
                    << at << "'" << texts[a].what << "' on '" << texts[b].what << "'";

        const Marks marks = marks_of(svg);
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
