#include "figures/figure_pv.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "figures/drawing.h"
#include "figures/labels.h"

using namespace drawing;

namespace {

constexpr double pv_height = 360;
constexpr const char* pv_hatch = "pv-lavoro-negativo";
constexpr double joule_per_atm_cm3 = 0.101325;  // 101325 Pa times 10⁻⁶ m³

struct State {
    const char* name;
    double V, P;
};

std::array<State, 5> states_of(const PlotData& p)
{
    const auto& s = p.states;
    return {{{"1", s[0].V, s[0].P},
             {"2", s[1].V, s[1].P},
             {"3", s[2].V, s[2].P},
             {"4", s[3].V, s[3].P},
             {"5", s[4].V, s[4].P}}};
}

// Heating that ends beyond the full volume (V3 > V1) makes the cut cycle
// cross itself where the return 4-1 meets the heating 2-3: the part 3-4
// beyond it is run the other way round, and its work is negative.
bool crosses_itself(const PlotData& p)
{
    return finite(p.cycle.V3, p.states[3].P) && heating_ends_beyond_V1(p.data, p.cycle);
}

// A heating that ends below the temperature of the compression runs the
// cycle the other way round: its works are negative.
bool runs_backwards(const PlotData& p)
{
    return p.data.T3 < p.cycle.T2;
}

// The reference as the figure shows it, by its states.
std::vector<Point> state_points_of(const PlotData& p)
{
    std::vector<Point> points;
    for (const State& s : states_of(p))
        points.push_back({s.V, s.P});
    return points;
}

Shown pv_shown(const PlotData& p)
{
    return plane_shown(p, state_points_of);
}

const PlotData* pv_reference(const PlotData& p)
{
    return pv_shown(p) == Shown::drawn ? p.reference.get() : nullptr;
}

Panel pv_panel(const PlotData& p, double top)
{
    std::vector<double> volumes = {0}, pressures = {0};
    std::vector<const PlotData*> cycles = {&p};
    if (const PlotData* r = pv_reference(p))
        cycles.push_back(r);
    for (const PlotData* cycle : cycles)
        for (const State& s : states_of(*cycle)) {
            volumes.push_back(s.V);
            pressures.push_back(s.P);
        }
    for (const CrankStep& r : p.sweep.steps) {
        volumes.push_back(r.V);
        pressures.push_back(r.P + 1);
    }
    double V_low, V_high, P_low, P_high;
    round_range(volumes, V_low, V_high, 8);
    round_range(pressures, P_low, P_high, 8);
    return Panel(left, top + 12, panel_width, pv_height, V_low, V_high, P_low, P_high);
}

// Where a state's label goes first: 2 left of 3 when heating ends beyond
// the end of compression, 4 above 1 when it is above it.
Point usual_place(int state, const PlotData& p)
{
    const bool usual_order = p.cycle.V3 >= p.cycle.V2, above = p.states[3].P >= p.data.P1;
    // Where 4 stands above 3 (V3 > V1), 3's name goes below it and 4's above.
    const bool four_over_three = finite(p.cycle.V3, p.states[3].P) && p.states[3].P > p.cycle.P3;
    const Point usual[] = {{8, above ? 19.0 : -8.0},
                           {usual_order ? -19.0 : 7.0, -8},
                           {usual_order ? 7.0 : -19.0, four_over_three ? 9.0 : -9.0},
                           {10, four_over_three ? -6.0
                                : above         ? 6.0
                                                : 19.0},
                           {5, -10}};
    return usual[state];
}

// Which of the paths 1-2, 3-4 and 3-5 of `p` lose nothing: adiabatics.
std::array<bool, 3> ideal_paths(const PlotData& p)
{
    const EngineData& d = p.data;
    return {d.eta_c == 1, d.eta_e == 1 || !expansion_34_expands(p.cycle, d.T3), d.eta_e == 1};
}

constexpr Style pv_ambient_line{soft_ink, 1.2, "none", 1, "7 5"};
constexpr Style pv_ideal_line{soft_ink, 1, "none", 1, "1.5 3"};
constexpr Style pv_cycle_line{ink, 2};

// What the figure's phases share: the panel, the states of both cycles, the
// adiabatics, the areas and their works as drawn, the points on the page.
struct PvDrawing {
    PvDrawing(Svg& svg, const PlotData& p, double top)
        : svg(svg), p(p), panel(pv_panel(p, top)), plot(svg, panel), states(states_of(p)), r(pv_reference(p)),
          rs(r ? states_of(*r) : states), crossed(crosses_itself(p)), backwards(runs_backwards(p)),
          cut_extra(p.cycle.T4 < p.cycle.T5), tail_negative(backwards || p.cycle.Lteor - p.cycle.Ltag < 0),
          ideal(ideal_paths(p))
    {
    }

    Svg& svg;
    const PlotData& p;
    const Panel panel;
    Plot plot;
    const std::array<State, 5> states;
    const PlotData* r;  // the reference, where the figure draws it
    const std::array<State, 5> rs;
    // Run backwards, T4 < T5: the tail 4-5-1 is the cut cycle's, and negative.
    const bool crossed, backwards, cut_extra, tail_negative;
    const std::array<bool, 3> ideal;     // the paths 1-2, 3-4 and 3-5 that lose nothing
    std::vector<Point> a12, a34, a35;    // the three adiabatics
    std::vector<Point> cut, lobe, tail;  // the cut cycle (or its clockwise lobe), its lobe run backwards, the tail
    double cut_work = 0, lobe_work = 0, tail_work = 0;  // J
    std::string negative;                               // the fill of a negative work
    std::vector<Point> compression_steps, expansion_steps, state_points, reference_points;
    std::vector<Point> ideal_ends;  // 2s, 4s and 5s of a real cycle
    std::string missing;            // the states not drawn
};

void pv_axes(PvDrawing& d)
{
    const Panel& panel = d.panel;
    panel.axes(d.svg, 10, 8);
    d.svg.text({panel.left + panel.width / 2, panel.bottom() + 44}, "volume V (cm³)", axis_title);
    // The title of the pressures clear of their widest tick label.
    double widest = 0;
    for (const std::string& l : tick_labels(panel.y.ticks(8)))
        widest = std::fmax(widest, text_width(l, tick_size));
    d.svg.text(
        {std::fmax(13.0, std::fmin(panel.left - 52, panel.left - 7 - widest - 10)), panel.top + panel.height / 2},
        "pressione assoluta p (atm)", {tick_size, Anchor::middle, false, "black", -90});
}

// The areas of both cycles, each with the work it encloses as drawn.
void pv_areas(PvDrawing& d)
{
    const auto& [s1, s2, s3, s4, s5] = d.states;
    // The three adiabatics (for a real cycle, polytropics), each computed
    // once for its area and its line.
    d.a12 = path_between(s1.V, s1.P, s2.V, s2.P, d.ideal[0]);
    d.a34 = path_between(s3.V, s3.P, s4.V, s4.P, d.ideal[1]);
    d.a35 = path_between(s3.V, s3.P, s5.V, s5.P, d.ideal[2]);
    if (d.crossed || d.backwards || d.tail_negative)
        d.svg.raw(negative_pattern(pv_hatch));
    d.negative = negative_fill(pv_hatch);
    if (d.crossed) {
        // The cut cycle in two lobes, either side of where it crosses
        // itself, X = (V1, P2): 1-2-X run clockwise, X-3-4 the other way.
        const Point X{s1.V, s2.P};
        d.cut = joined(d.a12, {X});
        d.lobe = joined({X}, d.a34);
        d.tail = joined(joined({X}, d.a35), {{s1.V, s1.P}});
    } else {
        // The cut cycle 1-2-3-4-1 and, beside it, the theoretical cycle's
        // tail 4-5-1 along the same adiabatic through 3.
        d.cut = joined(d.a12, d.a34);
        // For a real cycle 4 is off the path 3-5: the tail runs back along
        // 3-4 to 3, then along 3-5.
        d.tail = d.ideal[1] && d.ideal[2]
                     ? joined(adiabatic(s4.V, s4.P, s5.V), {{s1.V, s1.P}})
                     : joined(joined(std::vector<Point>(d.a34.rbegin(), d.a34.rend()), d.a35), {{s1.V, s1.P}});
    }
    d.plot.area(d.cut, {"none", 0, d.backwards ? d.negative.c_str() : cut_fill, d.backwards ? 0.9 : 0.45});
    d.plot.area(d.tail, {"none", 0, d.tail_negative ? d.negative.c_str() : tail_fill, d.tail_negative ? 0.9 : 0.5});
    d.cut_work = joule_per_atm_cm3 * enclosed(d.cut);
    d.lobe_work = joule_per_atm_cm3 * enclosed(d.lobe);
    d.tail_work = joule_per_atm_cm3 * enclosed(d.tail);
    d.plot.curve({{d.panel.x.low(), d.p.data.P1}, {d.panel.x.high(), d.p.data.P1}}, pv_ambient_line);
}

// For a real cycle, the ideal adiabatics from 1 and from 3, thin and
// dotted, to the ideal ends 2s, 4s and 5s, marked hollow.
void pv_ideal_ends(PvDrawing& d)
{
    if (d.p.more_states.empty())
        return;
    const auto& [s1, s2, s3, s4, s5] = d.states;
    const auto& ends = d.p.more_states;  // 2s, 4s, 5s first
    d.plot.curve(adiabatic(s1.V, s1.P, ends[0].state.V), pv_ideal_line);
    d.plot.curve(adiabatic(s3.V, s3.P, ends[2].state.V), pv_ideal_line);
    for (int n = 0; n < 3; ++n)
        d.ideal_ends.push_back({ends[static_cast<std::size_t>(n)].state.V, ends[static_cast<std::size_t>(n)].state.P});
}

// Every path of both cycles, stroked whichever way it runs, and the
// reference's outline, its paths as the cycle's.
void pv_paths(PvDrawing& d)
{
    const auto& [s1, s2, s3, s4, s5] = d.states;
    d.plot.curve(d.a12, pv_cycle_line);                         // compression 1-2
    d.plot.curve({{s2.V, s2.P}, {s3.V, s3.P}}, pv_cycle_line);  // heating 2-3
    d.plot.curve(d.a34, pv_cycle_line);                         // expansion 3-4
    d.plot.curve(d.a35, pv_cycle_line);                         // expansion 3-5
    d.plot.curve({{s4.V, s4.P}, {s1.V, s1.P}}, pv_cycle_line);  // return 4-1 of the cut cycle
    d.plot.curve({{s5.V, s5.P}, {s1.V, s1.P}}, pv_cycle_line);  // return 5-1 of the theoretical cycle
    pv_ideal_ends(d);
    if (!d.r)
        return;
    const std::array<State, 5>& rs = d.rs;
    d.svg.mark("riferimento");
    const std::array<bool, 3> ideal = ideal_paths(*d.r);
    d.plot.curve(path_between(rs[0].V, rs[0].P, rs[1].V, rs[1].P, ideal[0], 60), reference_line);
    d.plot.curve({{rs[1].V, rs[1].P}, {rs[2].V, rs[2].P}}, reference_line);
    d.plot.curve(path_between(rs[2].V, rs[2].P, rs[3].V, rs[3].P, ideal[1], 60), reference_line);
    d.plot.curve(path_between(rs[2].V, rs[2].P, rs[4].V, rs[4].P, ideal[2], 60), reference_line);
    d.plot.curve({{rs[3].V, rs[3].P}, {rs[0].V, rs[0].P}}, reference_line);
    d.plot.curve({{rs[4].V, rs[4].P}, {rs[0].V, rs[0].P}}, reference_line);
    d.svg.mark(nullptr);
}

// The crank steps, the lobe run backwards over them, and the states.
void pv_points(PvDrawing& d)
{
    for (const CrankStep& r : d.p.sweep.steps)
        (r.compression ? d.compression_steps : d.expansion_steps).push_back({r.V, r.P + 1});
    d.plot.dots(d.compression_steps, 3.2, {"none", 0, compression_colour});
    d.plot.squares(d.expansion_steps, 3.4, {expansion_colour, 1.4, "none"});
    // The lobe run backwards over the crank steps, which would hide its
    // hatching where they crowd along P2.
    if (d.crossed)
        d.plot.area(d.lobe, {"none", 0, d.negative.c_str(), 0.9});
    for (const State& s : d.states)
        d.state_points.push_back({s.V, s.P});
    d.plot.dots(d.state_points, 4.5, {ink, 1.5, "white"});
    // A real cycle's ideal ends over the crank steps and the states, which
    // crowd 2s along P2 beside 2.
    d.plot.dots(d.ideal_ends, 3, {soft_ink, 1.3, "white"});
    if (d.r) {
        for (const State& s : d.rs)
            d.reference_points.push_back({s.V, s.P});
        d.svg.mark("riferimento");
        d.plot.dots(d.reference_points, 3.5, {reference_colour, 1.5, "white"});
        d.svg.mark(nullptr);
    }
}

// The labels kept clear of each other and of the states, inside the panel,
// and rather off the crank steps and the curves.
Labels pv_labels(const PvDrawing& d)
{
    const Panel& panel = d.panel;
    Labels labels({panel.left, panel.top, panel.right(), panel.bottom()});
    for (const State& s : d.states)
        if (finite(s.V, s.P)) {
            const Point at = panel.at(s.V, s.P);
            labels.obstacle(Box{at.x, at.y, at.x, at.y}.grown(6.5));
        }
    for (const Point& s : joined(d.reference_points, d.ideal_ends))
        if (finite(s.x, s.y)) {
            const Point at = panel.at(s.x, s.y);
            labels.obstacle(Box{at.x, at.y, at.x, at.y}.grown(5.5));
        }
    for (const Point& v : joined(d.compression_steps, d.expansion_steps))
        if (finite(v.x, v.y))
            labels.avoid(panel.at(v.x, v.y), 20);
    if (d.r)
        labels.finer();
    d.plot.keep_off(labels);
    return labels;
}

// The names of the states of both cycles, a reference's where it stands
// apart from the cycle's own; which of its states stand on the cycle's.
std::vector<bool> pv_state_names(PvDrawing& d, Labels& labels)
{
    const Panel& panel = d.panel;
    std::vector<Point> marked;  // the states on the page
    for (const State& s : d.states)
        if (finite(s.V, s.P))
            marked.push_back(panel.at(s.V, s.P));
    std::vector<Point> own_on_page, theirs_on_page;
    for (std::size_t n = 0; n < d.reference_points.size(); ++n) {
        own_on_page.push_back(panel.at(d.state_points[n].x, d.state_points[n].y));
        theirs_on_page.push_back(panel.at(d.reference_points[n].x, d.reference_points[n].y));
    }
    const std::vector<bool> shared = on_own_states(own_on_page, theirs_on_page);
    for (std::size_t n = 0; n < d.reference_points.size(); ++n)
        if (!shared[n] && finite(theirs_on_page[n].x, theirs_on_page[n].y))
            marked.push_back(theirs_on_page[n]);
    // Where 4 stands just above 3, its name first, so that 3's goes beside it.
    const bool four_first = finite(d.p.cycle.V3, d.p.states[3].P) && d.p.states[3].P > d.p.cycle.P3;
    for (const int n : four_first ? std::array{0, 1, 3, 2, 4} : std::array{0, 1, 2, 3, 4}) {
        const State& s = d.states[n];
        if (!finite(s.V, s.P)) {
            d.missing += std::string(d.missing.empty() ? "" : ", ") + s.name;
            continue;
        }
        const Point at = panel.at(s.V, s.P);
        state_name(d.svg, labels, s.name, state_style, at, usual_place(n, d.p), marked);
    }
    // The ideal ends, in grey, beside their marks.
    const TextStyle ideal_style{tick_size, Anchor::start, false, soft_ink};
    const Point ideal_usual[] = {{-24, -6}, {8, -8}, {5, 14}};
    for (std::size_t n = 0; n < d.ideal_ends.size(); ++n) {
        const Point at = panel.at(d.ideal_ends[n].x, d.ideal_ends[n].y);
        if (finite(at.x, at.y))
            state_name(d.svg, labels, d.p.more_states[n].name, ideal_style, at, ideal_usual[n], marked);
    }
    for (int n = 0; d.r && n < 5; ++n) {
        const State& s = d.rs[n];
        const Point at = panel.at(s.V, s.P);
        if (finite(at.x, at.y) && !shared[static_cast<std::size_t>(n)])
            state_name(d.svg, labels, primed(s.name), reference_state_style, at, usual_place(n, *d.r), marked, 20);
    }
    return shared;
}

// The ambient line's name, where it is free of every other line; else the
// legend names it alone.
void pv_ambient_name(PvDrawing& d, Labels& labels)
{
    const TextStyle ambient_style{tick_size, Anchor::start, false, soft_ink};
    const double y = d.panel.y(d.p.data.P1);
    std::vector<Point> ambient_places;
    for (int x = 1; x <= 70; x += 3)
        for (const double dy : {-8.0, 17.0})
            ambient_places.push_back({d.panel.left + x / 100.0 * d.panel.width, y + dy});
    Point ambient_at;
    if (labels.place_if_free("pressione ambiente", ambient_style, ambient_places, ambient_at))
        d.svg.text(ambient_at, "pressione ambiente", ambient_style);
}

// An area's work as drawn, to three digits.
std::string rounded_joule(double work)
{
    return joule(std::strtod(general_text(work, 3).c_str(), nullptr));
}

// The legend's entries: the areas with their works, the reference, the
// lines and the crank steps.
std::vector<LegendEntry> pv_legend(const PvDrawing& d, const std::vector<bool>& shared)
{
    const IdealCycle& c = d.p.cycle;
    std::vector<LegendEntry> entries;
    if (d.crossed) {
        entries.push_back({[](Svg&, Point) {}, "ciclo tagliato 1-2-3-4-1, che si incrocia (V3 > V1): " +
                                                   area_text(d.cut_work + d.lobe_work, "Ltag", c.Ltag) + ", somma di"});
        entries.push_back({swatch(cut_fill, 0.45),
                           "la parte percorsa in senso orario, lavoro positivo: area " + rounded_joule(d.cut_work)});
        entries.push_back({swatch(d.negative, 0.9),
                           "la parte 3-4 percorsa al contrario, lavoro negativo: area " + rounded_joule(d.lobe_work)});
    } else if (d.backwards) {
        entries.push_back({swatch(d.negative, 0.9), "ciclo tagliato 1-2-3-4-1, percorso al contrario: " +
                                                        area_text(d.cut_work, "Ltag", c.Ltag)});
    } else if (!d.ideal_ends.empty()) {
        // A real cycle's loop: the gas's work along its polytropics, not the report's.
        entries.push_back(
            {swatch(cut_fill, 0.45),
             "ciclo tagliato 1-2-3-4-1: area " + rounded_joule(d.cut_work) +
                 ", il lavoro del gas sul pistone lungo le politropiche dei passi di manovella; non è Ltag "
                 "del resoconto, " +
                 joule(c.Ltag) + ", che conta le trasformazioni come Cv·ΔT e toglie il costo delle perdite"});
    } else {
        entries.push_back(
            {swatch(cut_fill, 0.45), "ciclo tagliato 1-2-3-4-1: " + area_text(d.cut_work, "Ltag", c.Ltag)});
    }
    const auto tail = d.tail_negative ? swatch(d.negative, 0.9) : swatch(tail_fill, 0.5);
    if (d.crossed) {
        // The theoretical cycle's part beyond V1 and, with the lobe, what it has more than the cut one.
        entries.push_back({tail, "la parte del ciclo teorico 1-2-3-5-1 oltre V1: area " + rounded_joule(d.tail_work)});
        entries.push_back(
            {[](Svg&, Point) {}, "il ciclo teorico ha in più questa parte e il lobo 3-4: " +
                                     area_text(d.tail_work - d.lobe_work, "Lteor − Ltag", c.Lteor - c.Ltag)});
        entries.push_back({[](Svg&, Point) {}, "(ciclo teorico, le due parti colorate: " +
                                                   area_text(d.cut_work + d.tail_work, "Lteor", c.Lteor) + ")"});
    } else if (!d.ideal_ends.empty() && !d.backwards && !d.cut_extra) {
        entries.push_back({tail, "in più nel ciclo teorico 1-2-3-5-1: area " + rounded_joule(d.tail_work) +
                                     ", lungo le politropiche; non è Lteor − Ltag del resoconto, " +
                                     joule(c.Lteor - c.Ltag)});
        entries.push_back({[](Svg&, Point) {}, "(ciclo teorico: Lteor = " + joule(c.Lteor) + ")"});
    } else {
        entries.push_back({tail, d.cut_extra ? "in più nel ciclo tagliato 1-2-3-4-1, tra 4-1 e 5-1: " +
                                                   area_text(-d.tail_work, "Ltag − Lteor", c.Ltag - c.Lteor)
                                             : "in più nel ciclo teorico 1-2-3-5-1: " +
                                                   area_text(d.tail_work, "Lteor − Ltag", c.Lteor - c.Ltag)});
        entries.push_back({[](Svg&, Point) {}, "(ciclo teorico: Lteor = " + joule(c.Lteor) + ")"});
    }
    if (d.r)
        entries.push_back({stroke_sample(reference_line),
                           "riferimento, tratteggiato, stati 1′-5′" +
                               (shared_said(shared).empty() ? "" : " (" + shared_said(shared) + ")") +
                               ": Ltag = " + joule(d.r->cycle.Ltag) + ", Lteor = " + joule(d.r->cycle.Lteor)});
    if (d.ideal_ends.empty()) {
        entries.push_back({stroke_sample(pv_cycle_line), "adiabatiche (p·V^1.4 costante) e isobare"});
    } else {
        const IdealCycle& c = d.p.cycle;
        entries.push_back({stroke_sample(pv_cycle_line),
                           "ciclo reale: politropiche per gli stati reali (1-2 con n = " + display_number(c.n_c) +
                               ", 3-4 con n = " + display_number(c.n_e) + ", 3-5 con n = " + display_number(c.n_35) +
                               ") e isobare"});
        entries.push_back({stroke_sample(pv_ideal_line),
                           "adiabatiche ideali (p·V^1.4 costante) da 1 e da 3, fino agli stati ideali 2s, 4s e 5s"});
    }
    entries.push_back({stroke_sample(pv_ambient_line), "pressione ambiente, " + display_number(d.p.data.P1) + " atm"});
    entries.push_back({dot_sample(3.2, {"none", 0, compression_colour}),
                       "passi di manovella, compressione: il volume V e la pressione assoluta P + 1 atm"});
    entries.push_back({square_sample(3.4, {expansion_colour, 1.4}),
                       "passi di manovella, espansione: il volume V e la pressione assoluta P + 1 atm"});
    return entries;
}

// Below the legend, what the figure could not show, from `bottom`; returns
// the bottom below it.
double pv_notes(const PvDrawing& d, double bottom)
{
    const IdealCycle& c = d.p.cycle;
    // Why the areas are not the report's works, where they are not.
    // Each area against the report's work it draws: the gap of the two
    // ways of taking an adiabatic, and where it is far larger, why.
    const double cut = d.cut_work + d.lobe_work, more = d.crossed ? d.tail_work - d.lobe_work : d.tail_work;
    const double gaps[] = {std::fabs(cut - c.Ltag) / std::fabs(c.Ltag),
                           std::fabs(more - (c.Lteor - c.Ltag)) / std::fabs(c.Lteor - c.Ltag)};
    const bool differ = gaps[0] > 0.005 || gaps[1] > 0.005, far = gaps[0] > 0.12 || gaps[1] > 0.12;
    Svg& svg = d.svg;
    const TextStyle explained{tick_size, Anchor::start, false, soft_ink};
    if (!d.ideal_ends.empty() && std::isfinite(d.cut_work + d.tail_work))
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin,
                           "Le aree non sono i lavori del resoconto: per il ciclo reale 1-2, 3-4 e 3-5 sono "
                           "politropiche p·V^n costante per gli stati reali, il cui lavoro è m·R·ΔT/(n − 1); il "
                           "resoconto conta Cv·ΔT, come per le adiabatiche, e toglie dal lavoro netto quello che le "
                           "perdite costano (Lc, Le, Le4).",
                           explained);
    else if (differ && std::isfinite(d.cut_work + d.tail_work))
        bottom =
            paragraph(svg, {margin, bottom}, width - 2 * margin,
                      std::string("Le aree non sono i lavori del resoconto: le adiabatiche sono disegnate come "
                                  "p·V^1.4 costante, con k = 1.4, il cui lavoro è R·ΔT/(k − 1); il resoconto le "
                                  "calcola come Cv·ΔT, con il cv della carica (cp/cv vale 1.378), il 5.8 % in "
                                  "più.") +
                          (far ? " Dove lo scarto è molto più grande, il lavoro è la differenza di termini quasi "
                                 "uguali (come L35 e L34), e lo scarto di ognuno pesa di più sulla loro differenza."
                               : ""),
                      explained);
    if (std::isfinite(d.cut_work + d.tail_work))
        bottom =
            paragraph(svg, {margin, bottom}, width - 2 * margin,
                      "Le aree in J prendono 1 atm = 101325 Pa e 1 cm³ = 10⁻⁶ m³: 0.101325 J per atm·cm³.", explained);
    // The model's cylinder has no clearance volume: the steps past V2.
    const bool past_V2 = std::any_of(d.p.sweep.steps.begin(), d.p.sweep.steps.end(), [&](const CrankStep& t) {
        return t.compression && std::isfinite(static_cast<double>(t.V)) && t.V < c.V2;
    });
    if (past_V2)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin,
                           "Il modello non ha volume morto: oltre V2 il pistone prosegue fino a V = 0 alla pressione "
                           "P2, e i passi di manovella stanno a sinistra dello stato 2.",
                           {tick_size, Anchor::start, false, soft_ink});
    if (d.p.reference && !d.r)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin,
                           pv_shown(d.p) == Shown::coincides ? coincide_note : too_far_note(d.p),
                           {tick_size, Anchor::start, false, reference_colour});
    if (d.backwards)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin,
                           "Il riscaldamento 2-3 abbassa la temperatura (T3 < T2): il ciclo è percorso al contrario "
                           "e il suo lavoro è negativo.",
                           note);
    if (d.plot.omitted())
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin, omitted_said(d.missing), note);
    return bottom;
}

}  // namespace

double pv_figure(Svg& svg, const PlotData& p, double top)
{
    PvDrawing d(svg, p, top);
    pv_axes(d);
    pv_areas(d);
    pv_paths(d);
    pv_points(d);
    Labels labels = pv_labels(d);
    const std::vector<bool> shared = pv_state_names(d, labels);
    pv_ambient_name(d, labels);
    // Below the panel, where it covers nothing drawn: the legend, then what
    // the figure could not show.
    const double bottom =
        legend_block(svg, margin, d.panel.bottom() + 62, width - 2 * margin, pv_legend(d, shared)) + 24;
    return pv_notes(d, bottom);
}

void pv_step(Svg& svg, const PlotData& p, double top, int angle)
{
    const CrankStep& r = crank_step_at(p.sweep, angle);
    svg.circle(pv_panel(p, top).at(r.V, r.P + 1), 8, {ink, 2.2});
}

std::string pv_summary(const PlotData& p)
{
    const IdealCycle& c = p.cycle;
    const PlotData* r = pv_reference(p);
    return "Lavoro del ciclo tagliato Ltag = " + joule(c.Ltag) + ", del ciclo teorico Lteor = " + joule(c.Lteor) +
           "; volumi V1 = " + display_number(p.data.V1) + " cm³, V2 = " + display_number(c.V2) +
           " cm³, V3 = " + display_number(c.V3) + " cm³; pressioni P1 = " + display_number(p.data.P1) +
           " atm, P2 = " + display_number(p.data.P2) + " atm." +
           (r ? " Riferimento: Ltag = " + joule(r->cycle.Ltag) + ", Lteor = " + joule(r->cycle.Lteor) +
                    "; V2 = " + display_number(r->cycle.V2) + " cm³, V3 = " + display_number(r->cycle.V3) + " cm³."
              : "");
}
