#include "figures/figure_varied.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// Why the report's efficiencies are not marked, or "" where they are.
std::string why_no_efficiency(const PlotData& p)
{
    if (heat_is_rounding(p.cycle.T2, p.data.T3))
        return "il calore fornito Q23 è nell'arrotondamento di zero, e i rendimenti sono indefiniti";
    if (p.cycle.Q23 < 0)
        return "con T3 < T2 calore e lavoro sono negativi, e i rendimenti ne sono il quoziente";
    return "";
}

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

// Work and efficiency against the varied quantity: a panel of each, with
// the report's own values marked at the given value.
double varied_figure(Svg& svg, const PlotData& p, const Varied& v, double top)
{
    const Beyond beyond = beyond_full_volume(p, v.temperatures);
    bool beyond_shown = false;
    const std::string no_efficiency = why_no_efficiency(p);
    const OnCurves ref = on_curves(p, v);
    const bool ref_marked = ref.on && !ref.same;
    bool ref_drawn = false, ref_off_scale = false;
    std::vector<std::string> notes;
    double bottom = top;
    for (int n = 0; n < 2; ++n) {
        const PanelKind& kind = panels[n];
        const double panel_top = n == 0 ? top + 34 : bottom + 92;
        svg.text({left - 6, panel_top - 10}, kind.title, panel_title);
        const bool mark_given = !(kind.efficiency && !no_efficiency.empty());

        std::vector<double> xs, values;
        for (const CycleRow& r : v.rows) {
            xs.push_back(r.x);
            for (const Curve& c : kind.curves)
                values.push_back(r.*c.member);
        }
        // The scale reaches the given value if that takes at most twice the
        // room of the range; farther off, its mark stands at the edge.
        double x_low, x_high, low, high;
        bool inside = false;
        if (!v.rows.empty() && round_range(xs, x_low, x_high, 8)) {
            const double span = x_high - x_low;
            inside = v.given >= x_low - span && v.given <= x_high + span;
        }
        if (inside) {
            xs.push_back(v.given);
            if (mark_given)
                for (const Curve& c : kind.curves)
                    values.push_back(p.cycle.*c.given);
        }
        // The reference's point, where it lies on the curves, within the
        // same reach; its efficiencies where they are efficiencies.
        const bool ref_efficiency = ref_marked && (!kind.efficiency || why_no_efficiency(*ref.r).empty());
        bool ref_inside = false;
        if (ref_marked && ref_efficiency && !v.rows.empty() && round_range(xs, x_low, x_high, 8)) {
            const double span = x_high - x_low;
            ref_inside = ref.x >= x_low - span && ref.x <= x_high + span;
            if (ref_inside) {
                xs.push_back(ref.x);
                for (const Curve& c : kind.curves)
                    values.push_back(ref.r->cycle.*c.given);
            } else {
                ref_off_scale = true;
            }
        }
        const bool any = !v.rows.empty() && round_range(xs, x_low, x_high, 8) && round_range(values, low, high, 4);
        if (!any) {
            svg.rect({left, panel_top}, panel_width, varied_height, {"black", 1});
            const std::string why = v.range == Range::made
                                        ? std::string("nessun valore finito")
                                        : std::string("nessuna curva: ") + why_no_range(v.range, v.temperatures);
            paragraph(svg, {left + 8, panel_top + varied_height / 2}, panel_width - 16, why, note);
            bottom = panel_top + varied_height;
            continue;
        }
        const Panel panel(left, panel_top, panel_width, varied_height, x_low, x_high, low, high);
        // The range where the heating ends beyond V1, shaded under the grid.
        if (std::isfinite(beyond.bound)) {
            const double from = beyond.below ? x_low : std::fmax(x_low, beyond.bound);
            const double to = beyond.below ? std::fmin(x_high, beyond.bound) : x_high;
            if (from < to) {
                svg.rect({panel.x(from), panel.top}, panel.x(to) - panel.x(from), panel.height,
                         {"none", 0, beyond_fill});
                beyond_shown = true;
            }
        }
        panel.axes(svg, 8, 4);
        svg.text({panel.left + panel.width / 2, panel.bottom() + 44}, v.axis, axis_title);
        bottom = panel.bottom();
        Plot plot(svg, panel);
        for (const Curve& c : kind.curves) {
            std::vector<Point> points;
            for (const CycleRow& r : v.rows)
                points.push_back({r.x, r.*c.member});
            plot.curve(points, {c.colour, 2});
        }
        // The given value's line, and on the work panel the pressures of the
        // largest works: beyond the axis, at its edge, with their value said.
        if (inside)
            plot.curve({{v.given, panel.y.low()}, {v.given, panel.y.high()}}, {marked_colour, 1.2, "none", 1, "5 4"});
        const double best[] = {p.best.P2_tag, p.best.P2_teor}, work[] = {p.best.Ltag, p.best.Lteor};
        const bool bests = !kind.efficiency && !v.temperatures;
        bool off_axis[2] = {false, false};
        std::vector<Point> diamonds;  // where the marks of the largest works stand: ink for the labels
        for (int b = 0; bests && b < 2; ++b) {
            if (!std::isfinite(best[b]))
                continue;
            const char* colour = kind.curves[b].colour;
            if (best[b] < x_low || best[b] > x_high) {
                off_axis[b] = true;
                const double y = std::isfinite(work[b]) ? std::fmin(std::fmax(work[b], low), high) : low;
                diamonds.push_back({best[b] > x_high ? panel.right() : panel.left, panel.y(y)});
                best_mark(svg, diamonds.back(), colour);
                continue;
            }
            plot.curve({{best[b], panel.y.low()}, {best[b], work[b]}}, {colour, 1.2, "none", 1, "2 3"});
            diamonds.push_back(panel.at(best[b], work[b]));
            best_mark(svg, diamonds.back(), colour);
        }
        Labels labels({panel.left, panel.top, panel.right(), panel.bottom()});
        plot.keep_off(labels);
        for (const Point& d : diamonds)
            labels.avoid_line(
                {{d.x - 6.5, d.y}, {d.x, d.y - 6.5}, {d.x + 6.5, d.y}, {d.x, d.y + 6.5}, {d.x - 6.5, d.y}});
        if (ref_inside) {
            svg.mark("riferimento");
            for (const Curve& c : kind.curves) {
                const double y = ref.r->cycle.*c.given;
                plot.dot({ref.x, y}, 6.5, reference_ring);
                const Point at = panel.at(ref.x, y);
                if (finite(at.x, at.y) && y >= low && y <= high) {
                    labels.obstacle(Box{at.x, at.y, at.x, at.y}.grown(8));
                    ref_drawn = true;
                } else if (std::isfinite(y)) {
                    ref_off_scale = true;
                }
            }
            svg.mark(nullptr);
        }
        for (int b = 0; bests && b < 2; ++b) {
            if (!off_axis[b])
                continue;
            const bool right = best[b] > x_high;
            const double y = panel.y(std::isfinite(work[b]) ? std::fmin(std::fmax(work[b], low), high) : low);
            // Short, a value on the axis: the colour names the cycle, the legend says the rest.
            const std::string value = general_text(best[b], 4);
            const std::string said = right ? value + " →" : "← " + value;
            const TextStyle style{tick_size, right ? Anchor::end : Anchor::start, true, kind.curves[b].colour};
            // Beside its mark at the edge, or as near it as the curves leave room.
            std::vector<Point> places;
            for (double at = panel.top + 20; at < panel.bottom() - 4; at += 6)
                places.push_back({right ? panel.right() - 10 : panel.left + 10, at});
            std::stable_sort(places.begin(), places.end(),
                             [y](Point a, Point b) { return std::fabs(a.y - 5 - y) < std::fabs(b.y - 5 - y); });
            // Where a curve or a line runs down the edge, farther in.
            const std::size_t at_edge = places.size();
            for (const double in : {30.0, 60.0, 90.0, 120.0})
                for (std::size_t k = 0; k < at_edge; ++k)
                    places.push_back({places[k].x + (right ? -in : in), places[k].y});
            svg.text(labels.place(said, style, places), said, style);
        }
        // The report's own values, at the given value; off the scale, at the
        // edge on its side, each with its value said beside it.
        const Style given_dot{marked_colour, 1.5, "white"};
        if (inside) {
            if (mark_given)
                for (const Curve& c : kind.curves) {
                    const double y = p.cycle.*c.given;
                    plot.dot({v.given, y}, 4.5, given_dot);
                    const Point at = panel.at(v.given, y);
                    if (finite(at.x, at.y))
                        labels.obstacle(Box{at.x, at.y, at.x, at.y}.grown(6));
                }
            else {
                // Where the report's efficiencies would stand: said, not drawn.
                const std::string said = heat_is_rounding(p.cycle.T2, p.data.T3) ? "indefinito" : "non segnato";
                const TextStyle style{tick_size, Anchor::start, true, marked_colour};
                const double x = panel.x(v.given);
                std::vector<Point> places;
                for (double y = panel.top + 20; y < panel.bottom() - 4; y += 12)
                    for (const double dx : {6.0, -6.0 - text_width(said, tick_size, true)})
                        places.push_back({x + dx, y});
                svg.text(labels.place(said, style, places), said, style);
            }
        } else {
            const bool below = v.given < x_low;  // an infinity or a NaN: the right edge
            const double edge = below ? panel.left : panel.right();
            const std::string said = below ? "← " + v.given_text + ", fuori scala" : v.given_text + ", fuori scala →";
            const TextStyle style{tick_size, below ? Anchor::start : Anchor::end, true, marked_colour};
            std::vector<Point> places;
            for (double y = panel.top + 20; y < panel.bottom() - 4; y += 6)
                places.push_back({below ? panel.left + 8 : panel.right() - 8, y});
            svg.text(labels.place(said, style, places), said, style);
            if (mark_given)
                for (const Curve& c : kind.curves) {
                    const double y = p.cycle.*c.given;
                    const double clamped = std::isfinite(y) ? std::fmin(std::fmax(y, low), high) : (y < 0 ? low : high);
                    const Point dot{edge, panel.y(clamped)};
                    svg.circle(dot, 4.5, given_dot);
                    const std::string value = display_number(y);
                    const TextStyle value_style{tick_size, below ? Anchor::start : Anchor::end, false, c.colour};
                    std::vector<Point> places;
                    for (const double dy : {5.0, 22.0, -10.0, 39.0, -27.0, 56.0, -44.0, 73.0, -61.0, 90.0, -78.0})
                        for (const double dx : {10.0, 60.0, 120.0})
                            places.push_back({dot.x + (below ? dx : -dx), dot.y + dy});
                    svg.text(labels.place(value, value_style, places), value, value_style);
                }
        }
        if (mark_given && inside)
            for (const Curve& c : kind.curves) {
                const double y = p.cycle.*c.given;
                if (std::isfinite(y) && (y < low || y > high))
                    notes.push_back(v.given_text + ": " + display_number(y) + " fuori scala");
            }
        if (plot.omitted())
            notes.push_back(std::string("Nel pannello ") + kind.title + " alcuni valori non finiti sono stati omessi.");
    }

    std::vector<LegendEntry> entries = {
        {stroke_sample({compression_colour, 2}), "ciclo tagliato: rendimento, Ltag"},
        {stroke_sample({expansion_colour, 2}), "ciclo teorico: rend_teor, Lteor"},
        {dot_sample(4.5, {marked_colour, 1.5, "white"}), v.given_text + ", come nel resoconto"},
    };
    const std::string ref_said = [&] {
        std::string text;
        for (const std::string& piece : reference_said(p))
            text += (text.empty() ? "" : ", ") + piece;
        return text;
    }();
    if (ref_drawn)
        entries.push_back({[](Svg& svg, Point at) {
                               svg.circle({at.x + 12, at.y + 6}, 6.5, reference_ring);
                           },
                           "riferimento (" + ref_said + "), come nel suo resoconto"});
    if (ref_off_scale)
        notes.push_back("Il riferimento (" + ref_said + ") sta su queste curve, ma fuori scala" +
                        (ref_drawn ? " in parte." : "."));
    else if (ref.r && !ref.on)
        notes.push_back("Il riferimento (" + ref_said + ") non è segnato: queste curve variano solo " +
                        (v.temperatures ? "T3c" : "P2") +
                        ", con gli altri dati del ciclo, e non passano per il suo "
                        "punto.");
    if (ref.r && ref.on && !why_no_efficiency(*ref.r).empty() && !ref.same)
        notes.push_back("Rendimenti del riferimento non segnati: " + why_no_efficiency(*ref.r) + ".");
    if (beyond_shown)
        entries.push_back({swatch(beyond_fill, 1), beyond.said +
                                                       ": V3 > V1, il riscaldamento finisce oltre il volume V1 e "
                                                       "l'«espansione» 3-4 del ciclo tagliato comprime"});
    if (!v.temperatures) {
        const Style blue{compression_colour, 2.4}, red{expansion_colour, 2.4};
        auto diamond = [](Style s) {
            return [s](Svg& svg, Point at) { best_mark(svg, {at.x + 12, at.y + 6}, s.stroke); };
        };
        entries.push_back({diamond(blue), best_said(p, false)});
        entries.push_back({diamond(red), best_said(p, true)});
    }
    bottom = legend_block(svg, margin, bottom + 62, width - 2 * margin, entries) + 24;
    if (!no_efficiency.empty())
        notes.insert(notes.begin(), "Rendimenti di " + v.given_text + " non segnati: " + no_efficiency + ".");
    for (const std::string& n : notes)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin, n, note);
    if (ref.same)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin, coincide_note,
                           {tick_size, Anchor::start, false, reference_colour});
    return bottom;
}

}  // namespace

std::string best_said(const PlotData& p, bool theoretical)
{
    const double P2 = theoretical ? p.best.P2_teor : p.best.P2_tag;
    if (!std::isfinite(P2))
        return theoretical ? "Lteor massimo: nessuno (serve T3 > T1 > 0 K)"
                           : "Ltag massimo: nessuno sopra P1 (serve T3 > T1 > 0 K)";
    return std::string(theoretical ? "Lteor" : "Ltag") + " massimo a P2 = " + best_pressure_text(P2) +
           (theoretical ? ", dove T2 = √(T1·T3)" : ", dove T4 = T2·(Cv + R)/(k·Cv)");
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
