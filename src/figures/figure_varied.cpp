#include "figures/figure_varied.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <vector>

#include "documents/comparison.h"
#include "documents/quantities.h"
#include "figures/drawing.h"
#include "figures/labels.h"

using namespace drawing;

namespace {

constexpr double varied_height = 190;

// What the figure varies, and the values of the report it marks.
struct Varied {
    const char* axis;  // the title of the horizontal axis
    const std::vector<CycleRow>& rows;
    Range range;
    double given;            // the value of the report, marked
    std::string given_text;  // that value, said ("T3c = 650 °C")
    bool temperatures;       // the varied quantity is the maximum temperature
};

struct Curve {
    Quantity CycleRow::*member;
    const char* colour;
    Quantity IdealCycle::*given;  // the same quantity in the report
};

struct PanelKind {
    const char* title;
    Curve curves[2];
    bool efficiency;
};

constexpr PanelKind panels[] = {
    {"rendimento",
     {{&CycleRow::rendimento, compression_colour, &IdealCycle::rendimento},
      {&CycleRow::rend_teor, expansion_colour, &IdealCycle::rend_teor}},
     true},
    {"lavoro netto (J)",
     {{&CycleRow::Ltag, compression_colour, &IdealCycle::Ltag},
      {&CycleRow::Lteor, expansion_colour, &IdealCycle::Lteor}},
     false},
};

void best_mark(Svg& svg, Point at, const char* colour)
{
    Path diamond;
    const double r = 6.5;
    diamond.segment({at.x - r, at.y}, {at.x, at.y - r});
    diamond.segment({at.x, at.y - r}, {at.x + r, at.y});
    diamond.segment({at.x + r, at.y}, {at.x, at.y + r});
    diamond.segment({at.x, at.y + r}, {at.x - r, at.y});
    svg.path(diamond, {colour, 2.4});
}

// Where along the varied quantity the heating ends beyond V1 (V3 > V1, so
// that the cut cycle's 3-4 compresses): the bound, and whether the range
// lies below it (else above).
struct Beyond {
    double bound;
    bool below;
    std::string said;
};

Beyond beyond_full_volume(const PlotData& p, bool temperatures)
{
    if (temperatures) {
        const double bound = T3c_beyond_V1(p.data);
        return {bound, false, "T3c > P2·T1 − 273 = " + display_number(bound) + " °C"};
    }
    const double bound = P2_beyond_V1(p.data);
    return {bound, true, "P2 < T3/T1 = " + best_pressure_text(bound)};
}

// Where the reference stands on the figure's curves: its value of the
// varied quantity, and whether the curves pass through its cycle (only the
// varied quantity, or what the cycle does not depend on, differs), and
// whether that is the given cycle's own point.
struct OnCurves {
    const PlotData* r = nullptr;
    double x = 0;
    bool on = false, same = false;
};

OnCurves on_curves(const PlotData& p, const Varied& v)
{
    OnCurves o;
    o.r = p.reference.get();
    if (!o.r)
        return o;
    const IdealCycle& c = o.r->cycle;
    o.x = v.temperatures ? static_cast<double>(o.r->T3c) : static_cast<double>(o.r->data.P2);
    const CycleRow at = varied_cycle(p, v.temperatures, o.x);
    o.on = same_values({at.Ltag, at.rendimento, at.Lteor, at.rend_teor}, {c.Ltag, c.rendimento, c.Lteor, c.rend_teor});
    o.same = o.on && o.x == v.given &&
             same_values({c.Ltag, c.rendimento, c.Lteor, c.rend_teor},
                         {p.cycle.Ltag, p.cycle.rendimento, p.cycle.Lteor, p.cycle.rend_teor});
    return o;
}

// The reference's mark: a ring round its point.
constexpr Style reference_ring{reference_colour, 2.2, "none"};

// The net work of each cycle, as the work panel's curves draw it.
constexpr Quantity CycleRow::*works[2] = {&CycleRow::Ltag, &CycleRow::Lteor};

// Over the maximum temperature, where each cycle gives no work (a real
// cycle at the lowest ones): the temperature up to which it gives none,
// where its work crosses zero, or not a number where it always gives some.
std::array<double, 2> no_work_up_to(const Varied& v)
{
    std::array<double, 2> up_to = {NAN, NAN};
    for (std::size_t n = 0; v.temperatures && n + 1 < v.rows.size(); ++n)
        for (int k = 0; k < 2; ++k) {
            const double w0 = v.rows[n].*works[k], w1 = v.rows[n + 1].*works[k];
            const double x0 = v.rows[n].x, x1 = v.rows[n + 1].x;
            if (w0 <= 0 && w1 > 0)
                up_to[static_cast<std::size_t>(k)] = x0 + (x1 - x0) * -w0 / (w1 - w0);
        }
    return up_to;
}

// What the figure's phases share, across its two panels.
struct VariedDrawing {
    VariedDrawing(Svg& svg, const PlotData& p, const Varied& v)
        : svg(svg), p(p), v(v), beyond(beyond_full_volume(p, v.temperatures)), no_work(no_work_up_to(v)),
          no_efficiency(why_no_efficiency(p)), ref(on_curves(p, v)), ref_marked(ref.on && !ref.same)
    {
    }

    // Whether the efficiency of cycle `k` (0 the cut one, 1 the theoretical
    // one) at row `r` is one: where that cycle gives work.
    bool efficiency_of(const CycleRow& r, int k) const
    {
        const double up_to = no_work[static_cast<std::size_t>(k)];
        return !(r.x <= up_to) && !(v.temperatures && r.*works[k] <= 0);
    }

    Svg& svg;
    const PlotData& p;
    const Varied& v;
    const Beyond beyond;
    const std::array<double, 2> no_work;  // over T3c, up to where each cycle gives no work
    bool no_work_shown = false;
    // A real cycle's, on the efficiency panel.
    bool regenerated_drawn = false, best_efficiency_drawn = false, best_regenerated_drawn = false;
    double regenerator_limit = NAN;   // the pressure drawn, where it is
    const std::string no_efficiency;  // why the report's efficiencies are not marked
    const OnCurves ref;
    const bool ref_marked;
    bool beyond_shown = false, ref_drawn = false, ref_off_scale = false;
    std::vector<std::string> notes;
};

// One panel's scale: the varied values and the curves', with the given
// value and the reference's point where they lie within reach.
struct VariedScale {
    const PanelKind& kind;
    bool mark_given = false;  // the report's values are marked
    bool inside = false;      // the given value on the scale
    bool ref_inside = false;  // the reference's point on the scale
    bool any = false;         // a scale could be made
    double x_low = 0, x_high = 0, low = 0, high = 0;
};

VariedScale varied_scale(VariedDrawing& d, const PanelKind& kind)
{
    const Varied& v = d.v;
    VariedScale sc{kind};
    sc.mark_given = !(kind.efficiency && !d.no_efficiency.empty());
    std::vector<double> xs, values;
    for (const CycleRow& r : v.rows) {
        xs.push_back(r.x);
        // An efficiency where its cycle gives work: there it is one.
        for (int k = 0; k < 2; ++k)
            if (!kind.efficiency || d.efficiency_of(r, k))
                values.push_back(r.*kind.curves[k].member);
        if (kind.efficiency && std::isfinite(static_cast<double>(r.rend_rig)) && d.efficiency_of(r, 1))
            values.push_back(r.rend_rig);
    }
    // The scale reaches the given value if that takes at most twice the
    // room of the range; farther off, its mark stands at the edge.
    if (!v.rows.empty() && round_range(xs, sc.x_low, sc.x_high, 8)) {
        const double span = sc.x_high - sc.x_low;
        sc.inside = v.given >= sc.x_low - span && v.given <= sc.x_high + span;
    }
    if (sc.inside) {
        xs.push_back(v.given);
        if (sc.mark_given)
            for (const Curve& c : kind.curves)
                values.push_back(d.p.cycle.*c.given);
    }
    // The reference's point, where it lies on the curves, within the same
    // reach; its efficiencies where they are efficiencies.
    const bool ref_efficiency = d.ref_marked && (!kind.efficiency || why_no_efficiency(*d.ref.r).empty());
    if (d.ref_marked && ref_efficiency && !v.rows.empty() && round_range(xs, sc.x_low, sc.x_high, 8)) {
        const double span = sc.x_high - sc.x_low;
        sc.ref_inside = d.ref.x >= sc.x_low - span && d.ref.x <= sc.x_high + span;
        if (sc.ref_inside) {
            xs.push_back(d.ref.x);
            for (const Curve& c : kind.curves)
                values.push_back(d.ref.r->cycle.*c.given);
        } else {
            d.ref_off_scale = true;
        }
    }
    sc.any = !v.rows.empty() && round_range(xs, sc.x_low, sc.x_high, 8) && round_range(values, sc.low, sc.high, 4);
    return sc;
}

// A panel with no curve: its frame, and why; returns its bottom.
double varied_empty(VariedDrawing& d, double panel_top)
{
    d.svg.rect({left, panel_top}, panel_width, varied_height, {"black", 1});
    const std::string why = d.v.range == Range::made
                                ? std::string("nessun valore finito")
                                : std::string("nessuna curva: ") + why_no_range(d.v.range, d.v.temperatures);
    paragraph(d.svg, {left + 8, panel_top + varied_height / 2}, panel_width - 16, why, note);
    return panel_top + varied_height;
}

// The range where the heating ends beyond V1, shaded under the grid.
void varied_beyond(VariedDrawing& d, const VariedScale& sc, const Panel& panel)
{
    if (!std::isfinite(d.beyond.bound))
        return;
    const double from = d.beyond.below ? sc.x_low : std::fmax(sc.x_low, d.beyond.bound);
    const double to = d.beyond.below ? std::fmin(sc.x_high, d.beyond.bound) : sc.x_high;
    if (from < to) {
        d.svg.rect({panel.x(from), panel.top}, panel.x(to) - panel.x(from), panel.height, {"none", 0, beyond_fill});
        d.beyond_shown = true;
    }
}

constexpr const char* no_work_fill = "#f4e1dc";

// Over T3c, the range where a cycle gives no work, shaded under the grid.
void varied_no_work(VariedDrawing& d, const VariedScale& sc, const Panel& panel)
{
    const double up_to = std::fmax(d.no_work[0], d.no_work[1]);  // NaN where neither has a bound
    if (!std::isfinite(up_to))
        return;
    const double to = std::fmin(sc.x_high, up_to);
    if (sc.x_low < to) {
        d.svg.rect({panel.x(sc.x_low), panel.top}, panel.x(to) - panel.x(sc.x_low), panel.height,
                   {"none", 0, no_work_fill});
        d.no_work_shown = true;
    }
}

// The pressures of the largest works on the work panel: marked where they
// stand, at the axis's edge where they are beyond it.
struct Bests {
    double P2[2], work[2];
    bool shown = false;
    bool off_axis[2] = {false, false};
    std::vector<Point> diamonds{};  // where their marks stand: ink for the labels
};

constexpr const char* regenerated_colour = "#b07000";

// On the efficiency panel of a real cycle: the regenerated efficiency's
// curve where the regenerator gives heat; over P2, the largest theoretical
// efficiency, and the pressure above which the regenerator gives nothing.
void real_efficiencies(VariedDrawing& d, const VariedScale& sc, const Panel& panel, Plot& plot, Bests& b)
{
    const PlotData& p = d.p;
    if (p.data.rigenerazione != 0) {
        std::vector<Point> points;
        for (const CycleRow& r : d.v.rows)
            if (std::isfinite(static_cast<double>(r.rend_rig)) && d.efficiency_of(r, 1))
                points.push_back({r.x, r.rend_rig});
        plot.curve(points, {regenerated_colour, 2});
        d.regenerated_drawn = !points.empty();
    }
    if (d.v.temperatures)
        return;
    const double limit = P2_regenerator_limit(p.data);
    if (p.data.rigenerazione != 0 && limit > sc.x_low && limit < sc.x_high) {
        plot.curve({{limit, panel.y.low()}, {limit, panel.y.high()}}, {regenerated_colour, 1.2, "none", 1, "2 3"});
        d.regenerator_limit = limit;
    }
    // The largest theoretical efficiency, and the largest regenerated one.
    for (const auto& [P2, rend, colour, drawn] :
         {std::tuple{static_cast<double>(p.best.P2_rend), static_cast<double>(p.best.rend_teor), expansion_colour,
                     &d.best_efficiency_drawn},
          {static_cast<double>(p.best.P2_rig), static_cast<double>(p.best.rend_rig), regenerated_colour,
           &d.best_regenerated_drawn}}) {
        if (std::isfinite(P2) && P2 > sc.x_low && P2 < sc.x_high && rend >= sc.low && rend <= sc.high) {
            plot.curve({{P2, panel.y.low()}, {P2, rend}}, {colour, 1.2, "none", 1, "2 3"});
            b.diamonds.push_back(panel.at(P2, rend));
            best_mark(d.svg, b.diamonds.back(), colour);
            *drawn = true;
        }
    }
}

// The curves, the given value's line and the marks of the largest works.
Bests varied_curves(VariedDrawing& d, const VariedScale& sc, const Panel& panel, Plot& plot)
{
    const PlotData& p = d.p;
    for (int k = 0; k < 2; ++k) {
        std::vector<Point> points;
        for (const CycleRow& r : d.v.rows)
            if (!sc.kind.efficiency || d.efficiency_of(r, k))
                points.push_back({r.x, r.*sc.kind.curves[k].member});
        plot.curve(points, {sc.kind.curves[k].colour, 2});
    }
    if (sc.inside)
        plot.curve({{d.v.given, panel.y.low()}, {d.v.given, panel.y.high()}}, {marked_colour, 1.2, "none", 1, "5 4"});
    Bests b{{p.best.P2_tag, p.best.P2_teor}, {p.best.Ltag, p.best.Lteor}, !sc.kind.efficiency && !d.v.temperatures};
    if (sc.kind.efficiency)
        real_efficiencies(d, sc, panel, plot, b);
    for (int n = 0; b.shown && n < 2; ++n) {
        if (!std::isfinite(b.P2[n]))
            continue;
        const char* colour = sc.kind.curves[n].colour;
        if (b.P2[n] < sc.x_low || b.P2[n] > sc.x_high) {
            b.off_axis[n] = true;
            const double y = std::isfinite(b.work[n]) ? std::fmin(std::fmax(b.work[n], sc.low), sc.high) : sc.low;
            b.diamonds.push_back({b.P2[n] > sc.x_high ? panel.right() : panel.left, panel.y(y)});
            best_mark(d.svg, b.diamonds.back(), colour);
            continue;
        }
        plot.curve({{b.P2[n], panel.y.low()}, {b.P2[n], b.work[n]}}, {colour, 1.2, "none", 1, "2 3"});
        b.diamonds.push_back(panel.at(b.P2[n], b.work[n]));
        best_mark(d.svg, b.diamonds.back(), colour);
    }
    return b;
}

// The reference's point on the curves, ringed.
void varied_reference(VariedDrawing& d, const VariedScale& sc, const Panel& panel, Plot& plot, Labels& labels)
{
    d.svg.mark("riferimento");
    for (const Curve& c : sc.kind.curves) {
        const double y = d.ref.r->cycle.*c.given;
        plot.dot({d.ref.x, y}, 6.5, reference_ring);
        const Point at = panel.at(d.ref.x, y);
        if (finite(at.x, at.y) && y >= sc.low && y <= sc.high) {
            labels.obstacle(Box{at.x, at.y, at.x, at.y}.grown(8));
            d.ref_drawn = true;
        } else if (std::isfinite(y)) {
            d.ref_off_scale = true;
        }
    }
    d.svg.mark(nullptr);
}

// The value of each largest work beyond the axis, beside its mark at the edge.
void varied_best_values(VariedDrawing& d, const VariedScale& sc, const Panel& panel, const Bests& b, Labels& labels)
{
    for (int n = 0; b.shown && n < 2; ++n) {
        if (!b.off_axis[n])
            continue;
        const bool right = b.P2[n] > sc.x_high;
        const double y = panel.y(std::isfinite(b.work[n]) ? std::fmin(std::fmax(b.work[n], sc.low), sc.high) : sc.low);
        // Short, a value on the axis: the colour names the cycle, the legend says the rest.
        const std::string value = general_text(b.P2[n], 4);
        const std::string said = right ? value + " →" : "← " + value;
        const TextStyle style{tick_size, right ? Anchor::end : Anchor::start, true, sc.kind.curves[n].colour};
        // Beside its mark at the edge, or as near it as the curves leave room.
        std::vector<Point> places;
        for (double at = panel.top + 20; at < panel.bottom() - 4; at += 6)
            places.push_back({right ? panel.right() - 10 : panel.left + 10, at});
        std::stable_sort(places.begin(), places.end(),
                         [y](Point a, Point c) { return std::fabs(a.y - 5 - y) < std::fabs(c.y - 5 - y); });
        // Where a curve or a line runs down the edge, farther in.
        const std::size_t at_edge = places.size();
        for (const double in : {30.0, 60.0, 90.0, 120.0})
            for (std::size_t k = 0; k < at_edge; ++k)
                places.push_back({places[k].x + (right ? -in : in), places[k].y});
        d.svg.text(labels.place(said, style, places), said, style);
    }
}

constexpr Style given_dot{marked_colour, 1.5, "white"};

// The report's own values at the given value, or where the efficiencies
// would stand, said.
void varied_given(VariedDrawing& d, const VariedScale& sc, const Panel& panel, Plot& plot, Labels& labels)
{
    if (sc.mark_given) {
        for (const Curve& c : sc.kind.curves) {
            const double y = d.p.cycle.*c.given;
            plot.dot({d.v.given, y}, 4.5, given_dot);
            const Point at = panel.at(d.v.given, y);
            if (finite(at.x, at.y))
                labels.obstacle(Box{at.x, at.y, at.x, at.y}.grown(6));
        }
        return;
    }
    const std::string said = heat_is_rounding(d.p.cycle.T2, d.p.data.T3) ? "indefinito" : "non segnato";
    const TextStyle style{tick_size, Anchor::start, true, marked_colour};
    const double x = panel.x(d.v.given);
    std::vector<Point> places;
    for (double y = panel.top + 20; y < panel.bottom() - 4; y += 12)
        for (const double dx : {6.0, -6.0 - text_width(said, tick_size, true)})
            places.push_back({x + dx, y});
    d.svg.text(labels.place(said, style, places), said, style);
}

// The given value off the scale: said at the edge on its side, and the
// report's own values there, each with its value beside it.
void varied_given_off_scale(VariedDrawing& d, const VariedScale& sc, const Panel& panel, Labels& labels)
{
    const bool below = d.v.given < sc.x_low;  // an infinity or a NaN: the right edge
    const double edge = below ? panel.left : panel.right();
    const std::string said = below ? "← " + d.v.given_text + ", fuori scala" : d.v.given_text + ", fuori scala →";
    const TextStyle style{tick_size, below ? Anchor::start : Anchor::end, true, marked_colour};
    std::vector<Point> places;
    for (double y = panel.top + 20; y < panel.bottom() - 4; y += 6)
        places.push_back({below ? panel.left + 8 : panel.right() - 8, y});
    d.svg.text(labels.place(said, style, places), said, style);
    if (!sc.mark_given)
        return;
    for (const Curve& c : sc.kind.curves) {
        const double y = d.p.cycle.*c.given;
        const double clamped = std::isfinite(y) ? std::fmin(std::fmax(y, sc.low), sc.high) : (y < 0 ? sc.low : sc.high);
        const Point dot{edge, panel.y(clamped)};
        d.svg.circle(dot, 4.5, given_dot);
        const std::string value = display_number(y);
        const TextStyle value_style{tick_size, below ? Anchor::start : Anchor::end, false, c.colour};
        std::vector<Point> value_places;
        for (const double dy : {5.0, 22.0, -10.0, 39.0, -27.0, 56.0, -44.0, 73.0, -61.0, 90.0, -78.0})
            for (const double dx : {10.0, 60.0, 120.0})
                value_places.push_back({dot.x + (below ? dx : -dx), dot.y + dy});
        d.svg.text(labels.place(value, value_style, value_places), value, value_style);
    }
}

// One panel from `panel_top`, of work or of efficiency; returns its bottom.
double varied_panel(VariedDrawing& d, const PanelKind& kind, double panel_top)
{
    d.svg.text({left - 6, panel_top - 10}, kind.title, panel_title);
    const VariedScale sc = varied_scale(d, kind);
    if (!sc.any)
        return varied_empty(d, panel_top);
    const Panel panel(left, panel_top, panel_width, varied_height, sc.x_low, sc.x_high, sc.low, sc.high);
    varied_beyond(d, sc, panel);
    varied_no_work(d, sc, panel);
    panel.axes(d.svg, 8, 4);
    d.svg.text({panel.left + panel.width / 2, panel.bottom() + 44}, d.v.axis, axis_title);
    Plot plot(d.svg, panel);
    const Bests bests = varied_curves(d, sc, panel, plot);
    Labels labels({panel.left, panel.top, panel.right(), panel.bottom()});
    plot.keep_off(labels);
    for (const Point& m : bests.diamonds)
        labels.avoid_line({{m.x - 6.5, m.y}, {m.x, m.y - 6.5}, {m.x + 6.5, m.y}, {m.x, m.y + 6.5}, {m.x - 6.5, m.y}});
    if (sc.ref_inside)
        varied_reference(d, sc, panel, plot, labels);
    varied_best_values(d, sc, panel, bests, labels);
    if (sc.inside)
        varied_given(d, sc, panel, plot, labels);
    else
        varied_given_off_scale(d, sc, panel, labels);
    if (sc.mark_given && sc.inside)
        for (const Curve& c : kind.curves) {
            const double y = d.p.cycle.*c.given;
            if (std::isfinite(y) && (y < sc.low || y > sc.high))
                d.notes.push_back(d.v.given_text + ": " + display_number(y) + " fuori scala");
        }
    if (plot.omitted())
        d.notes.push_back(std::string("Nel pannello ") + kind.title + " alcuni valori non finiti sono stati omessi.");
    return panel.bottom();
}

// The legend's entries, with the notes about the reference that go with them.
std::vector<LegendEntry> varied_legend(VariedDrawing& d)
{
    const Varied& v = d.v;
    std::vector<LegendEntry> entries = {
        {stroke_sample({compression_colour, 2}), "ciclo tagliato: rendimento, Ltag"},
        {stroke_sample({expansion_colour, 2}), "ciclo teorico: rend_teor, Lteor"},
        {dot_sample(4.5, {marked_colour, 1.5, "white"}), v.given_text + ", come nel resoconto"},
    };
    std::string ref_said;
    for (const std::string& piece : reference_said(d.p))
        ref_said += (ref_said.empty() ? "" : ", ") + piece;
    if (d.ref_drawn)
        entries.push_back({[](Svg& svg, Point at) {
                               svg.circle({at.x + 12, at.y + 6}, 6.5, reference_ring);
                           },
                           "riferimento (" + ref_said + "), come nel suo resoconto"});
    if (d.ref_off_scale)
        d.notes.push_back("Il riferimento (" + ref_said + ") sta su queste curve, ma fuori scala" +
                          (d.ref_drawn ? " in parte." : "."));
    else if (d.ref.r && !d.ref.on)
        d.notes.push_back("Il riferimento (" + ref_said + ") non è segnato: queste curve variano solo " +
                          (v.temperatures ? "T3c" : "P2") +
                          ", con gli altri dati del ciclo, e non passano per il suo "
                          "punto.");
    if (d.ref.r && d.ref.on && !why_no_efficiency(*d.ref.r).empty() && !d.ref.same)
        d.notes.push_back("Rendimenti del riferimento non segnati: " + why_no_efficiency(*d.ref.r) + ".");
    if (d.no_work_shown) {
        std::string said;
        for (int k = 0; k < 2; ++k)
            if (std::isfinite(d.no_work[static_cast<std::size_t>(k)]))
                said += std::string(said.empty() ? "" : ", ") + (k == 0 ? "il tagliato" : "il teorico") +
                        " fino a T3c = " + general_text(d.no_work[static_cast<std::size_t>(k)], 4) + " °C";
        entries.push_back({swatch(no_work_fill, 1), "dove un ciclo non dà lavoro (" + said +
                                                        "): il suo rendimento non è un rendimento, e non è disegnato"});
    }
    if (d.beyond_shown)
        entries.push_back({swatch(beyond_fill, 1), d.beyond.said +
                                                       ": V3 > V1, il riscaldamento finisce oltre il volume V1 e "
                                                       "l'«espansione» 3-4 del ciclo tagliato comprime"});
    if (!v.temperatures) {
        const Style blue{compression_colour, 2.4}, red{expansion_colour, 2.4};
        auto diamond = [](Style s) {
            return [s](Svg& svg, Point at) { best_mark(svg, {at.x + 12, at.y + 6}, s.stroke); };
        };
        entries.push_back({diamond(blue), best_said(d.p, false)});
        entries.push_back({diamond(red), best_said(d.p, true)});
        if (d.best_efficiency_drawn)
            entries.push_back({diamond(red), "rend_teor massimo a P2 = " + best_pressure_text(d.p.best.P2_rend) +
                                                 ", che le perdite creano (ricerca numerica): " +
                                                 display_number(d.p.best.rend_teor)});
        if (d.best_regenerated_drawn)
            entries.push_back(
                {diamond({regenerated_colour, 2.4}), "rend_rig massimo a P2 = " + best_pressure_text(d.p.best.P2_rig) +
                                                         " (ricerca numerica): " + display_number(d.p.best.rend_rig)});
    }
    if (d.regenerated_drawn)
        entries.push_back(
            {stroke_sample({regenerated_colour, 2}),
             "ciclo teorico con il rigeneratore: rend_rig = Lteor/Q_est, dove il rigeneratore dà calore"});
    if (std::isfinite(d.regenerator_limit))
        entries.push_back({stroke_sample({regenerated_colour, 1.2, "none", 1, "2 3"}),
                           "sopra P2 = " + best_pressure_text(d.regenerator_limit) +
                               " il rigeneratore non ha calore da dare: T5 = T2"});
    return entries;
}

// Work and efficiency against the varied quantity: a panel of each, with
// the report's own values marked at the given value.
double varied_figure(Svg& svg, const PlotData& p, const Varied& v, double top)
{
    VariedDrawing d(svg, p, v);
    double bottom = varied_panel(d, panels[0], top + 34);
    bottom = varied_panel(d, panels[1], bottom + 92);
    const std::vector<LegendEntry> entries = varied_legend(d);
    bottom = legend_block(svg, margin, bottom + 62, width - 2 * margin, entries) + 24;
    if (!d.no_efficiency.empty())
        d.notes.insert(d.notes.begin(), "Rendimenti di " + v.given_text + " non segnati: " + d.no_efficiency + ".");
    for (const std::string& n : d.notes)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin, n, note);
    if (d.ref.same)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin, coincide_note,
                           {tick_size, Anchor::start, false, reference_colour});
    return bottom;
}

}  // namespace

std::string best_said(const PlotData& p, bool theoretical)
{
    const double P2 = theoretical ? p.best.P2_teor : p.best.P2_tag;
    const bool losses = p.data.eta_c != 1 || p.data.eta_e != 1;
    if (!std::isfinite(P2) && losses)
        return theoretical ? "Lteor massimo: nessuno sopra P1 (con ηc·ηe·T3 ≤ T1 il lavoro cala al crescere di P2)"
                           : "Ltag massimo: nessuno sopra P1";
    if (!std::isfinite(P2))
        return theoretical ? "Lteor massimo: nessuno (serve T3 > T1 > 0 K)"
                           : "Ltag massimo: nessuno sopra P1 (serve T3 > T1 > 0 K)";
    const char* where = !losses       ? (theoretical ? ", dove T2 = √(T1·T3)" : ", dove T4 = T2·(Cv + R)/(k·Cv)")
                        : theoretical ? ", dove (P2/P1)^((k−1)/k) = √(ηc·ηe·T3/T1)"
                                      : ", trovato per ricerca numerica";
    return std::string(symbol_of(theoretical ? &IdealCycle::Lteor : &IdealCycle::Ltag)) +
           " massimo a P2 = " + best_pressure_text(P2) + where;
}

std::string best_pressure_text(double P2)
{
    if (!std::isfinite(P2))
        return display_number(P2);
    // Four digits: near its largest value a work hardly changes with the
    // pressure, which is no sharper than that.
    return general_text(P2, 4) + " atm";
}

double temperature_figure(Svg& svg, const PlotData& p, double top)
{
    return varied_figure(svg, p,
                         {"temperatura massima T3c (°C)", p.temperatures, p.temperature_range, p.T3c,
                          "T3c = " + display_number(p.T3c) + " °C", true},
                         top);
}

double pressure_figure(Svg& svg, const PlotData& p, double top)
{
    return varied_figure(svg, p,
                         {"pressione di fine compressione P2 (atm)", p.pressures, p.pressure_range, p.data.P2,
                          "P2 = " + display_number(p.data.P2) + " atm", false},
                         top);
}

std::string temperature_summary(const PlotData& p)
{
    return "Rendimento e lavoro netto dei due cicli per T3c da " +
           (p.temperatures.empty()
                ? std::string("—")
                : display_number(p.temperatures.front().x) + " a " + display_number(p.temperatures.back().x)) +
           " °C; nel resoconto, a T3c = " + display_number(p.T3c) + " °C: rendimento " +
           display_number(p.cycle.rendimento) + ", rend_teor " + display_number(p.cycle.rend_teor) + ".";
}

std::string pressure_summary(const PlotData& p)
{
    return "Rendimento e lavoro netto dei due cicli per P2 da " +
           (p.pressures.empty()
                ? std::string("—")
                : display_number(p.pressures.front().x) + " a " + display_number(p.pressures.back().x)) +
           " atm; " + best_said(p, true) + "; " + best_said(p, false) + ".";
}
