// The layout of the figures, read back from their SVG documents as a reader
// sees them: no text on text, no text on a state marker, no text beyond the
// page, and no legend on any data (a point, a curve, or any place inside a
// shaded area), for each figure alone and for the whole document, on
// ordinary inputs, on the odd ones that once crowded them, and on random
// inputs and engines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "documents/comparison.h"
#include "documents/plot_data.h"
#include "engine/exercise.h"
#include "figures/figures.h"
#include "kit.h"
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

struct Segment {
    double x0, y0, x1, y1;
};

// Whether the segment crosses the box or lies in it.
bool crosses(const Box& b, const Segment& s)
{
    if (std::fmax(s.x0, s.x1) <= b.x0 || std::fmin(s.x0, s.x1) >= b.x1 || std::fmax(s.y0, s.y1) <= b.y0 ||
        std::fmin(s.y0, s.y1) >= b.y1)
        return false;
    if (b.contains(s.x0, s.y0) || b.contains(s.x1, s.y1))
        return true;
    // The segment against the box's two diagonals' sides: it crosses the box
    // where the box's corners are not all on one side of its line.
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    int sides = 0;
    for (const auto& [x, y] : {std::pair{b.x0, b.y0}, {b.x1, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}}) {
        const double cross = dx * (y - s.y0) - dy * (x - s.x0);
        sides |= cross > 0 ? 1 : cross < 0 ? 2 : 0;
    }
    return sides == 3;
}

// The pieces of a path's data that are lines ("Mx,yLx,y"); dots and squares
// are marks, not lines.
std::vector<Segment> lines_of_path(const std::string& d)
{
    std::vector<Segment> out;
    double x = 0, y = 0;
    for (std::size_t at = 0; at < d.size();) {
        const char command = d[at];
        char* end = nullptr;
        if (command == 'M' || command == 'L') {
            const double nx = std::strtod(d.c_str() + at + 1, &end);
            const double ny = std::strtod(end + 1, &end);
            if (command == 'L')
                out.push_back({x, y, nx, ny});
            x = nx;
            y = ny;
            at = static_cast<std::size_t>(end - d.c_str());
        } else {
            ++at;
        }
    }
    return out;
}

// What a text must not stand on: every line the figure draws (its curves,
// its isobars, its marks across a panel), but for the light gridlines; and
// every hatched area.
struct Ink {
    std::vector<Segment> lines;
    std::vector<Points> hatches;
};

Ink ink_of(const std::vector<SvgElement>& elements)
{
    Ink ink;
    for (const SvgElement& e : elements) {
        if (e.in_defs || e["stroke"] == "#d8d8d8" || e["stroke"] == "none")
            continue;
        if (e.name == "line") {
            ink.lines.push_back({e.number("x1"), e.number("y1"), e.number("x2"), e.number("y2")});
        } else if (e.name == "polyline") {
            const Points p = points_of(e["points"]);
            for (std::size_t n = 1; n < p.size(); ++n)
                ink.lines.push_back({p[n - 1].first, p[n - 1].second, p[n].first, p[n].second});
        } else if (e.name == "path" && e["d"].find('a') == std::string::npos && e["d"].find('h') == std::string::npos) {
            for (const Segment& s : lines_of_path(e["d"]))
                ink.lines.push_back(s);
        }
    }
    for (const SvgElement& e : elements)
        if (e.name == "polygon" && e["fill"].rfind("url(", 0) == 0)
            ink.hatches.push_back(points_of(e["points"]));
    return ink;
}

// Whether a box and a polygon share any place: a corner or the middle of
// the box inside it, or an edge of it across the box.
bool on_area(const Box& b, const Points& area)
{
    for (const auto& [x, y] :
         {std::pair{b.x0, b.y0}, {b.x1, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}, {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2}})
        if (inside_polygon(area, x, y))
            return true;
    for (std::size_t n = 0; n < area.size(); ++n) {
        const auto& [x0, y0] = area[n];
        const auto& [x1, y1] = area[(n + 1) % area.size()];
        if (crosses(b, {x0, y0, x1, y1}))
            return true;
    }
    return false;
}

// What a figure draws that a legend must not cover, and its legends.
struct Marks {
    Points states;              // white dots with a dark edge
    Points reference_states;    // white dots with the reference's edge
    Points rings;               // the reference's points on figures 3 and 4
    Points data;                // every other point drawn: crank steps, points of curves
    std::vector<Points> areas;  // the shaded areas
    std::vector<Box> legends;
};

// The reference's colour, of its outline, its states and their names.
const std::string reference = "#6a3d9a";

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
        } else if (e.name == "path" && stroke == reference && fill == "white") {
            for (const auto& [x, y] : starts_of(e["d"]))
                marks.reference_states.push_back({x + 3.5, y});
        } else if (e.name == "circle" && stroke == reference && fill == "none") {
            marks.rings.push_back({e.number("cx"), e.number("cy")});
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

// Checks one document; `what` names it in the messages.  With `lines`, no
// text may be crossed by a line or stand on a hatch, and each state's name
// stands beside its own point.
void check_layout(const std::string& svg, const std::string& what, bool has_states, bool lines = true)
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
    for (const Box& t : texts) {
        for (const auto& [x, y] : marks.states)
            EXPECT_FALSE(t.overlaps({x - 5, y - 5, x + 5, y + 5, ""})) << what << "'" << t.what << "' on a state";
        for (const auto& [x, y] : marks.reference_states)
            EXPECT_FALSE(t.overlaps({x - 4, y - 4, x + 4, y + 4, ""}))
                << what << "'" << t.what << "' on a state of the reference";
        for (const auto& [x, y] : marks.rings)
            EXPECT_FALSE(t.overlaps({x - 7, y - 7, x + 7, y + 7, ""}))
                << what << "'" << t.what << "' on a point of the reference";
    }
    for (const Box& l : marks.legends) {
        const Box legend{l.x0 - 3, l.y0 - 3, l.x1 + 3, l.y1 + 3, ""};  // a marker's own size
        for (const auto& points : {marks.states, marks.reference_states, marks.rings, marks.data})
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
    if (!lines)
        return;
    // No text crossed by a line or standing on a hatch.
    const Ink ink = ink_of(elements);
    for (const Box& t : texts) {
        for (const Segment& l : ink.lines)
            if (crosses(t, l)) {
                ADD_FAILURE() << what << "'" << t.what << "' crossed by a line from " << l.x0 << "," << l.y0 << " to "
                              << l.x1 << "," << l.y1;
                break;
            }
        for (const Points& h : ink.hatches)
            EXPECT_FALSE(on_area(t, h)) << what << "'" << t.what << "' on a hatched area";
    }
    // Each state's number (bold, 16 units high) beside its own point: none
    // other nearer, of either cycle; the reference's, primed, beside its own.
    const std::string prime = "′";
    Points every_state = marks.states;
    every_state.insert(every_state.end(), marks.reference_states.begin(), marks.reference_states.end());
    for (std::size_t at = 0; at < elements.size(); ++at) {
        const SvgElement& e = elements[at];
        const bool primed = e.text.size() == 1 + prime.size() && e.text.substr(1) == prime;
        if (e.name != "text" || e["font-weight"] != "bold" || (e["font-size"] != (primed ? "14.00" : "16.00")) ||
            !(e.text.size() == 1 || primed) || e.text[0] < '1' || e.text[0] > '5')
            continue;
        const Points& own_cycle = primed ? marks.reference_states : marks.states;
        if (own_cycle.size() != 5)
            continue;
        const Box t = text_boxes({e}).front();
        const double cx = (t.x0 + t.x1) / 2, cy = (t.y0 + t.y1) / 2;
        auto distance = [&](const std::pair<double, double>& s) { return std::hypot(s.first - cx, s.second - cy); };
        const auto& mine = own_cycle[static_cast<std::size_t>(t.what[0] - '1')];
        // A name that stands off has a leader from its own state to it, written just after it.
        if (at + 1 < elements.size() && elements[at + 1].name == "line" && elements[at + 1]["class"] == "richiamo") {
            const SvgElement& l = elements[at + 1];
            const double x2 = l.number("x2"), y2 = l.number("y2");
            EXPECT_LT(std::hypot(l.number("x1") - mine.first, l.number("y1") - mine.second), 7)
                << what << "the leader of '" << t.what << "' not from its state";
            EXPECT_LT(std::hypot(std::max({t.x0 - x2, 0.0, x2 - t.x1}), std::max({t.y0 - y2, 0.0, y2 - t.y1})), 12)
                << what << "the leader of '" << t.what << "' not to its name";
            continue;
        }
        const double own = distance(mine);
        EXPECT_LT(own, 45) << what << "the label '" << t.what << "' far from its state";
        // States closer than a label's size to each other share their neighbourhood.
        for (const auto& s : every_state) {
            if (std::hypot(s.first - mine.first, s.second - mine.second) > 25) {
                EXPECT_GE(distance(s) + 0.5, std::fmin(own, 20))
                    << what << "the label '" << t.what << "' nearer another state than its own";
            }
        }
    }
}

using Given = Inputs;

std::string named(const Given& in)
{
    return kit::arguments_of(in) + ": ";
}

// What check_all checks: the marks found where the usual cycle has them
// (`usual`), the whole document too (`whole`), every text clear of every
// line (`lines`), against a reference with `changes` (`compared`).
struct Checks {
    bool usual = false, whole = true, lines = true;
    std::vector<Change> changes{};
    bool compared = false;
};

void check_all(const Given& in, const Checks& checks = {})
{
    PlotData p = plot_data(in.T1c, in.T3c, in.engine);
    if (checks.compared)
        add_reference(p, changed(in, checks.changes));
    const std::string name =
        named(in) +
        (checks.compared ? "--confronto '" + changes_text(inputs_of(p), inputs_of(*p.reference)) + "': " : "");
    for (const FigureInfo& f : figure_list) {
        check_layout(figure_svg(p, f.figure), name + f.name + ": ",
                     checks.usual && (f.figure == Figure::pv || f.figure == Figure::ts), checks.lines);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    if (checks.whole)
        check_layout(figures_svg(p), name + "the whole document: ", checks.usual, checks.lines);
}

Engine with_p2(float P2)
{
    Engine e;
    e.P2 = P2;
    return e;
}

// The usual cycle and the odd ones a teacher meets: backwards (20/200), no
// heat (20/257.754), crossing itself (--p2 2, −8.2/1917), a high pressure
// (--p2 30), a hot one, a lukewarm one, an absurdly hot one; each figure
// alone and the whole document, every text clear of every line.
TEST(FigureLayout, OddCyclesClearOfEveryLine)
{
    const Given inputs[] = {{20, 650, {}},         {20, 200, {}},          {20, 257.754f, {}},
                            {20, 650, with_p2(2)}, {20, 650, with_p2(30)}, {-8.2f, 1917, {}},
                            {40, 1500, {}},        {47.6f, 212, {}},       {20, 1e20f, {}}};
    check_all(inputs[0], {.usual = true});  // the marks are found where they are
    for (const Given& in : inputs) {
        check_all(in);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// Real cycles: the odd ones a teacher meets, then the kit's real cycle.
TEST(FigureLayout, RealCyclesClearOfEveryLine)
{
    for (const kit::Sample& s : kit::odd_real()) {
        check_all(s.inputs);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    for (const kit::Sample& s : kit::real_cycle()) {
        check_all(s.inputs, {.whole = false});
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// The exercises' inputs, a hundred of each level.
TEST(FigureLayout, ExercisesClearOfEveryLine)
{
    for (const int level : {1, 2, 3})
        for (std::uint32_t seed = 1; seed <= 100; ++seed) {
            const ExerciseInputs in = exercise_inputs(seed, level);
            check_all(in, {.whole = false});
            if (::testing::Test::HasFatalFailure())
                return;
        }
}

// Stranger inputs still: nothing on another text, beyond the page or under
// a legend.
TEST(FigureLayout, NoTextOnTextNoLabelOnAMarkerNoLegendOnData)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    // clang-format off
    const Given inputs[] = {
        {20, 650, {}}, {20, 2000, {}}, {-8.2f, 1917, {}}, {20, 262, {}}, {20, 270, {}}, {20, 257.754f, {}},
        {20, 255, {}}, {20, -273, {}}, {inf, 650, {}}, {-273, 650, {}}, {20, 1e30f, {}}, {20, 5000, {}},
        {20, -1e30f, {}}, {20, 200, {}}, {-40, 2100, {}}, {35, 420, {}}, {0, 0, {}}, {20, -300, {}},
        {1e-40f, 700, {}}, {-50, 100, {}},
        {20, 650, {54, 100, 1.5f, 0.1f, 10}}, {20, 650, {54, 100, 2, 0.1f, 10}}, {20, 650, {54, 100, 30, 0.1f, 10}},
        {20, 650, {54, 100, 100, 0.1f, 10}}, {20, 1500, {54, 100, 30, 0.1f, 10}},
        {15, 900, {70, 250, 12, 0.08f, 25}}, {-10, 1400, {40, 60, 20, 0, 0}}, {20, 650, {54, 100, 8, 0.1f, 1e4f}},
    };
    // clang-format on
    // The whole document for the first few; its figures are the ones checked alone.
    for (std::size_t n = 0; n < std::size(inputs); ++n) {
        check_all(inputs[n], {.whole = n < 6, .lines = false});
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// The mechanism at every crank step, of the usual engine, of a large one,
// of one with a short stroke and of odd cycles, alone and in the whole
// document.
TEST(FigureLayout, TheMechanismAtEveryStep)
{
    Engine large;
    large.alesaggio = 100;
    large.V1 = 1000;
    Engine short_stroke;
    short_stroke.alesaggio = 120;
    short_stroke.V1 = 300;
    const Given cases[] = {{20, 650, {}}, {20, 650, large},      {20, 650, short_stroke},
                           {20, 200, {}}, {20, 650, with_p2(2)}, {-8.2f, 1917, {}}};
    for (const Given& in : cases) {
        const PlotData p = plot_data(in.T1c, in.T3c, in.engine, false);
        for (int angle = 10; angle <= 360; angle += 10) {
            check_layout(figure_svg(p, Figure::meccanismo, angle),
                         named(in) + "meccanismo at " + std::to_string(angle) + ": ", false);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

// Two cycles compared, the reference's outline and its states' names on
// the cycle's figures: the changes a class makes (the pressure, the
// temperatures, the engine), the odd references (backwards, crossing
// itself, far off the scale) and coinciding ones; then random pairs from
// the kit.
TEST(FigureLayout, ComparedCyclesClearOfEveryLine)
{
    using C = std::vector<Change>;
    const struct {
        Given in;
        C changes;
    } cases[] = {
        {{20, 650, with_p2(12)}, {{2, 8.0f}}},
        {{20, 650, {}}, {{2, 12.0f}}},
        {{20, 650, {}}, {{1, 1500.0f}}},
        {{20, 650, {}}, {{0, -20.0f}, {1, 1200.0f}}},
        {{20, 650, {}}, {{3, 80.0f}, {4, 300.0f}}},
        {{20, 650, {}}, {{5, 0.3f}, {6, 40.0f}}},
        {{20, 650, {}}, {{1, 200.0f}}},        // run backwards
        {{20, 650, {}}, {{2, 2.0f}}},          // crossing itself
        {{20, 650, with_p2(2)}, {{2, 8.0f}}},  // the cycle crossing itself
        {{20, 650, {}}, {{1, 1e6f}}},          // far off the scale
        {{20, 650, {}}, {}},                   // the same
        {{20, 650, {}}, {{2, 8.0f}}},          // the same value
        {{20, 650, {}}, {{2, 8.000001f}}},     // beyond six digits
        {{-8.2f, 1917, {}}, {{0, 40.0f}, {2, 30.0f}}},
    };
    for (const auto& c : cases) {
        check_all(c.in, {.changes = c.changes, .compared = true});
        if (::testing::Test::HasFatalFailure())
            return;
    }
    // Random pairs: an ideal cycle of the kit, its reference another one's
    // inputs, one to three of them (and one of the real cycle's in every
    // third pair).
    const std::vector<kit::Sample> mains = kit::random(80, 28), references = kit::random(80, 29);
    for (std::size_t n = 0; n < mains.size(); n += 2) {
        std::vector<Change> changes;
        for (std::size_t k = 0; k <= n / 2 % 3; ++k) {
            const int input = static_cast<int>((n * 3 + k * 5) % input_count);
            if (!input_table[input].real)
                changes.push_back({input, input_value(references[n + 1].inputs, input)});
        }
        for (int input = 0; n / 2 % 3 == 1 && input < input_count; ++input)
            if (input_table[input].real && (n / 2 + static_cast<std::size_t>(input)) % 3 == 0)
                changes.push_back({input, input_value(references[n + 1].inputs, input)});
        check_all(mains[n].inputs, {.whole = false, .changes = changes, .compared = true});
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// The kit's random inputs and engines, within the values a class uses:
// clear of every line; each input alone at its ends: clear of every text.
TEST(FigureLayout, RandomInputsAndEngines)
{
    for (const kit::Sample& s : kit::random(60, 2026)) {
        check_all(s.inputs, {.whole = false});
        if (::testing::Test::HasFatalFailure())
            return;
    }
    for (const kit::Sample& s : kit::each_input()) {
        check_all(s.inputs, {.whole = false, .lines = false});
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

}  // namespace
