#include "figures/figure_ts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "documents/inputs.h"
#include "figures/drawing.h"
#include "figures/labels.h"

using namespace drawing;

namespace {

constexpr double ts_height = 380;
constexpr const char* ts_hatch = "ts-lavoro-negativo";

// The points of one path, in value coordinates (S, T).
std::vector<Point> path(const PlotData& p, const char* name)
{
    std::vector<Point> points;
    for (const EntropyPoint& e : p.entropy)
        if (std::strcmp(e.tratto, name) == 0)
            points.push_back({e.S, e.T});
    return points;
}

std::vector<Point> reversed(std::vector<Point> points)
{
    return {points.rbegin(), points.rend()};
}

std::vector<Point> part(const std::vector<Point>& points, std::size_t from, std::size_t to)
{
    return {points.begin() + static_cast<std::ptrdiff_t>(std::min(from, points.size())),
            points.begin() + static_cast<std::ptrdiff_t>(std::min(to, points.size()))};
}

// Where the return 4-1 crosses the heating 2-3, when it starts above it (T4
// > T3, the heating ended beyond V1): the crossing, and the segments of each
// path that hold it; false if they do not cross.
bool crossing(const std::vector<Point>& heating, const std::vector<Point>& back, Point& at, std::size_t& on_heating,
              std::size_t& on_back)
{
    for (std::size_t a = 0; a + 1 < heating.size(); ++a)
        for (std::size_t b = 0; b + 1 < back.size(); ++b) {
            const Point p = heating[a], r{heating[a + 1].x - p.x, heating[a + 1].y - p.y};
            const Point q = back[b], s{back[b + 1].x - q.x, back[b + 1].y - q.y};
            const double cross = r.x * s.y - r.y * s.x;
            if (cross == 0)
                continue;
            const double t = ((q.x - p.x) * s.y - (q.y - p.y) * s.x) / cross;
            const double u = ((q.x - p.x) * r.y - (q.y - p.y) * r.x) / cross;
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1) {
                at = {p.x + t * r.x, p.y + t * r.y};
                on_heating = a;
                on_back = b;
                return true;
            }
        }
    return false;
}

// The reference as the figure shows it, by its points.
std::vector<Point> entropy_points_of(const PlotData& p)
{
    std::vector<Point> points;
    for (const EntropyPoint& e : p.entropy)
        points.push_back({e.S, e.T});
    return points;
}

Shown ts_shown(const PlotData& p)
{
    return plane_shown(p, entropy_points_of);
}

const PlotData* ts_reference(const PlotData& p)
{
    return ts_shown(p) == Shown::drawn ? p.reference.get() : nullptr;
}

// A cycle's six paths and its five states, in value coordinates.
struct Paths {
    std::vector<Point> p12, p23, p34, p41, p35, p51;
    std::array<Point, 5> states() const { return {p12.front(), p12.back(), p23.back(), p34.back(), p35.back()}; }
};

Paths paths_of(const PlotData& p)
{
    return {path(p, "1-2"), path(p, "2-3"), path(p, "3-4"), path(p, "4-1"), path(p, "3-5"), path(p, "5-1")};
}

constexpr Style isobar_line{soft_ink, 1.2, "none", 1, "7 5"};
constexpr Style ts_cycle_line{ink, 2};
constexpr Style ts_real_line{ink, 2, "none", 1, "6 3"};          // an irreversible change: no path of states
constexpr Style ts_ideal_line{soft_ink, 1, "none", 1, "1.5 3"};  // the ideal adiabatics of a real cycle
constexpr const char* recovered_fill = "#7fbf7f";

// The panel: the entropies and temperatures of both cycles, with room
// beyond the states of largest and smallest entropy for their names;
// whether any was finite.
Panel ts_panel(const PlotData& p, const PlotData* r, double top, bool& any)
{
    std::vector<double> entropies = {0}, temperatures = {0};
    for (const PlotData* cycle : {&p, r})
        for (const EntropyPoint& e : cycle ? cycle->entropy : std::vector<EntropyPoint>{}) {
            entropies.push_back(e.S);
            temperatures.push_back(e.T);
        }
    double S_min = 0, S_max = 0;
    for (const double S : entropies)
        if (std::isfinite(S)) {
            S_min = std::fmin(S_min, S);
            S_max = std::fmax(S_max, S);
        }
    entropies.push_back(S_max + 0.08 * (S_max - S_min));
    entropies.push_back(S_min - 0.08 * (S_max - S_min));
    double S_low, S_high, T_low, T_high;
    any = round_range(entropies, S_low, S_high, 6) && round_range(temperatures, T_low, T_high, 6);
    return Panel(left, top + 12, panel_width, ts_height, any ? S_low : 0, any ? S_high : 1, any ? T_low : 0,
                 any ? T_high : 1);
}

// What the figure's phases share: the panel, the paths of both cycles,
// the areas and their works as drawn, the isobars, the states on the page.
struct TsDrawing {
    TsDrawing(Svg& svg, const PlotData& p, double top)
        : svg(svg), p(p), r(ts_reference(p)), panel(ts_panel(p, r, top, any)), plot(svg, panel), own(paths_of(p)),
          rp(r ? paths_of(*r) : Paths{}), backwards(p.data.T3 < p.cycle.T2), cut_extra(p.cycle.T4 < p.cycle.T5),
          tail_negative(backwards || p.cycle.Lteor - p.cycle.Ltag < 0), real(is_real(p.data.engine()))
    {
    }

    Svg& svg;
    const PlotData& p;
    const PlotData* r;  // the reference, where the figure draws it
    bool any = false;   // any value finite
    const Panel panel;
    Plot plot;
    const Paths own, rp;
    // The loops run clockwise when the heating raises the temperature; the
    // other way round their works are negative.  Where the cycle runs
    // backwards, T4 < T5: the strip between 4-1 and 5-1 is the cut cycle's,
    // not the theoretical one's.
    const bool backwards, cut_extra, tail_negative;
    // A real cycle: its compression and expansions are no paths of states,
    // and its loops are no works; the figure shades the heats instead.
    const bool real;
    double given_back_cut = 0, given_back_theoretical = 0;  // the areas under 4-1 and under 5-1, J
    bool crossed = false;                                   // the return 4-1 crosses the heating 2-3, at X
    std::string negative;                                   // the fill of a negative work
    double base = 0;                                        // the bottom of the area of the heat
    std::vector<Point> heat;
    double cut_work = 0, lobe_work = 0, strip_work = 0;
    std::vector<Point> P1_line, P2_line;  // the isobars inside the panel
    std::vector<Point> states, reference_states;
    std::vector<Point> ideal_ends, regenerator;  // 2s, 4s, 5s and x, y of a real cycle
    std::string missing;                         // the states not drawn
    double recovered = 0;                        // the area under 2-x, J
    std::vector<Point> source;                   // the area under y-5, whose heat it is
};

void ts_axes(TsDrawing& d)
{
    const Panel& panel = d.panel;
    panel.axes(d.svg, 6, 6);
    d.svg.text({panel.left + panel.width / 2, panel.bottom() + 44}, "entropia della carica S (J/K), da S1 = 0",
               axis_title);
    double widest = 0;
    for (const std::string& l : tick_labels(panel.y.ticks(6)))
        widest = std::fmax(widest, text_width(l, tick_size));
    d.svg.text(
        {std::fmax(13.0, std::fmin(panel.left - 52, panel.left - 7 - widest - 10)), panel.top + panel.height / 2},
        "temperatura T (K)", {tick_size, Anchor::middle, false, "black", -90});
}

constexpr Style given_back_cut_area{cut_fill, 1.6, cut_fill, 0.22};
constexpr Style given_back_theoretical_area{tail_fill, 2.2, tail_fill, 0.14, "6 4"};

// A real cycle's heats given back: the area under the return 4-1 (the cut
// cycle's), shaded, and the area under 5-1 (the theoretical one's),
// outlined, each down to 0 K.
void ts_heats_given_back(TsDrawing& d)
{
    const Paths& q = d.own;
    auto under = [&](const std::vector<Point>& path) {
        return joined(joined({{path.front().x, d.base}}, path), {{path.back().x, d.base}});
    };
    const std::vector<Point> cut = under(q.p41), theoretical = under(q.p51);
    d.plot.area(theoretical, given_back_theoretical_area);
    d.plot.area(cut, given_back_cut_area);
    d.given_back_cut = d.base == 0 ? -enclosed(cut) : NAN;
    d.given_back_theoretical = d.base == 0 ? -enclosed(theoretical) : NAN;
}

// The heat supplied under 2-3, the net work of the cut cycle inside
// 1-2-3-4-1 (or its two lobes), and the strip between 4-1 and 5-1 that one
// of the cycles has in more.  Where the heating ends beyond V1 (T4 > T3),
// the return 4-1 crosses the heating 2-3 at X: the cut cycle is 1-2-X-1,
// run clockwise, and X-3-4-X, run the other way.
void ts_areas(TsDrawing& d)
{
    const Paths& q = d.own;
    Point X;
    std::size_t on_heating = 0, on_back = 0;
    d.crossed = d.p.cycle.T4 > d.p.data.T3 && crossing(q.p23, q.p41, X, on_heating, on_back);
    if (d.backwards || d.tail_negative || d.crossed)
        d.svg.raw(negative_pattern(ts_hatch));
    d.negative = negative_fill(ts_hatch);
    // The heat supplied: the area under 2-3, down to 0 K.
    d.base = std::fmax(0.0, d.panel.y.low());
    d.heat = joined(joined({{q.p23.front().x, d.base}}, q.p23), {{q.p23.back().x, d.base}});
    d.plot.area(d.heat, {"none", 0, heat_fill, 0.55});
    // The heat the regenerator recovers, once, under 2-x.
    const std::vector<Point> x = path(d.p, "x");
    if (!x.empty()) {
        std::vector<Point> under = {{q.p23.front().x, d.base}};
        for (const Point& at : q.p23)
            if (at.y <= x.front().y)
                under.push_back(at);
        under.push_back(x.front());
        under.push_back({x.front().x, d.base});
        d.plot.area(under, {"none", 0, recovered_fill, 0.6});
        d.recovered = d.base == 0 ? enclosed(under) : NAN;
    }
    // Its source, the same area under y-5, outlined.
    const std::vector<Point> y = path(d.p, "y");
    if (!y.empty()) {
        std::vector<Point> source = {{y.front().x, d.base}, y.front()};
        for (const Point& at : reversed(q.p51))
            if (at.y > y.front().y)
                source.push_back(at);
        source.push_back({q.p51.front().x, d.base});
        source.push_back(source.front());
        d.source = source;
    }
    if (d.real) {
        ts_heats_given_back(d);
        return;
    }
    std::vector<Point> cut, lobe, strip;
    if (d.crossed) {
        cut =
            joined(joined(q.p12, part(q.p23, 1, on_heating + 1)), joined({X}, part(q.p41, on_back + 1, q.p41.size())));
        lobe =
            joined(joined({X}, part(q.p23, on_heating + 1, q.p23.size())), joined(q.p34, part(q.p41, 1, on_back + 1)));
        strip = joined(joined(joined({X}, part(q.p23, on_heating + 1, q.p23.size())), joined(q.p35, q.p51)),
                       reversed(part(q.p41, on_back + 1, q.p41.size())));
    } else {
        cut = joined(joined(q.p12, q.p23), joined(q.p34, q.p41));
        strip = joined(joined({q.p34.back()}, q.p51), reversed(q.p41));
    }
    d.plot.area(cut, {"none", 0, d.backwards ? d.negative.c_str() : cut_fill_on_white});
    if (d.crossed)
        d.plot.area(lobe, {"none", 0, d.negative.c_str()});
    d.plot.area(strip, {"none", 0, d.tail_negative ? d.negative.c_str() : tail_fill_on_white});
    d.cut_work = enclosed(cut);
    d.lobe_work = d.crossed ? enclosed(lobe) : 0;
    d.strip_work = enclosed(strip);
}

// The isobars P1 and P2 across the panel, S = Cp ln(T/T1) and Cp ln(T/T2),
// only the part inside it.
void ts_isobars(TsDrawing& d)
{
    const Panel& panel = d.panel;
    std::vector<Point> P1_line, P2_line;
    for (int n = 0; n <= 80; ++n) {
        const double T = panel.y.low() + (panel.y.high() - panel.y.low()) * n / 80;
        if (T <= 0)
            continue;
        P1_line.push_back({d.p.data.Cp * std::log(T / d.p.data.T1), T});
        P2_line.push_back({d.p.data.Cp * std::log(T / d.p.cycle.T2s), T});
    }
    auto inside = [&](const std::vector<Point>& line) {
        std::vector<Point> kept;
        for (const Point& q : line)
            if (q.x >= panel.x.low() && q.x <= panel.x.high())
                kept.push_back(q);
        return kept;
    };
    d.P1_line = inside(P1_line);
    d.P2_line = inside(P2_line);
    d.plot.curve(d.P1_line, isobar_line);
    d.plot.curve(d.P2_line, isobar_line);
}

// For a real cycle: the ideal adiabatics 1-2s, 3-4s and 3-5s, thin and
// dotted, their ends marked hollow; the regenerator's states x and y.
void ts_ideal_ends(TsDrawing& d)
{
    for (const char* name : {"1-2s", "3-4s", "3-5s"}) {
        const std::vector<Point> ideal = path(d.p, name);
        if (ideal.size() != 2)
            return;
        d.plot.curve(ideal, ts_ideal_line);
        d.ideal_ends.push_back(ideal.back());
    }
    d.plot.dots(d.ideal_ends, 3.5, {soft_ink, 1.3, "none"});
    for (const char* name : {"x", "y"})
        for (const Point& at : path(d.p, name))
            d.regenerator.push_back(at);
    d.plot.dots(d.regenerator, 3.5, {ink, 1.3, recovered_fill});
}

// The paths of the cycle, the reference's outline over them, and the states.
void ts_paths(TsDrawing& d)
{
    const Paths& q = d.own;
    const bool real = is_real(d.p.data.engine());
    // The compression and the expansions (the first, third and fifth) dashed for a real cycle.
    const std::vector<Point>* paths[] = {&q.p12, &q.p23, &q.p34, &q.p41, &q.p35, &q.p51};
    for (std::size_t n = 0; n < std::size(paths); ++n)
        d.plot.curve(*paths[n], real && n % 2 == 0 ? ts_real_line : ts_cycle_line);
    ts_ideal_ends(d);
    if (!d.source.empty())
        d.plot.curve(d.source, {recovered_fill, 2, "none", 1, "4 3"});
    if (d.r) {
        d.svg.mark("riferimento");
        for (const std::vector<Point>* path : {&d.rp.p12, &d.rp.p23, &d.rp.p34, &d.rp.p41, &d.rp.p35, &d.rp.p51})
            d.plot.curve(*path, reference_line);
        d.svg.mark(nullptr);
    }
    d.states = {q.p12.front(), q.p12.back(), q.p23.back(), q.p34.back(), q.p35.back()};
    d.plot.dots(d.states, 4.5, {ink, 1.5, "white"});
    if (d.r) {
        for (const Point& s : d.rp.states())
            d.reference_states.push_back(s);
        d.svg.mark("riferimento");
        d.plot.dots(d.reference_states, 3.5, {reference_colour, 1.5, "white"});
        d.svg.mark(nullptr);
    }
}

Labels ts_labels(const TsDrawing& d)
{
    const Panel& panel = d.panel;
    Labels labels({panel.left, panel.top, panel.right(), panel.bottom()});
    for (const Point& s : d.states)
        if (finite(s.x, s.y)) {
            const Point at = panel.at(s.x, s.y);
            labels.obstacle(Box{at.x, at.y, at.x, at.y}.grown(6.5));
        }
    for (const Point& s : joined(joined(d.reference_states, d.ideal_ends), d.regenerator))
        if (finite(s.x, s.y)) {
            const Point at = panel.at(s.x, s.y);
            labels.obstacle(Box{at.x, at.y, at.x, at.y}.grown(5.5));
        }
    if (d.r)
        labels.finer();
    d.plot.keep_off(labels);
    return labels;
}

// The names of the states of both cycles, a reference's where it stands
// apart from the cycle's own; which of its states stand on the cycle's.
std::vector<bool> ts_state_names(TsDrawing& d, Labels& labels)
{
    const Panel& panel = d.panel;
    const char* names[] = {"1", "2", "3", "4", "5"};
    const Point usual[] = {{-19, 17}, {-19, -6}, {8, -8}, {9, 6}, {9, 12}};
    std::vector<Point> marked;  // the states on the page
    std::vector<Point> own_on_page, theirs_on_page;
    for (std::size_t n = 0; n < d.reference_states.size(); ++n) {
        own_on_page.push_back(panel.at(d.states[n].x, d.states[n].y));
        theirs_on_page.push_back(panel.at(d.reference_states[n].x, d.reference_states[n].y));
    }
    const std::vector<bool> shared = on_own_states(own_on_page, theirs_on_page);
    for (const Point& s : d.states)
        if (finite(s.x, s.y))
            marked.push_back(panel.at(s.x, s.y));
    for (std::size_t n = 0; n < d.reference_states.size(); ++n)
        if (!shared[n] && finite(theirs_on_page[n].x, theirs_on_page[n].y))
            marked.push_back(theirs_on_page[n]);
    for (int n = 0; n < 5; ++n) {
        const Point at = panel.at(d.states[n].x, d.states[n].y);
        if (!finite(at.x, at.y)) {
            d.missing += std::string(d.missing.empty() ? "" : ", ") + names[n];
            continue;
        }
        state_name(d.svg, labels, names[n], state_style, at, usual[n], marked);
    }
    for (std::size_t n = 0; n < d.reference_states.size(); ++n) {
        const Point at = panel.at(d.reference_states[n].x, d.reference_states[n].y);
        if (finite(at.x, at.y) && !shared[n])
            state_name(d.svg, labels, primed(names[n]), reference_state_style, at, usual[n], marked, 20);
    }
    const TextStyle ideal_style{tick_size, Anchor::start, false, soft_ink};
    const char* more[] = {"2s", "4s", "5s", "x", "y"};
    const Point more_usual[] = {{-24, -6}, {-24, 6}, {-24, 12}, {-16, -6}, {8, 14}};
    const std::vector<Point> extra = joined(d.ideal_ends, d.regenerator);
    for (std::size_t n = 0; n < extra.size(); ++n) {
        const Point at = panel.at(extra[n].x, extra[n].y);
        if (finite(at.x, at.y))
            state_name(d.svg, labels, more[n], n < 3 ? ideal_style : state_style, at, more_usual[n], marked);
    }
    return shared;
}

// The isobars' names, near their upper ends inside the panel.
void ts_isobar_names(TsDrawing& d, Labels& labels)
{
    const TextStyle isobar_style{tick_size, Anchor::start, false, soft_ink};
    for (const auto& [line, name] : {std::pair{&d.P1_line, "P1 = " + display_number(d.p.data.P1) + " atm"},
                                     {&d.P2_line, "P2 = " + display_number(d.p.data.P2) + " atm"}}) {
        std::vector<Point> places;
        for (std::size_t n = line->size(); n-- > 0;) {
            const Point at = d.panel.at((*line)[n].x, (*line)[n].y);
            if (n % 4 == 0 && finite(at.x, at.y))
                for (const Point off : {Point{6, -7}, Point{-6 - text_width(name, tick_size), -7}, Point{6, 18}})
                    places.push_back({at.x + off.x, at.y + off.y});
        }
        Point at;
        if (labels.place_if_free(name, isobar_style, places, at))
            d.svg.text(at, name, isobar_style);
    }
}

// The width of a dashed path on the plane, the entropy it generates.
double width_of(const std::vector<Point>& path)
{
    return path.size() == 2 ? path.back().x - path.front().x : NAN;
}

// A real cycle's heats given back, the net works their difference, and the
// entropy each irreversible change generates, the width of its dashed line.
void ts_real_legend(const TsDrawing& d, std::vector<LegendEntry>& entries)
{
    const IdealCycle& c = d.p.cycle;
    entries.push_back(
        {area_sample(given_back_cut_area), "calore ceduto dal ciclo tagliato, l'area sotto il ritorno 4-1: " +
                                               area_text(d.given_back_cut, "Q23 − Ltag", c.Q23 - c.Ltag)});
    entries.push_back({area_sample(given_back_theoretical_area),
                       "calore ceduto dal ciclo teorico, l'area sotto il ritorno 5-1: " +
                           area_text(d.given_back_theoretical, "Q23 − Lteor", c.Q23 - c.Lteor)});
    entries.push_back({[](Svg&, Point) {},
                       "lavoro netto, la differenza tra il calore fornito e quello ceduto: Ltag = " + joule(c.Ltag) +
                           ", Lteor = " + joule(c.Lteor)});
    const double drawn34 = width_of(d.own.p34);
    const bool differ = std::fabs(drawn34 - c.Sgen34) > 0.005 * std::fabs(static_cast<double>(c.Sgen34));
    entries.push_back(
        {stroke_sample(ts_real_line),
         "compressione ed espansioni reali 1-2, 3-4, 3-5: irreversibili, non sono una successione di "
         "stati e sotto di esse non c'è un calore; il tratteggio unisce i loro estremi, larghi "
         "l'entropia che generano: Sgen12 = " +
             display_number(c.Sgen12) + " J/K, Sgen34 = " + display_number(c.Sgen34) + " J/K" +
             (differ ? " (disegnata larga " + display_number(drawn34) + " J/K, sull'isocora disegnata, sotto)" : "") +
             ", Sgen35 = " + display_number(c.Sgen35) + " J/K"});
}

std::vector<LegendEntry> ts_legend(const TsDrawing& d, const std::vector<bool>& shared)
{
    const IdealCycle& c = d.p.cycle;
    const bool real = d.real;
    const auto rounded = [](double work) { return joule(std::strtod(general_text(work, 3).c_str(), nullptr)); };
    std::vector<LegendEntry> entries = {
        {swatch(heat_fill, 0.55), "calore fornito, tutta l'area sotto 2-3, fino a 0 K: " +
                                      area_text(d.base == 0 ? enclosed(d.heat) : NAN, "Q23", c.Q23)}};
    if (real) {
        ts_real_legend(d, entries);
    } else if (d.crossed) {
        entries.push_back({[](Svg&, Point) {}, "ciclo tagliato 1-2-3-4-1, che si incrocia (V3 > V1): " +
                                                   area_text(d.cut_work + d.lobe_work, "Ltag", c.Ltag) + ", somma di"});
        entries.push_back({swatch(cut_fill, 0.45),
                           "la parte percorsa in senso orario, lavoro positivo: area " + rounded(d.cut_work)});
        entries.push_back({swatch(d.negative, 0.9),
                           "la parte sopra 2-3, fino a 3-4, percorsa al contrario, lavoro "
                           "negativo: area " +
                               rounded(d.lobe_work)});
    } else {
        entries.push_back({d.backwards ? swatch(d.negative, 0.9) : swatch(cut_fill, 0.45),
                           std::string(d.backwards ? "ciclo tagliato 1-2-3-4-1, percorso al contrario: "
                                                   : "ciclo tagliato 1-2-3-4-1: ") +
                               area_text(d.cut_work, "Ltag", c.Ltag)});
    }
    if (!real) {
        entries.push_back({d.tail_negative ? swatch(d.negative, 0.9) : swatch(tail_fill, 0.5),
                           d.cut_extra ? "in più nel ciclo tagliato 1-2-3-4-1, tra 4-1 e 5-1: " +
                                             area_text(-d.strip_work, "Ltag − Lteor", c.Ltag - c.Lteor)
                                       : "in più nel ciclo teorico 1-2-3-5-1: " +
                                             area_text(d.strip_work, "Lteor − Ltag", c.Lteor - c.Ltag)});
        entries.push_back({[](Svg&, Point) {}, "(ciclo teorico: Lteor = " + joule(c.Lteor) + ")"});
    }
    if (d.r)
        entries.push_back({stroke_sample(reference_line),
                           "riferimento, tratteggiato, stati 1′-5′" +
                               (shared_said(shared).empty() ? "" : " (" + shared_said(shared) + ")") +
                               ", con S = 0 nel suo stato 1′: Q23 = " + joule(d.r->cycle.Q23) +
                               ", Ltag = " + joule(d.r->cycle.Ltag) + ", Lteor = " + joule(d.r->cycle.Lteor)});
    if (!real) {
        entries.push_back(
            {stroke_sample(ts_cycle_line), "adiabatiche 1-2, 3-4, 3-5 (senza calore: verticali) e ritorni"});
    } else {
        entries.push_back({stroke_sample(ts_ideal_line),
                           "adiabatiche ideali 1-2s, 3-4s, 3-5s (senza calore: verticali), stati 2s, 4s, 5s"});
    }
    if (!d.regenerator.empty())
        entries.push_back({swatch(recovered_fill, 0.6),
                           "calore recuperato dal rigeneratore, l'area sotto 2-x: " +
                               area_text(d.recovered, "Q_rig", d.p.cycle.Q_rig) +
                               "; lo stesso calore lo cede lo scarico da 5 a y, l'area contornata sotto y-5"});
    entries.push_back({stroke_sample(isobar_line),
                       std::string("isobare P1 e P2: S = Cp·ln(T/T1) e Cp·ln(T/T2") + (real ? "s)" : ")")});
    return entries;
}

// Below the legend, from `bottom`: the isochore as drawn, and what the
// figure could not show; returns the bottom below it.
double ts_notes(const TsDrawing& d, double bottom)
{
    const EngineData& e = d.p.data;
    const IdealCycle& c = d.p.cycle;
    Svg& svg = d.svg;
    // The heat capacity that the drawn return 4-1 stands for, beside the charge's Cv.
    const double drawn_Cv = c.T4s != e.T1 ? static_cast<double>(d.own.p34.front().x) / std::log(c.T4s / e.T1) : NAN;
    const bool differ = d.real ? std::fabs(d.given_back_cut - (c.Q23 - c.Ltag)) > 0.005 * std::fabs(c.Q23 - c.Ltag)
                               : std::fabs(d.cut_work + d.lobe_work - c.Ltag) > 0.005 * std::fabs(c.Ltag);
    if (d.real)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin,
                           "Le trasformazioni reali 1-2, 3-4 e 3-5 non sono successioni di stati: sotto di esse non "
                           "c'è un calore, e l'area racchiusa dal ciclo non è il suo lavoro. La figura ombreggia "
                           "invece i calori, sotto le trasformazioni che sono successioni di stati (2-3, 4-1, 5-1): "
                           "il lavoro netto di ciascun ciclo è il calore fornito meno quello ceduto.",
                           {tick_size, Anchor::start, false, soft_ink});
    bottom = paragraph(svg, {margin, bottom}, width - 2 * margin,
                       std::string("Il ritorno 4-1 a volume costante è disegnato come S proporzionale a ln(T/T1), ") +
                           (d.ideal_ends.empty() ? "da S4 = S3 a S1 = 0" : "da S4s = S3 a S1 = 0, con 4 su di essa") +
                           ": l'isocora di una capacità termica di " + display_number(drawn_Cv) +
                           " J/K invece del Cv della carica, " + display_number(e.Cv) +
                           " J/K, con cui non tornerebbe in 1, perché Cp/Cv della carica è 1.378 e le adiabatiche "
                           "hanno k = 1.4." +
                           (!differ ? ""
                            : d.real ? " Per questo l'area sotto 4-1 non è Q23 − Ltag, e la larghezza della 3-4 non è "
                                       "Sgen34."
                                     : " Per questo l'area del ciclo tagliato non è Ltag."),
                       {tick_size, Anchor::start, false, soft_ink});
    if (d.p.reference && !d.r)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin,
                           ts_shown(d.p) == Shown::coincides ? coincide_note : too_far_note(d.p),
                           {tick_size, Anchor::start, false, reference_colour});
    if (d.backwards)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin,
                           "Il riscaldamento 2-3 abbassa la temperatura (T3 < T2): i cicli sono percorsi al "
                           "contrario e i loro lavori sono negativi.",
                           note);
    if (d.plot.omitted() || !d.any)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin, omitted_said(d.missing), note);
    return bottom;
}

}  // namespace

double ts_figure(Svg& svg, const PlotData& p, double top)
{
    TsDrawing d(svg, p, top);
    ts_axes(d);
    ts_areas(d);
    ts_isobars(d);
    ts_paths(d);
    Labels labels = ts_labels(d);
    const std::vector<bool> shared = ts_state_names(d, labels);
    ts_isobar_names(d, labels);
    const double bottom =
        legend_block(svg, margin, d.panel.bottom() + 62, width - 2 * margin, ts_legend(d, shared)) + 24;
    return ts_notes(d, bottom);
}

std::string ts_summary(const PlotData& p)
{
    const IdealCycle& c = p.cycle;
    double S_3 = 0;
    for (const EntropyPoint& e : p.entropy)
        if (std::strcmp(e.tratto, "3-4") == 0) {
            S_3 = e.S;
            break;
        }
    std::string entropies = "S1 = S2 = 0, S3 = S4 = S5 = " + display_number(S_3) + " J/K";
    if (is_real(p.data.engine())) {
        const auto end_of = [&](const char* name) {
            double S = NAN;
            for (const EntropyPoint& e : p.entropy)
                if (std::strcmp(e.tratto, name) == 0)
                    S = e.S;
            return display_number(S);
        };
        entropies = "S1 = S2s = 0, S2 = " + end_of("1-2") + " J/K, S3 = S4s = S5s = " + display_number(S_3) +
                    " J/K, S4 = " + end_of("3-4") + " J/K, S5 = " + end_of("3-5") + " J/K";
    }
    return "Temperatura ed entropia degli stati: " + entropies + "; T1 = " + display_number(p.data.T1) +
           " K, T2 = " + display_number(c.T2) + " K, T3 = " + display_number(p.data.T3) +
           " K, T4 = " + display_number(c.T4) + " K, T5 = " + display_number(c.T5) +
           " K; calore fornito Q23 = " + joule(c.Q23) + ", Ltag = " + joule(c.Ltag) + ", Lteor = " + joule(c.Lteor) +
           "." +
           (ts_reference(p) ? " Riferimento: T2 = " + display_number(p.reference->cycle.T2) +
                                  " K, T4 = " + display_number(p.reference->cycle.T4) +
                                  " K, T5 = " + display_number(p.reference->cycle.T5) + " K."
                            : "");
}
