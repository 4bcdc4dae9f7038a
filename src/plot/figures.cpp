#include "plot/figures.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plot/round.h"
#include "plot/svg.h"

namespace {

using gas::k;
constexpr double page_width = 1000;
constexpr double left = 95;
constexpr double panel_width = 860;

constexpr const char* ink = "#222222";
constexpr const char* compression_colour = "#1f63b4";
constexpr const char* expansion_colour = "#c8321e";
constexpr const char* cut_fill = "#5b9bd5";
constexpr const char* tail_fill = "#f0a030";
constexpr const char* negative_fill = "url(#lavoro-negativo)";
constexpr double legend_line = 19, legend_text_size = 12.5;

double legend_height(std::size_t entries)
{
    return 10 + legend_line * static_cast<double>(entries);
}
constexpr const char* marked_colour = "#2a8a3a";

constexpr TextStyle heading{16, Anchor::start, true};
constexpr TextStyle panel_title{13, Anchor::start, true};
constexpr TextStyle note{12, Anchor::start, false, "#8a1c1c"};

// What a panel draws, with a record of the values it had to leave out.
class Plot {
public:
    Plot(Svg& svg, const Panel& panel) : svg_(svg), panel_(panel) {}

    // A line through the points (value coordinates); a point that is not
    // finite is left out and breaks the line.
    void curve(const std::vector<Point>& values, const Style& style)
    {
        std::vector<Point> points;
        for (const Point& v : values)
            points.push_back(place(v));
        svg_.polyline(points, style);
    }
    // A filled area, drawn only if all of its points are finite.
    void area(const std::vector<Point>& values, const Style& style)
    {
        std::vector<Point> points;
        for (const Point& v : values)
            points.push_back(place(v));
        svg_.polygon(points, style);
    }
    void dot(Point value, double radius, const Style& style) { svg_.circle(place(value), radius, style); }
    // A family of dots or of squares, as one path.
    void dots(const std::vector<Point>& values, double radius, const Style& style)
    {
        Path path;
        for (const Point& v : values)
            path.dot(place(v), radius);
        svg_.path(path, style);
    }
    void squares(const std::vector<Point>& values, double half, const Style& style)
    {
        Path path;
        for (const Point& v : values)
            path.square(place(v), half);
        svg_.path(path, style);
    }
    // Says that values were left out, if any were: by default on the
    // panel's title line, at its right.
    void note_omissions(const std::string& what = "alcuni valori non finiti sono stati omessi")
    {
        note_omissions(what, {panel_.right(), panel_.top - 7}, Anchor::end);
    }
    void note_omissions(const std::string& what, Point at, Anchor anchor)
    {
        TextStyle style = note;
        style.anchor = anchor;
        if (omitted_)
            svg_.text(at, what, style);
    }
    // Where the points drawn so far lie on the page.
    const std::vector<Point>& placed() const { return placed_; }

private:
    Point place(Point v)
    {
        const Point p = panel_.at(v.x, v.y);
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            omitted_ = true;
        else
            placed_.push_back(p);
        return p;
    }
    Svg& svg_;
    const Panel& panel_;
    bool omitted_ = false;
    std::vector<Point> placed_;  // on the page
};

// A legend: one line per entry, each with its sample drawn by `sample`.
struct LegendEntry {
    std::function<void(Svg&, Point)> sample;  // drawn in a 24 × 12 box at the point
    std::string text;
};

void legend(Svg& svg, Point corner, double width, const std::vector<LegendEntry>& entries)
{
    svg.rect(corner, width, legend_height(entries.size()), {"#999999", 0.8, "white", 0.9});
    double y = corner.y + 8;
    for (const LegendEntry& e : entries) {
        e.sample(svg, {corner.x + 8, y});
        svg.text({corner.x + 40, y + 10}, e.text, {legend_text_size});
        y += legend_line;
    }
}

// A legend on one line, from the point `start` on its baseline to the right.
void legend_row(Svg& svg, Point start, const std::vector<LegendEntry>& entries)
{
    double x = start.x;
    for (const LegendEntry& e : entries) {
        e.sample(svg, {x, start.y - 10});
        svg.text({x + 30, start.y}, e.text, {12.5});
        // About half an em a character in a sans-serif face.
        std::size_t characters = 0;
        for (const unsigned char ch : e.text)
            characters += (ch & 0xc0) != 0x80;
        x += 30 + 0.5 * 12.5 * static_cast<double>(characters) + 24;
    }
}

auto swatch(const char* fill, double opacity)
{
    return [=](Svg& svg, Point at) { svg.rect(at, 24, 12, {"none", 0, fill, opacity}); };
}
auto stroke_sample(const Style& style)
{
    return [=](Svg& svg, Point at) { svg.line({at.x, at.y + 6}, {at.x + 24, at.y + 6}, style); };
}

// Points on the adiabatic p·V^k = constant through (V, p) = (Va, pa), from
// the volume Va to Vb, spaced evenly in the logarithm of the volume.
std::vector<Point> adiabatic(double Va, double pa, double Vb, int count = 160)
{
    std::vector<Point> points;
    for (int n = 0; n <= count; ++n) {
        const double V = Va * std::pow(Vb / Va, static_cast<double>(n) / count);
        points.push_back({V, pa * std::pow(Va / V, k)});
    }
    return points;
}

std::vector<Point> joined(std::vector<Point> a, const std::vector<Point>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string joule(double value)
{
    return std::isfinite(value) ? number_text(value) + " J" : number_text(value);
}

// Where figure 1 and figure 2 lie on the page.
constexpr double pv_top = 110, crank_top = 640;

struct State {
    const char* name;
    double V, P;
};

std::array<State, 5> states_of(const PlotData& p)
{
    const EngineData& d = p.data;
    const IdealCycle& c = p.cycle;
    return {{{"1", d.V1, d.P1}, {"2", c.V2, d.P2}, {"3", c.V3, c.P3}, {"4", d.V1, p.P4}, {"5", p.V5, d.P1}}};
}

bool finite(double V, double P)
{
    return std::isfinite(V) && std::isfinite(P);
}

// Heating that ends beyond the full volume (V3 > V1) makes the cut cycle
// cross itself where the return 4-1 meets the heating 2-3: the part 3-4
// beyond it is run the other way round, and its work is negative.
bool crosses_itself(const PlotData& p)
{
    return finite(p.cycle.V3, p.P4) && p.cycle.V3 > p.data.V1;
}

// The legend of figure 1, its entries without their samples.
std::vector<std::string> pv_legend_texts(const PlotData& p)
{
    const IdealCycle& c = p.cycle;
    std::vector<std::string> texts;
    if (crosses_itself(p)) {
        texts.push_back("ciclo tagliato 1-2-3-4-1: Ltag = " + joule(c.Ltag) + ", che si incrocia (V3 > V1):");
        texts.push_back("  la parte percorsa in senso orario, lavoro positivo");
        texts.push_back("  la parte 3-4 percorsa al contrario, lavoro negativo");
    } else {
        texts.push_back("ciclo tagliato 1-2-3-4-1: Ltag = " + joule(c.Ltag));
    }
    texts.push_back("in più nel ciclo teorico 1-2-3-5-1: Lteor − Ltag = " + joule(c.Lteor - c.Ltag));
    texts.push_back("(ciclo teorico: Lteor = " + joule(c.Lteor) + ")");
    texts.push_back("adiabatiche (p·V^1.4 costante) e isobare");
    texts.push_back("pressione ambiente, " + number_text(p.data.P1) + " atm");
    texts.push_back("passi di manovella, compressione: (V, P + 1)");
    texts.push_back("passi di manovella, espansione: (V, P + 1)");
    return texts;
}

double legend_width(const std::vector<std::string>& texts)
{
    double widest = 0;
    for (const std::string& t : texts)
        widest = std::fmax(widest, text_width(t, legend_text_size));
    return std::fmax(458, 40 + widest + 8);
}

// Figure 1's panel, and the box of its legend: in a corner of the panel
// where it covers no state and no crank step.  Where no corner is free,
// the pressure scale is raised until the top of the panel is.
struct PvLayout {
    Panel panel;
    Box legend;
};

PvLayout pv_layout(const PlotData& p)
{
    std::vector<double> volumes = {0}, pressures = {0};
    std::vector<Point> marks;  // value coordinates
    for (const State& s : states_of(p)) {
        volumes.push_back(s.V);
        pressures.push_back(s.P);
        if (finite(s.V, s.P))
            marks.push_back({s.V, s.P});
    }
    for (const SweepRow& r : p.rows) {
        volumes.push_back(r.V);
        pressures.push_back(r.P + 1);
        if (finite(r.V, r.P + 1))
            marks.push_back({r.V, r.P + 1});
    }
    double V_low, V_high, P_low, P_high;
    round_range(volumes, V_low, V_high, 10);
    round_range(pressures, P_low, P_high, 8);
    const std::vector<std::string> texts = pv_legend_texts(p);
    const double width = legend_width(texts), height = legend_height(texts.size()), margin = 10;
    for (int raised = 0;; ++raised) {
        const Panel panel(left, pv_top + 20, panel_width, 420, V_low, V_high, P_low, P_high);
        const double right = panel.right() - margin - width, bottom = panel.bottom() - margin - height;
        const double top = panel.top + margin, middle = panel.left + (panel.width - width) / 2;
        const Point corners[] = {{right, top},  {panel.left + margin, top},    {right, bottom},
                                 {middle, top}, {panel.left + margin, bottom}, {middle, bottom}};
        for (const Point& c : corners) {
            const Box box{c.x, c.y, c.x + width, c.y + height};
            const bool free = std::none_of(marks.begin(), marks.end(),
                                           [&](Point v) { return box.grown(6).contains(panel.at(v.x, v.y)); });
            if (free || raised == 40)
                return {panel, box};
        }
        const double step = round_step_nearest((P_high - P_low) / 8);
        P_high = (std::floor(P_high / step) + 1) * step;
        if (!std::isfinite(P_high))
            return {panel, {corners[0].x, corners[0].y, corners[0].x + width, corners[0].y + height}};
    }
}

Panel pv_panel(const PlotData& p)
{
    return pv_layout(p).panel;
}

// Places labels one after the other, each where it overlaps nothing placed
// before it, nor any obstacle, and stays inside its bounds; among places
// that all overlap something, the one that overlaps least.
class Labels {
public:
    explicit Labels(Box bounds) : bounds_(bounds) {}
    void obstacle(Box box) { taken_.push_back(box); }
    // Points that a label should rather not cover (crank steps, curves),
    // each of that weight.
    void avoid(Point p, int weight) { avoided_.push_back({p, weight}); }

    // Places `text` at the first of `candidates` (baselines) that overlaps
    // nothing, or else at the least bad; returns where.
    Point place(const std::string& text, const TextStyle& style, const std::vector<Point>& candidates)
    {
        Point best = candidates.front();
        long fewest = -1;
        Box best_box{};
        for (const Point& c : candidates) {
            const Box box = text_box(c, text, style).grown(1.5);
            long bad = 0;
            if (box.left < bounds_.left || box.right > bounds_.right || box.top < bounds_.top ||
                box.bottom > bounds_.bottom)
                bad += 1000;
            for (std::size_t n = 0; n < taken_.size() && (fewest < 0 || bad < fewest); ++n)
                bad += taken_[n].overlaps(box) ? 1000 : 0;
            for (std::size_t n = 0; n < avoided_.size() && (fewest < 0 || bad < fewest); ++n)
                bad += box.contains(avoided_[n].first) ? avoided_[n].second : 0;
            if (fewest < 0 || bad < fewest) {
                fewest = bad;
                best = c;
                best_box = box;
            }
            if (bad == 0)
                break;
        }
        taken_.push_back(best_box);
        return best;
    }

private:
    Box bounds_;
    std::vector<Box> taken_;
    std::vector<std::pair<Point, int>> avoided_;
};

// Where a state's label may go, best first: the usual place of each state
// (2 left of 3 when heating ends beyond the end of compression, 4 above 1
// when it is above it), then all round the marker, near and then farther.
std::vector<Point> state_label_places(Point at, int state, const PlotData& p, const TextStyle& style)
{
    const bool usual_order = p.cycle.V3 >= p.cycle.V2, above = p.P4 >= p.data.P1;
    const Point usual[] = {{7, above ? 17.0 : -7.0},
                           {usual_order ? -16.0 : 6.0, -7},
                           {usual_order ? 6.0 : -16.0, -8},
                           {9, above ? 5.0 : 17.0},
                           {4, -9}};
    std::vector<Point> places = {{at.x + usual[state].x, at.y + usual[state].y}};
    const double w = text_width("0", style.size, style.bold), ascent = 0.78 * style.size;
    const double descent = 0.25 * style.size;
    for (const double distance : {11.0, 19.0, 28.0}) {
        for (int n = 0; n < 16; ++n) {
            const double angle = -3.14159265358979 / 4 + n * 3.14159265358979 / 8;  // from the upper right, clockwise
            const double cx = at.x + distance * std::cos(angle) * 1.15, cy = at.y + distance * std::sin(angle);
            places.push_back({cx - w / 2, cy + (ascent - descent) / 2});
        }
    }
    return places;
}

// 1. Pressure against volume: the ideal cycle with its two work areas and
// the crank steps over it.
void pv_diagram(Svg& svg, const PlotData& p)
{
    const EngineData& d = p.data;
    svg.text({left - 55, pv_top}, "1. Diagramma pressione–volume del ciclo ideale", heading);

    const std::array<State, 5> states = states_of(p);
    const PvLayout layout = pv_layout(p);
    const Panel& panel = layout.panel;
    panel.axes(svg, 10, 8);
    svg.text({panel.left + panel.width / 2, panel.bottom() + 38}, "volume V (cm³)", {13, Anchor::middle});
    // The title of the pressures clear of their widest tick label.
    double widest = 0;
    for (const double v : panel.y.ticks(8))
        widest = std::fmax(widest, text_width(number_text(v), 12));
    svg.text({std::fmin(panel.left - 48, panel.left - 7 - widest - 8), panel.top + panel.height / 2},
             "pressione assoluta p (atm)", {13, Anchor::middle, false, "black", -90});

    Plot plot(svg, panel);
    const State& s1 = states[0];
    const State& s2 = states[1];
    const State& s3 = states[2];
    const State& s4 = states[3];
    const State& s5 = states[4];
    const bool crossed = crosses_itself(p);
    if (crossed) {
        // The cut cycle in two lobes, either side of where it crosses
        // itself, X = (V1, P2): 1-2-X run clockwise, X-3-4 the other way.
        svg.raw(
            "<defs><pattern id=\"lavoro-negativo\" width=\"7\" height=\"7\" patternUnits=\"userSpaceOnUse\" "
            "patternTransform=\"rotate(45)\"><rect width=\"7\" height=\"7\" fill=\"#f6d5cf\"/>"
            "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"7\" stroke=\"#c8321e\" stroke-width=\"2.2\"/></pattern></defs>\n");
        const Point X{s1.V, s2.P};
        plot.area(joined(adiabatic(s1.V, s1.P, s2.V), {X}), {"none", 0, cut_fill, 0.45});
        plot.area(joined({X}, adiabatic(s3.V, s3.P, s4.V)), {"none", 0, negative_fill, 0.9});
        plot.area(joined(joined({X}, adiabatic(s3.V, s3.P, s5.V)), {{s1.V, s1.P}}), {"none", 0, tail_fill, 0.5});
    } else {
        // The cut cycle 1-2-3-4-1 and, beyond it, the theoretical cycle's
        // tail 4-5-1 along the same adiabatic through 3.
        plot.area(joined(adiabatic(s1.V, s1.P, s2.V), adiabatic(s3.V, s3.P, s4.V)), {"none", 0, cut_fill, 0.45});
        plot.area(joined(adiabatic(s4.V, s4.P, s5.V), {{s1.V, s1.P}}), {"none", 0, tail_fill, 0.5});
    }
    const Style ambient{"#555555", 1.2, "none", 1, "7 5"};
    plot.curve({{panel.x.low(), d.P1}, {panel.x.high(), d.P1}}, ambient);

    const Style cycle_line{ink, 2};
    plot.curve(adiabatic(s1.V, s1.P, s2.V), cycle_line);   // compression 1-2
    plot.curve({{s2.V, s2.P}, {s3.V, s3.P}}, cycle_line);  // heating 2-3
    plot.curve(adiabatic(s3.V, s3.P, s5.V), cycle_line);   // expansion 3-4-5
    plot.curve({{s4.V, s4.P}, {s1.V, s1.P}}, cycle_line);  // return 4-1 of the cut cycle
    plot.curve({{s5.V, s5.P}, {s1.V, s1.P}}, cycle_line);  // return 5-1 of the theoretical cycle
    const std::vector<Point> curve_points = plot.placed();

    std::vector<Point> compression_steps, expansion_steps;
    for (const SweepRow& r : p.rows)
        (r.compression ? compression_steps : expansion_steps).push_back({r.V, r.P + 1});
    plot.dots(compression_steps, 3.2, {"none", 0, compression_colour});
    plot.squares(expansion_steps, 3.4, {expansion_colour, 1.4, "none"});
    std::string missing;
    std::vector<Point> state_points;
    for (const State& s : states)
        state_points.push_back({s.V, s.P});
    plot.dots(state_points, 4.5, {ink, 1.5, "white"});

    // The labels: clear of each other, of the states, of the legend and of
    // the axes' labels outside the panel, and rather off the crank steps
    // and the curves.
    Labels labels({panel.left, panel.top, panel.right(), panel.bottom()});
    labels.obstacle(layout.legend);
    for (const State& s : states)
        if (finite(s.V, s.P)) {
            const Point at = panel.at(s.V, s.P);
            labels.obstacle(Box{at.x, at.y, at.x, at.y}.grown(6.5));
        }
    for (const Point& v : joined(compression_steps, expansion_steps))
        if (finite(v.x, v.y))
            labels.avoid(panel.at(v.x, v.y), 20);
    for (const Point& point : curve_points)
        labels.avoid(point, 1);
    const TextStyle state_style{15, Anchor::start, true};
    for (int n = 0; n < 5; ++n) {
        const State& s = states[n];
        if (!finite(s.V, s.P)) {
            missing += std::string(missing.empty() ? "" : ", ") + s.name;
            continue;
        }
        const Point at = panel.at(s.V, s.P);
        svg.text(labels.place(s.name, state_style, state_label_places(at, n, p, state_style)), s.name, state_style);
    }
    const TextStyle ambient_style{11.5, Anchor::start, false, "#555555"};
    const double y = panel.y(d.P1);
    std::vector<Point> ambient_places;
    for (const double x : {6.0, 0.25 * panel.width, 0.5 * panel.width, 0.75 * panel.width})
        for (const double dy : {-6.0, 14.0})
            ambient_places.push_back({panel.left + x, y + dy});
    svg.text(labels.place("pressione ambiente", ambient_style, ambient_places), "pressione ambiente", ambient_style);

    // Below the panel, off every mark.
    plot.note_omissions(missing.empty() ? "alcuni valori non finiti sono stati omessi"
                                        : "valori non finiti omessi; stati non disegnati: " + missing,
                        {panel.left, panel.bottom() + 60}, Anchor::start);

    const std::vector<std::string> texts = pv_legend_texts(p);
    std::vector<LegendEntry> entries;
    std::size_t n = 0;
    auto next = [&](std::function<void(Svg&, Point)> sample) { entries.push_back({sample, texts[n++]}); };
    if (crossed) {
        next([](Svg&, Point) {});
        next(swatch(cut_fill, 0.45));
        next(swatch(negative_fill, 0.9));
    } else {
        next(swatch(cut_fill, 0.45));
    }
    next(swatch(tail_fill, 0.5));
    next([](Svg&, Point) {});
    next(stroke_sample(cycle_line));
    next(stroke_sample(ambient));
    next([](Svg& s, Point at) { s.circle({at.x + 12, at.y + 6}, 3.2, {"none", 0, compression_colour}); });
    next([](Svg& s, Point at) { s.rect({at.x + 8.6, at.y + 2.6}, 6.8, 6.8, {expansion_colour, 1.4}); });
    legend(svg, {layout.legend.left, layout.legend.top}, layout.legend.right - layout.legend.left, entries);
}

// Figure 2: a panel per quantity of the crank steps, over the same angles.
struct Series {
    const char* title;
    Quantity SweepRow::*member;
};
constexpr Series series[] = {{"corsa del pistone px (mm)", &SweepRow::psucc},
                             {"pressione relativa del gas P (atm)", &SweepRow::P},
                             {"forza del gas sul pistone Ft (N)", &SweepRow::Ft},
                             {"forza d'attrito sulla parete Fa (N)", &SweepRow::Fattr},
                             {"lavoro d'attrito finora La (J)", &SweepRow::Lattr}};
constexpr int series_count = sizeof series / sizeof series[0];
constexpr double crank_height = 112, crank_gap = 40;
constexpr double crank_first_top = crank_top + 42;
constexpr double crank_bottom = crank_first_top + series_count * (crank_height + crank_gap) - crank_gap;
constexpr Scale crank_angle(0, 360, left, left + panel_width);

// The panel of series `n`; `any` says whether it has a finite value.
Panel crank_panel(const PlotData& p, int n, bool& any)
{
    std::vector<double> values;
    for (const SweepRow& r : p.rows)
        values.push_back(r.*series[n].member);
    double low, high;
    any = round_range(values, low, high, 4);
    return Panel(left, crank_first_top + n * (crank_height + crank_gap), panel_width, crank_height, 0, 360,
                 any ? low : 0, any ? high : 1);
}

// 2. One turn of the crank: a panel per quantity over the same angles.
void crank_turn(Svg& svg, const PlotData& p)
{
    svg.text({left - 55, crank_top},
             "2. Un giro di manovella, a passi di 10° (coeff_attr = " + number_text(p.sweep.coeff_attr) +
                 ", Fseg = " + number_text(p.sweep.Fseg) + " N)",
             heading);
    const int count = series_count;

    // The dead centres, across every panel.
    for (const auto& [degrees, name] : {std::pair{0, "PMI"}, {180, "PMS"}, {360, "PMI"}}) {
        svg.line({crank_angle(degrees), crank_first_top - 22}, {crank_angle(degrees), crank_bottom},
                 {"#777777", 1.2, "none", 1, "3 3"});
        svg.text({crank_angle(degrees), crank_first_top - 26}, std::string(name) + " " + std::to_string(degrees) + "°",
                 {11.5, Anchor::middle, true, "#555555"});
    }

    for (int n = 0; n < count; ++n) {
        const Series& s = series[n];
        std::vector<Point> points;
        for (const SweepRow& r : p.rows)
            points.push_back({r.alfag, r.*s.member});
        bool any;
        const Panel panel = crank_panel(p, n, any);
        svg.text({left, panel.top - 7}, s.title, panel_title);
        const bool last = n == count - 1;
        if (!any) {
            svg.rect({panel.left, panel.top}, panel.width, panel.height, {"black", 1});
            svg.text({panel.left + 8, panel.top + panel.height / 2}, "nessun valore finito", note);
            continue;
        }
        panel.axes(svg, 18, 4, last);
        Plot plot(svg, panel);
        plot.curve(points, {compression_colour, 1.6});
        plot.dots(points, 2.4, {"none", 0, compression_colour});
        plot.note_omissions();
        if (last) {
            svg.text({panel.left + panel.width / 2, panel.bottom() + 36},
                     "angolo di manovella dal punto morto inferiore (gradi)", {13, Anchor::middle});
            svg.text({panel.left, panel.bottom() + 62},
                     "Perdite per attrito in un giro: parete La = " + joule(p.sweep.Lattr) +
                         ", segmenti Lseg = " + joule(p.sweep.Lseg) + ", totale Lp = " + joule(p.sweep.Lp),
                     {13, Anchor::start, true});
        }
    }
}

// What a figure of the cycle against one varied quantity shows: figure 3
// varies the maximum temperature, figure 4 the compression pressure.
struct Varied {
    std::string heading;
    const char* axis;  // the title of the horizontal axis
    const std::vector<CycleRow>& rows;
    Range range;
    double given;              // the value of the report, marked
    std::string given_text;    // that value, said ("T3c = 650 °C")
    std::string given_legend;  // what the mark says
    bool temperatures;         // the varied quantity is the maximum temperature
};

// Work and efficiency of the cycle against the varied quantity: a panel of
// each, with the report's own values marked at the given value.
void cycle_sweep(Svg& svg, const PlotData& p, const Varied& v, double top)
{
    svg.text({left - 55, top}, v.heading, heading);
    struct Curve {
        Quantity CycleRow::*member;
        const char* name;
        const char* colour;
        Quantity IdealCycle::*given;  // the same quantity in the report
    };
    struct Figure {
        const char* title;
        Curve curves[2];
    };
    const Figure figures[] = {
        {"rendimento",
         {{&CycleRow::rendimento, "rendimento (ciclo tagliato)", compression_colour, &IdealCycle::rendimento},
          {&CycleRow::rend_teor, "rend_teor (ciclo teorico)", expansion_colour, &IdealCycle::rend_teor}}},
        {"lavoro netto (J)",
         {{&CycleRow::Ltag, "Ltag (ciclo tagliato)", compression_colour, &IdealCycle::Ltag},
          {&CycleRow::Lteor, "Lteor (ciclo teorico)", expansion_colour, &IdealCycle::Lteor}}},
    };
    const double height = 220, gap = 70;
    for (int n = 0; n < 2; ++n) {
        const Figure& f = figures[n];
        const double panel_top = top + 42 + n * (height + gap);
        svg.text({left, panel_top - 7}, f.title, panel_title);

        std::vector<double> xs, values;
        for (const CycleRow& r : v.rows) {
            xs.push_back(r.x);
            for (const Curve& c : f.curves)
                values.push_back(r.*c.member);
        }
        // The scale reaches the given value if that takes at most twice the
        // room of the range; farther off, its mark stands at the edge.
        double x_low, x_high, low, high;
        bool inside = false;
        if (!v.rows.empty() && round_range(xs, x_low, x_high, 10)) {
            const double span = x_high - x_low;
            inside = v.given >= x_low - span && v.given <= x_high + span;
        }
        if (inside) {
            xs.push_back(v.given);
            for (const Curve& c : f.curves)
                values.push_back(p.cycle.*c.given);
        }
        const bool any = !v.rows.empty() && round_range(xs, x_low, x_high, 10) && round_range(values, low, high, 5);
        if (!any) {
            svg.rect({left, panel_top}, panel_width, height, {"black", 1});
            const std::string why = v.range == Range::made
                                        ? std::string("nessun valore finito")
                                        : std::string("nessuna curva: ") + why_no_range(v.range, v.temperatures);
            svg.text({left + 8, panel_top + height / 2}, why, note);
            continue;
        }
        const Panel panel(left, panel_top, panel_width, height, x_low, x_high, low, high);
        panel.axes(svg, 10, 5);
        svg.text({panel.left + panel.width / 2, panel.bottom() + 36}, v.axis, {13, Anchor::middle});
        Plot plot(svg, panel);
        std::vector<LegendEntry> entries;
        for (const Curve& c : f.curves) {
            std::vector<Point> points;
            for (const CycleRow& r : v.rows)
                points.push_back({r.x, r.*c.member});
            plot.curve(points, {c.colour, 2});
            entries.push_back({stroke_sample({c.colour, 2}), c.name});
        }
        // The report's own values, at the given value; off the scale, at the
        // edge on its side, with the value said beside them.
        if (inside) {
            plot.curve({{v.given, panel.y.low()}, {v.given, panel.y.high()}}, {marked_colour, 1.2, "none", 1, "5 4"});
            for (const Curve& c : f.curves)
                plot.dot({v.given, p.cycle.*c.given}, 4.5, {marked_colour, 1.5, "white"});
        } else {
            const bool below = v.given < x_low;  // an infinity or a NaN: the right edge
            const double edge = below ? panel.left : panel.right();
            for (const Curve& c : f.curves) {
                const double y = p.cycle.*c.given;
                const double clamped = std::isfinite(y) ? std::fmin(std::fmax(y, low), high) : (y < 0 ? low : high);
                svg.circle({edge, panel.y(clamped)}, 4.5, {marked_colour, 1.5, "white"});
            }
            svg.text({below ? panel.left + 10 : panel.right() - 10, panel.top + 18},
                     below ? "← " + v.given_text + ", fuori scala" : v.given_text + ", fuori scala →",
                     {12, below ? Anchor::start : Anchor::end, true, marked_colour});
        }
        entries.push_back({[](Svg& s, Point at) {
                               s.circle({at.x + 12, at.y + 6}, 4.5, {marked_colour, 1.5, "white"});
                           },
                           v.given_legend});
        plot.note_omissions("alcuni valori non finiti sono stati omessi", {panel.right(), panel.bottom() + 36},
                            Anchor::end);
        legend_row(svg, {panel.left + 150, panel_top - 7}, entries);
    }
}

// 3. Work and efficiency of the cycle against the maximum temperature.
void temperature_sweep(Svg& svg, const PlotData& p, double top)
{
    cycle_sweep(svg, p,
                {"3. Lavoro e rendimento al variare di T3c, con T1c = " + number_text(p.T1c) + " °C",
                 "temperatura massima T3c (°C)", p.temperatures, p.temperature_range, p.T3c,
                 "T3c = " + number_text(p.T3c) + " °C", "T3c = " + number_text(p.T3c) + " °C, come nel resoconto",
                 true},
                top);
}

// 4. Work and efficiency of the cycle against the compression pressure.
void pressure_sweep(Svg& svg, const PlotData& p, double top)
{
    cycle_sweep(svg, p,
                {"4. Lavoro e rendimento al variare di P2, con T1c = " + number_text(p.T1c) +
                     " °C e T3c = " + number_text(p.T3c) + " °C",
                 "pressione di fine compressione P2 (atm)", p.pressures, p.pressure_range, p.data.P2,
                 "P2 = " + number_text(p.data.P2) + " atm",
                 "P2 = " + number_text(p.data.P2) + " atm, come nel resoconto", false},
                top);
}

}  // namespace

std::string figures_svg(const PlotData& p)
{
    const double height = 2740;
    Svg svg(page_width, height);
    svg.text({40, 38}, "Ciclo Brayton ideale di un motore monocilindrico", {21, Anchor::start, true});
    svg.text({40, 62},
             "T1c = " + number_text(p.T1c) + " °C, T3c = " + number_text(p.T3c) + " °C; alesaggio " +
                 number_text(p.data.alesaggio) + " mm, cilindrata " + number_text(p.data.V1) + " cm³, compressione a " +
                 number_text(p.data.P2) + " atm",
             {14});
    pv_diagram(svg, p);
    crank_turn(svg, p);
    temperature_sweep(svg, p, 1510);
    pressure_sweep(svg, p, 2130);
    return svg.finish();
}

std::string figures_step(const PlotData& p, int step)
{
    if (step < 1 || step > 36)
        return "";
    const SweepRow& r = p.rows[step - 1];
    const Style ring{ink, 2.2};
    Svg svg;
    svg.raw("<g id=\"passo-segnato\" pointer-events=\"none\">\n");
    // On the p–V diagram: a ring around the step's point, if it is there.
    const Panel pv = pv_panel(p);
    svg.circle(pv.at(r.V, r.P + 1), 8, ring);
    // Across the crank panels: a light band at the angle, a ring on each curve.
    const double x = crank_angle(r.alfag);
    svg.rect({x - 7, crank_first_top - 22}, 14, crank_bottom - crank_first_top + 22, {"none", 0, ink, 0.08});
    for (int n = 0; n < series_count; ++n) {
        bool any;
        const Panel panel = crank_panel(p, n, any);
        if (any)
            svg.circle(panel.at(r.alfag, r.*series[n].member), 5.5, ring);
    }
    svg.raw("</g>\n");
    return svg.take();
}
