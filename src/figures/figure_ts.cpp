#include "figures/figure_ts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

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

}  // namespace

double ts_figure(Svg& svg, const PlotData& p, double top)
{
    const EngineData& d = p.data;
    const IdealCycle& c = p.cycle;
    std::vector<double> entropies = {0}, temperatures = {0};
    const PlotData* r = ts_reference(p);
    for (const PlotData* cycle : {&p, r})
        for (const EntropyPoint& e : cycle ? cycle->entropy : std::vector<EntropyPoint>{}) {
            entropies.push_back(e.S);
            temperatures.push_back(e.T);
        }
    // Room beyond the states of largest and smallest entropy for their names.
    double S_min = 0, S_max = 0;
    for (const double S : entropies)
        if (std::isfinite(S)) {
            S_min = std::fmin(S_min, S);
            S_max = std::fmax(S_max, S);
        }
    entropies.push_back(S_max + 0.08 * (S_max - S_min));
    entropies.push_back(S_min - 0.08 * (S_max - S_min));
    double S_low, S_high, T_low, T_high;
    const bool any = round_range(entropies, S_low, S_high, 6) && round_range(temperatures, T_low, T_high, 6);
    const Panel panel(left, top + 12, panel_width, ts_height, any ? S_low : 0, any ? S_high : 1, any ? T_low : 0,
                      any ? T_high : 1);
    panel.axes(svg, 6, 6);
    svg.text({panel.left + panel.width / 2, panel.bottom() + 44}, "entropia della carica S (J/K), da S1 = 0",
             axis_title);
    double widest = 0;
    for (const std::string& l : tick_labels(panel.y.ticks(6)))
        widest = std::fmax(widest, text_width(l, tick_size));
    svg.text({std::fmax(13.0, std::fmin(panel.left - 52, panel.left - 7 - widest - 10)), panel.top + panel.height / 2},
             "temperatura T (K)", {tick_size, Anchor::middle, false, "black", -90});

    const std::vector<Point> p12 = path(p, "1-2"), p23 = path(p, "2-3"), p34 = path(p, "3-4"), p41 = path(p, "4-1"),
                             p35 = path(p, "3-5"), p51 = path(p, "5-1");
    // The loops run clockwise when the heating raises the temperature;
    // the other way round their works are negative.  Where the heating ends
    // beyond V1 (T4 > T3), the return 4-1 crosses the heating 2-3 at X: the
    // cut cycle is 1-2-X-1, run clockwise, and X-3-4-X, run the other way.
    // Where the cycle runs backwards, T4 < T5: the strip between 4-1 and 5-1
    // is the cut cycle's, not the theoretical one's.
    const bool backwards = d.T3 < c.T2, cut_extra = c.T4 < c.T5;
    Point X;
    std::size_t on_heating = 0, on_back = 0;
    const bool crossed = c.T4 > d.T3 && crossing(p23, p41, X, on_heating, on_back);
    const bool tail_negative = backwards || c.Lteor - c.Ltag < 0;
    if (backwards || tail_negative || crossed)
        svg.raw(negative_pattern(ts_hatch));
    const std::string negative = negative_fill(ts_hatch);
    Plot plot(svg, panel);
    // The heat supplied: the area under 2-3, down to 0 K.
    const double base = std::fmax(0.0, panel.y.low());
    const std::vector<Point> heat = joined(joined({{p23.front().x, base}}, p23), {{p23.back().x, base}});
    plot.area(heat, {"none", 0, heat_fill, 0.55});
    // The net work of the cut cycle inside 1-2-3-4-1 (or its two lobes), and
    // the strip between 4-1 and 5-1 that one of the cycles has in more.
    std::vector<Point> cut, lobe, strip;
    if (crossed) {
        cut = joined(joined(p12, part(p23, 1, on_heating + 1)), joined({X}, part(p41, on_back + 1, p41.size())));
        lobe = joined(joined({X}, part(p23, on_heating + 1, p23.size())), joined(p34, part(p41, 1, on_back + 1)));
        strip = joined(joined(joined({X}, part(p23, on_heating + 1, p23.size())), joined(p35, p51)),
                       reversed(part(p41, on_back + 1, p41.size())));
    } else {
        cut = joined(joined(p12, p23), joined(p34, p41));
        strip = joined(joined({p34.back()}, p51), reversed(p41));
    }
    plot.area(cut, {"none", 0, backwards ? negative.c_str() : cut_fill_on_white});
    if (crossed)
        plot.area(lobe, {"none", 0, negative.c_str()});
    plot.area(strip, {"none", 0, tail_negative ? negative.c_str() : tail_fill_on_white});
    const double cut_work = enclosed(cut), lobe_work = crossed ? enclosed(lobe) : 0, strip_work = enclosed(strip);

    // The isobars P1 and P2 across the panel: S = Cp ln(T/T1) and Cp ln(T/T2).
    const Style isobar{soft_ink, 1.2, "none", 1, "7 5"};
    std::vector<Point> P1_line, P2_line;
    for (int n = 0; n <= 80; ++n) {
        const double T = panel.y.low() + (panel.y.high() - panel.y.low()) * n / 80;
        if (T <= 0)
            continue;
        P1_line.push_back({d.Cp * std::log(T / d.T1), T});
        P2_line.push_back({d.Cp * std::log(T / c.T2), T});
    }
    // Only the part inside the panel.
    auto inside = [&](const std::vector<Point>& line) {
        std::vector<Point> kept;
        for (const Point& q : line)
            if (q.x >= panel.x.low() && q.x <= panel.x.high())
                kept.push_back(q);
        return kept;
    };
    plot.curve(inside(P1_line), isobar);
    plot.curve(inside(P2_line), isobar);

    const Style cycle_line{ink, 2};
    for (const std::vector<Point>* q : {&p12, &p23, &p34, &p41, &p35, &p51})
        plot.curve(*q, cycle_line);
    // The reference's outline over the cycle's.
    const Paths rp = r ? paths_of(*r) : Paths{};
    if (r) {
        svg.mark("riferimento");
        for (const std::vector<Point>* q : {&rp.p12, &rp.p23, &rp.p34, &rp.p41, &rp.p35, &rp.p51})
            plot.curve(*q, reference_line);
        svg.mark(nullptr);
    }
    const Point states[] = {p12.front(), p12.back(), p23.back(), p34.back(), p35.back()};
    plot.dots({std::begin(states), std::end(states)}, 4.5, {ink, 1.5, "white"});
    std::vector<Point> reference_states;
    if (r) {
        for (const Point& s : rp.states())
            reference_states.push_back(s);
        svg.mark("riferimento");
        plot.dots(reference_states, 3.5, {reference_colour, 1.5, "white"});
        svg.mark(nullptr);
    }

    Labels labels({panel.left, panel.top, panel.right(), panel.bottom()});
    for (const Point& s : states)
        if (finite(s.x, s.y)) {
            const Point at = panel.at(s.x, s.y);
            labels.obstacle(Box{at.x, at.y, at.x, at.y}.grown(6.5));
        }
    for (const Point& s : reference_states)
        if (finite(s.x, s.y)) {
            const Point at = panel.at(s.x, s.y);
            labels.obstacle(Box{at.x, at.y, at.x, at.y}.grown(5.5));
        }
    if (r)
        labels.finer();
    plot.keep_off(labels);
    const char* names[] = {"1", "2", "3", "4", "5"};
    const Point usual[] = {{-19, 17}, {-19, -6}, {8, -8}, {9, 6}, {9, 12}};
    std::string missing;
    std::vector<Point> marked;  // the states on the page
    std::vector<Point> own_on_page, theirs_on_page;
    for (std::size_t n = 0; n < reference_states.size(); ++n) {
        own_on_page.push_back(panel.at(states[n].x, states[n].y));
        theirs_on_page.push_back(panel.at(reference_states[n].x, reference_states[n].y));
    }
    const std::vector<bool> shared = on_own_states(own_on_page, theirs_on_page);
    for (const Point& s : states)
        if (finite(s.x, s.y))
            marked.push_back(panel.at(s.x, s.y));
    for (std::size_t n = 0; n < reference_states.size(); ++n)
        if (!shared[n] && finite(theirs_on_page[n].x, theirs_on_page[n].y))
            marked.push_back(theirs_on_page[n]);
    for (int n = 0; n < 5; ++n) {
        const Point at = panel.at(states[n].x, states[n].y);
        if (!finite(at.x, at.y)) {
            missing += std::string(missing.empty() ? "" : ", ") + names[n];
            continue;
        }
        state_name(svg, labels, names[n], state_style, at, usual[n], marked, HUGE_VAL, r != nullptr);
    }
    for (std::size_t n = 0; n < reference_states.size(); ++n) {
        const Point at = panel.at(reference_states[n].x, reference_states[n].y);
        if (finite(at.x, at.y) && !shared[n])
            state_name(svg, labels, primed(names[n]), reference_state_style, at, usual[n], marked, 20, true);
    }
    // The isobars' names, near their upper ends inside the panel.
    const TextStyle isobar_style{tick_size, Anchor::start, false, soft_ink};
    for (const auto& [line, name] : {std::pair{inside(P1_line), "P1 = " + display_number(d.P1) + " atm"},
                                     {inside(P2_line), "P2 = " + display_number(d.P2) + " atm"}}) {
        std::vector<Point> places;
        for (std::size_t n = line.size(); n-- > 0;) {
            const Point at = panel.at(line[n].x, line[n].y);
            if (n % 4 == 0 && finite(at.x, at.y))
                for (const Point d : {Point{6, -7}, Point{-6 - text_width(name, tick_size), -7}, Point{6, 18}})
                    places.push_back({at.x + d.x, at.y + d.y});
        }
        Point at;
        if (labels.place_if_free(name, isobar_style, places, at))
            svg.text(at, name, isobar_style);
    }

    const auto rounded = [](double work) { return joule(std::strtod(general_text(work, 3).c_str(), nullptr)); };
    std::vector<LegendEntry> entries = {
        {swatch(heat_fill, 0.55), "calore fornito, tutta l'area sotto 2-3, fino a 0 K: " +
                                      area_text(base == 0 ? enclosed(heat) : NAN, "Q23", c.Q23)}};
    if (crossed) {
        entries.push_back({[](Svg&, Point) {}, "ciclo tagliato 1-2-3-4-1, che si incrocia (V3 > V1): " +
                                                   area_text(cut_work + lobe_work, "Ltag", c.Ltag) + ", somma di"});
        entries.push_back(
            {swatch(cut_fill, 0.45), "la parte percorsa in senso orario, lavoro positivo: area " + rounded(cut_work)});
        entries.push_back({swatch(negative, 0.9),
                           "la parte sopra 2-3, fino a 3-4, percorsa al contrario, lavoro "
                           "negativo: area " +
                               rounded(lobe_work)});
    } else {
        entries.push_back({backwards ? swatch(negative, 0.9) : swatch(cut_fill, 0.45),
                           std::string(backwards ? "ciclo tagliato 1-2-3-4-1, percorso al contrario: "
                                                 : "ciclo tagliato 1-2-3-4-1: ") +
                               area_text(cut_work, "Ltag", c.Ltag)});
    }
    entries.push_back(
        {tail_negative ? swatch(negative, 0.9) : swatch(tail_fill, 0.5),
         cut_extra ? "in più nel ciclo tagliato 1-2-3-4-1, tra 4-1 e 5-1: " +
                         area_text(-strip_work, "Ltag − Lteor", c.Ltag - c.Lteor)
                   : "in più nel ciclo teorico 1-2-3-5-1: " + area_text(strip_work, "Lteor − Ltag", c.Lteor - c.Ltag)});
    entries.push_back({[](Svg&, Point) {}, "(ciclo teorico: Lteor = " + joule(c.Lteor) + ")"});
    if (r)
        entries.push_back({stroke_sample(reference_line),
                           "riferimento, tratteggiato, stati 1′-5′" +
                               (shared_said(shared).empty() ? "" : " (" + shared_said(shared) + ")") +
                               ", con S = 0 nel suo stato 1′: Q23 = " + joule(r->cycle.Q23) +
                               ", Ltag = " + joule(r->cycle.Ltag) + ", Lteor = " + joule(r->cycle.Lteor)});
    entries.push_back({stroke_sample(cycle_line), "adiabatiche 1-2, 3-4, 3-5 (senza calore: verticali) e ritorni"});
    entries.push_back({stroke_sample(isobar), "isobare P1 e P2: S = Cp·ln(T/T1) e Cp·ln(T/T2)"});
    double bottom = legend_block(svg, margin, panel.bottom() + 62, width - 2 * margin, entries) + 24;
    // The heat capacity that the drawn return 4-1 stands for, beside the charge's Cv.
    const double drawn_Cv = c.T4 != d.T1 ? static_cast<double>(p34.front().x) / std::log(c.T4 / d.T1) : NAN;
    const bool differ = std::fabs(cut_work + lobe_work - c.Ltag) > 0.005 * std::fabs(c.Ltag);
    bottom = paragraph(svg, {margin, bottom}, width - 2 * margin,
                       "Il ritorno 4-1 a volume costante è disegnato come S proporzionale a ln(T/T1), da S4 = S3 a "
                       "S1 = 0: l'isocora di una capacità termica di " +
                           display_number(drawn_Cv) + " J/K invece del Cv della carica, " + display_number(d.Cv) +
                           " J/K, con cui non tornerebbe in 1, perché Cp/Cv della carica è 1.378 e le adiabatiche "
                           "hanno k = 1.4." +
                           (differ ? " Per questo l'area del ciclo tagliato non è Ltag." : ""),
                       {tick_size, Anchor::start, false, soft_ink});
    if (p.reference && !r)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin,
                           ts_shown(p) == Shown::coincides ? coincide_note : too_far_note(p),
                           {tick_size, Anchor::start, false, reference_colour});
    if (backwards)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin,
                           "Il riscaldamento 2-3 abbassa la temperatura (T3 < T2): i cicli sono percorsi al "
                           "contrario e i loro lavori sono negativi.",
                           note);
    if (plot.omitted() || !any)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin,
                           missing.empty() ? "Alcuni valori non finiti sono stati omessi."
                                           : "Valori non finiti omessi; stati non disegnati: " + missing + ".",
                           note);
    return bottom;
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
    return "Temperatura ed entropia degli stati: S1 = S2 = 0, S3 = S4 = S5 = " + display_number(S_3) +
           " J/K; T1 = " + display_number(p.data.T1) + " K, T2 = " + display_number(c.T2) +
           " K, T3 = " + display_number(p.data.T3) + " K, T4 = " + display_number(c.T4) +
           " K, T5 = " + display_number(c.T5) + " K; calore fornito Q23 = " + joule(c.Q23) +
           ", Ltag = " + joule(c.Ltag) + ", Lteor = " + joule(c.Lteor) + "." +
           (ts_reference(p) ? " Riferimento: T2 = " + display_number(p.reference->cycle.T2) +
                                  " K, T4 = " + display_number(p.reference->cycle.T4) +
                                  " K, T5 = " + display_number(p.reference->cycle.T5) + " K."
                            : "");
}
