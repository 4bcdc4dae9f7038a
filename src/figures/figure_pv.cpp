#include "figures/figure_pv.h"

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

}  // namespace

double pv_figure(Svg& svg, const PlotData& p, double top)
{
    const EngineData& d = p.data;
    const IdealCycle& c = p.cycle;
    const std::array<State, 5> states = states_of(p);
    const Panel panel = pv_panel(p, top);
    panel.axes(svg, 10, 8);
    svg.text({panel.left + panel.width / 2, panel.bottom() + 44}, "volume V (cm³)", axis_title);
    // The title of the pressures clear of their widest tick label.
    double widest = 0;
    for (const std::string& l : tick_labels(panel.y.ticks(8)))
        widest = std::fmax(widest, text_width(l, tick_size));
    svg.text({std::fmax(13.0, std::fmin(panel.left - 52, panel.left - 7 - widest - 10)), panel.top + panel.height / 2},
             "pressione assoluta p (atm)", {tick_size, Anchor::middle, false, "black", -90});

    Plot plot(svg, panel);
    const State& s1 = states[0];
    const State& s2 = states[1];
    const State& s3 = states[2];
    const State& s4 = states[3];
    const State& s5 = states[4];
    // The three adiabatics, each computed once for its area and its line.
    const std::vector<Point> a12 = adiabatic(s1.V, s1.P, s2.V), a34 = adiabatic(s3.V, s3.P, s4.V),
                             a35 = adiabatic(s3.V, s3.P, s5.V);
    const bool crossed = crosses_itself(p), backwards = runs_backwards(p);
    const bool tail_negative = c.Lteor - c.Ltag < 0;
    if (crossed || backwards || tail_negative)
        svg.raw(negative_pattern(pv_hatch));
    const std::string negative = negative_fill(pv_hatch);
    // Each area, and the work it encloses as drawn (J).
    std::vector<Point> cut, lobe, tail;  // the cut cycle (or its clockwise lobe), its lobe run backwards, the tail
    if (crossed) {
        // The cut cycle in two lobes, either side of where it crosses
        // itself, X = (V1, P2): 1-2-X run clockwise, X-3-4 the other way.
        const Point X{s1.V, s2.P};
        cut = joined(a12, {X});
        lobe = joined({X}, a34);
        tail = joined(joined({X}, a35), {{s1.V, s1.P}});
    } else {
        // The cut cycle 1-2-3-4-1 and, beside it, the theoretical cycle's
        // tail 4-5-1 along the same adiabatic through 3.
        cut = joined(a12, a34);
        tail = joined(adiabatic(s4.V, s4.P, s5.V), {{s1.V, s1.P}});
    }
    plot.area(cut, {"none", 0, backwards ? negative.c_str() : cut_fill, backwards ? 0.9 : 0.45});
    plot.area(tail, {"none", 0, tail_negative ? negative.c_str() : tail_fill, tail_negative ? 0.9 : 0.5});
    const double cut_work = joule_per_atm_cm3 * enclosed(cut), lobe_work = joule_per_atm_cm3 * enclosed(lobe),
                 tail_work = joule_per_atm_cm3 * enclosed(tail);
    const Style ambient{soft_ink, 1.2, "none", 1, "7 5"};
    plot.curve({{panel.x.low(), d.P1}, {panel.x.high(), d.P1}}, ambient);

    // Every path of both cycles, stroked whichever way it runs.
    const Style cycle_line{ink, 2};
    plot.curve(a12, cycle_line);                           // compression 1-2
    plot.curve({{s2.V, s2.P}, {s3.V, s3.P}}, cycle_line);  // heating 2-3
    plot.curve(a34, cycle_line);                           // expansion 3-4
    plot.curve(a35, cycle_line);                           // expansion 3-5
    plot.curve({{s4.V, s4.P}, {s1.V, s1.P}}, cycle_line);  // return 4-1 of the cut cycle
    plot.curve({{s5.V, s5.P}, {s1.V, s1.P}}, cycle_line);  // return 5-1 of the theoretical cycle
    // The reference's outline, its paths as the cycle's.
    const PlotData* r = pv_reference(p);
    const std::array<State, 5> rs = r ? states_of(*r) : states;
    if (r) {
        svg.mark("riferimento");
        plot.curve(adiabatic(rs[0].V, rs[0].P, rs[1].V, 60), reference_line);
        plot.curve({{rs[1].V, rs[1].P}, {rs[2].V, rs[2].P}}, reference_line);
        plot.curve(adiabatic(rs[2].V, rs[2].P, rs[3].V, 60), reference_line);
        plot.curve(adiabatic(rs[2].V, rs[2].P, rs[4].V, 60), reference_line);
        plot.curve({{rs[3].V, rs[3].P}, {rs[0].V, rs[0].P}}, reference_line);
        plot.curve({{rs[4].V, rs[4].P}, {rs[0].V, rs[0].P}}, reference_line);
        svg.mark(nullptr);
    }

    std::vector<Point> compression_steps, expansion_steps;
    for (const CrankStep& r : p.sweep.steps)
        (r.compression ? compression_steps : expansion_steps).push_back({r.V, r.P + 1});
    plot.dots(compression_steps, 3.2, {"none", 0, compression_colour});
    plot.squares(expansion_steps, 3.4, {expansion_colour, 1.4, "none"});
    // The lobe run backwards over the crank steps, which would hide its
    // hatching where they crowd along P2.
    if (crossed)
        plot.area(lobe, {"none", 0, negative.c_str(), 0.9});
    std::vector<Point> state_points;
    for (const State& s : states)
        state_points.push_back({s.V, s.P});
    plot.dots(state_points, 4.5, {ink, 1.5, "white"});
    std::vector<Point> reference_points;
    if (r) {
        for (const State& s : rs)
            reference_points.push_back({s.V, s.P});
        svg.mark("riferimento");
        plot.dots(reference_points, 3.5, {reference_colour, 1.5, "white"});
        svg.mark(nullptr);
    }

    // The labels: clear of each other and of the states, inside the panel,
    // and rather off the crank steps and the curves.
    Labels labels({panel.left, panel.top, panel.right(), panel.bottom()});
    for (const State& s : states)
        if (finite(s.V, s.P)) {
            const Point at = panel.at(s.V, s.P);
            labels.obstacle(Box{at.x, at.y, at.x, at.y}.grown(6.5));
        }
    for (const Point& s : reference_points)
        if (finite(s.x, s.y)) {
            const Point at = panel.at(s.x, s.y);
            labels.obstacle(Box{at.x, at.y, at.x, at.y}.grown(5.5));
        }
    for (const Point& v : joined(compression_steps, expansion_steps))
        if (finite(v.x, v.y))
            labels.avoid(panel.at(v.x, v.y), 20);
    if (r)
        labels.finer();
    plot.keep_off(labels);
    std::string missing;
    std::vector<Point> marked;  // the states on the page
    for (const State& s : states)
        if (finite(s.V, s.P))
            marked.push_back(panel.at(s.V, s.P));
    std::vector<Point> own_on_page, theirs_on_page;
    for (std::size_t n = 0; n < reference_points.size(); ++n) {
        own_on_page.push_back(panel.at(state_points[n].x, state_points[n].y));
        theirs_on_page.push_back(panel.at(reference_points[n].x, reference_points[n].y));
    }
    const std::vector<bool> shared = on_own_states(own_on_page, theirs_on_page);
    for (std::size_t n = 0; n < reference_points.size(); ++n)
        if (!shared[n] && finite(theirs_on_page[n].x, theirs_on_page[n].y))
            marked.push_back(theirs_on_page[n]);
    // Where 4 stands just above 3, its name first, so that 3's goes beside it.
    const bool four_first = finite(c.V3, p.states[3].P) && p.states[3].P > c.P3;
    for (const int n : four_first ? std::array{0, 1, 3, 2, 4} : std::array{0, 1, 2, 3, 4}) {
        const State& s = states[n];
        if (!finite(s.V, s.P)) {
            missing += std::string(missing.empty() ? "" : ", ") + s.name;
            continue;
        }
        const Point at = panel.at(s.V, s.P);
        state_name(svg, labels, s.name, state_style, at, usual_place(n, p), marked, HUGE_VAL, r != nullptr);
    }
    for (int n = 0; r && n < 5; ++n) {
        const State& s = rs[n];
        const Point at = panel.at(s.V, s.P);
        if (finite(at.x, at.y) && !shared[static_cast<std::size_t>(n)])
            state_name(svg, labels, primed(s.name), reference_state_style, at, usual_place(n, *r), marked, 20, true);
    }
    // The ambient line's name, where it is free of every other line; else
    // the legend names it alone.
    const TextStyle ambient_style{tick_size, Anchor::start, false, soft_ink};
    const double y = panel.y(d.P1);
    std::vector<Point> ambient_places;
    for (int x = 1; x <= 70; x += 3)
        for (const double dy : {-8.0, 17.0})
            ambient_places.push_back({panel.left + x / 100.0 * panel.width, y + dy});
    Point ambient_at;
    if (labels.place_if_free("pressione ambiente", ambient_style, ambient_places, ambient_at))
        svg.text(ambient_at, "pressione ambiente", ambient_style);

    // Below the panel, where it covers nothing drawn: the legend, then what
    // the figure could not show.
    std::vector<LegendEntry> entries;
    if (crossed) {
        entries.push_back({[](Svg&, Point) {}, "ciclo tagliato 1-2-3-4-1, che si incrocia (V3 > V1): " +
                                                   area_text(cut_work + lobe_work, "Ltag", c.Ltag) + ", somma di"});
        entries.push_back({swatch(cut_fill, 0.45), "la parte percorsa in senso orario, lavoro positivo: area " +
                                                       joule(std::strtod(general_text(cut_work, 3).c_str(), nullptr))});
        entries.push_back({swatch(negative, 0.9), "la parte 3-4 percorsa al contrario, lavoro negativo: area " +
                                                      joule(std::strtod(general_text(lobe_work, 3).c_str(), nullptr))});
    } else if (backwards) {
        entries.push_back({swatch(negative, 0.9),
                           "ciclo tagliato 1-2-3-4-1, percorso al contrario: " + area_text(cut_work, "Ltag", c.Ltag)});
    } else {
        entries.push_back({swatch(cut_fill, 0.45), "ciclo tagliato 1-2-3-4-1: " + area_text(cut_work, "Ltag", c.Ltag)});
    }
    entries.push_back(
        {tail_negative ? swatch(negative, 0.9) : swatch(tail_fill, 0.5),
         "in più nel ciclo teorico 1-2-3-5-1: " + area_text(tail_work, "Lteor − Ltag", c.Lteor - c.Ltag)});
    entries.push_back({[](Svg&, Point) {}, "(ciclo teorico: Lteor = " + joule(c.Lteor) + ")"});
    if (r)
        entries.push_back({stroke_sample(reference_line),
                           "riferimento, tratteggiato, stati 1′-5′" +
                               (shared_said(shared).empty() ? "" : " (" + shared_said(shared) + ")") +
                               ": Ltag = " + joule(r->cycle.Ltag) + ", Lteor = " + joule(r->cycle.Lteor)});
    entries.push_back({stroke_sample(cycle_line), "adiabatiche (p·V^1.4 costante) e isobare"});
    entries.push_back({stroke_sample(ambient), "pressione ambiente, " + display_number(d.P1) + " atm"});
    entries.push_back({dot_sample(3.2, {"none", 0, compression_colour}),
                       "passi di manovella, compressione: il volume V e la pressione assoluta P + 1 atm"});
    entries.push_back({square_sample(3.4, {expansion_colour, 1.4}),
                       "passi di manovella, espansione: il volume V e la pressione assoluta P + 1 atm"});
    double bottom = legend_block(svg, margin, panel.bottom() + 62, width - 2 * margin, entries) + 24;
    // Why the areas are not the report's works, where they are not.
    const bool differ = std::fabs(cut_work + lobe_work - c.Ltag) > 0.005 * std::fabs(c.Ltag) ||
                        std::fabs(tail_work - (c.Lteor - c.Ltag)) > 0.005 * std::fabs(c.Lteor - c.Ltag);
    if (differ && std::isfinite(cut_work + tail_work))
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin,
                           "Le aree non sono i lavori del resoconto: le adiabatiche sono disegnate come p·V^1.4 "
                           "costante, con k = 1.4, il cui lavoro è R·ΔT/(k − 1); il resoconto le calcola come Cv·ΔT, "
                           "con il cv della carica (cp/cv vale 1.378), il 5.8 % in più.",
                           {tick_size, Anchor::start, false, soft_ink});
    if (p.reference && !r)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin,
                           pv_shown(p) == Shown::coincides ? coincide_note : too_far_note(p),
                           {tick_size, Anchor::start, false, reference_colour});
    if (backwards)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin,
                           "Il riscaldamento 2-3 abbassa la temperatura (T3 < T2): il ciclo è percorso al contrario "
                           "e il suo lavoro è negativo.",
                           note);
    if (plot.omitted())
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin,
                           missing.empty() ? "Alcuni valori non finiti sono stati omessi."
                                           : "Valori non finiti omessi; stati non disegnati: " + missing + ".",
                           note);
    return bottom;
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
