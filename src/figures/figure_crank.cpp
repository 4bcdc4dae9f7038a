/*
 * Plots five quantities of the crank sweep as stacked panels over one 0° to 360° axis, with the
 * friction totals written beneath. A table of member pointers drives the loops over the panels,
 * and one helper works out each panel's place and range afresh, so the curves and the step marker
 * agree without stored state. That holds only while both get the same data and the same top. A
 * reference cycle is drawn, and widens the ranges, only if some plotted value differs.
 */
#include "figures/figure_crank.h"

#include <vector>

#include "figures/drawing.h"
#include "figures/labels.h"

using namespace drawing;

namespace {

struct Series {
    const char* title;
    Quantity CrankStep::*member;
};
// The order here is the order of the panels down the page. A new row adds a panel, since the count
// is taken from the array.
constexpr Series series[] = {{"corsa del pistone px (mm)", &CrankStep::psucc},
                             {"pressione relativa del gas P (atm)", &CrankStep::P},
                             {"forza del gas sul pistone Ft (N)", &CrankStep::Ft},
                             {"forza d'attrito sulla parete Fa (N)", &CrankStep::Fattr},
                             {"lavoro d'attrito finora La (J)", &CrankStep::Lattr}};
constexpr int series_count = sizeof series / sizeof series[0];
constexpr double crank_height = 92, crank_gap = 46;
// Spans the same edges as the panels, so names and bands placed with it line up with the curves.
constexpr Scale angle(0, 360, left, left + panel_width);

std::vector<double> joined_values(std::vector<double> a, const std::vector<double>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The 58 units hold the dead centres' names at top + 16 and the first panel's title, 10 above its
// frame, at top + 48.
double first_top(double top)
{
    return top + 58;
}

std::vector<double> values_of(const PlotData& p, int n)
{
    std::vector<double> values;
    for (const CrankStep& r : p.sweep.steps)
        values.push_back(r.*series[n].member);
    return values;
}

// The reference, where it draws otherwise than the cycle: other values in
// some panel.
const PlotData* crank_reference(const PlotData& p)
{
    // Without a reference the loop never runs. The pointer returned still belongs to `p`, so it
    // must not outlive it.
    for (int n = 0; p.reference && n < series_count; ++n)
        if (!same_values(values_of(p, n), values_of(*p.reference, n)))
            return p.reference.get();
    return nullptr;
}

// The panel of series `n`; `any` says whether it has a finite value.
Panel crank_panel(const PlotData& p, double top, int n, bool& any)
{
    std::vector<double> values = values_of(p, n);
    // The range covers both cycles, so that their curves share one scale.
    if (const PlotData* r = crank_reference(p))
        values = joined_values(values, values_of(*r, n));
    double low, high;
    any = round_range(values, low, high, 3);
    // Panels start 92 + 46 = 138 units apart: the first at top + 58, the fifth at top + 610. With
    // no finite value the range falls back to 0 to 1.
    Panel panel(left, first_top(top) + n * (crank_height + crank_gap), panel_width, crank_height, 0, 360, any ? low : 0,
                any ? high : 1);
    panel.fixed_x_ticks = {0, 60, 120, 180, 240, 300, 360};  // the dead centres among them
    return panel;
}

}  // namespace

double crank_figure(Svg& svg, const PlotData& p, double top)
{
    // The dead centres, named above the panels and marked across each.
    svg.text({angle(0), top + 16}, "PMI 0°", {tick_size, Anchor::start, true, soft_ink});
    svg.text({angle(180), top + 16}, "PMS 180°", {tick_size, Anchor::middle, true, soft_ink});
    svg.text({angle(360), top + 16}, "PMI 360°", {tick_size, Anchor::end, true, soft_ink});

    double bottom = 0;
    std::string omitted;
    // Null both without a reference and with one that coincides; the text at the end tells the two
    // apart.
    const PlotData* r = crank_reference(p);
    for (int n = 0; n < series_count; ++n) {
        const Series& s = series[n];
        std::vector<Point> points;
        // Inside this loop `r` is a crank step and hides the reference pointer of the same name.
        for (const CrankStep& r : p.sweep.steps)
            points.push_back({r.alfag, r.*s.member});
        bool any;
        const Panel panel = crank_panel(p, top, n, any);
        svg.text({left - 6, panel.top - 10}, s.title, panel_title);
        const bool last = n == series_count - 1;
        // Set before the early `continue`, so the axis title lands below the last panel even when
        // that one is empty.
        bottom = panel.bottom();
        if (!any) {
            svg.rect({panel.left, panel.top}, panel.width, panel.height, {"black", 1});
            svg.text({panel.left + 8, panel.top + panel.height / 2 + 5}, "nessun valore finito", note);
            continue;
        }
        panel.axes(svg, 7, 3, last);
        svg.line({angle(180), panel.top}, {angle(180), panel.bottom()}, {"#777777", 1.2, "none", 1, "3 3"});
        Plot plot(svg, panel);
        plot.curve(points, {compression_colour, 1.6});
        plot.dots(points, 2.4, {"none", 0, compression_colour});
        if (r) {
            std::vector<Point> theirs;
            for (const CrankStep& row : r->sweep.steps)
                theirs.push_back({row.alfag, row.*s.member});
            svg.mark("riferimento");
            plot.curve(theirs, reference_line);
            svg.mark(nullptr);
        }
        // Asked once both curves have gone through `plot`. A panel with no finite value never gets
        // here, having its own message.
        if (plot.omitted())
            omitted += std::string(omitted.empty() ? "" : "; ") + s.title;
    }
    svg.text({left + panel_width / 2, bottom + 44}, "angolo di manovella dal punto morto inferiore (gradi)",
             axis_title);
    const TextStyle totals{tick_size, Anchor::start, true};
    // From here `bottom` is a cursor: each block of text starts where the previous one ended, and
    // the last value is returned.
    bottom = flow(svg, {margin, bottom + 80}, width - 2 * margin,
                  {"Perdite per attrito in un giro: parete La = " + joule(p.sweep.Lattr),
                   "segmenti Lseg = " + joule(p.sweep.Lseg), "totale Lp = " + joule(p.sweep.Lp)},
                  totals);
    const TextStyle reference_text{tick_size, Anchor::start, false, reference_colour};
    if (r)
        bottom = flow(svg, {margin, bottom}, width - 2 * margin,
                      {"Tratteggiate le curve del riferimento: parete La = " + joule(r->sweep.Lattr),
                       "segmenti Lseg = " + joule(r->sweep.Lseg), "totale Lp = " + joule(r->sweep.Lp)},
                      reference_text);
    else if (p.reference)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin, coincide_note, reference_text);
    if (!omitted.empty())
        bottom = paragraph(svg, {margin, bottom + 4}, width - 2 * margin,
                           "Valori non finiti omessi nei pannelli: " + omitted + ".", note);
    return bottom;
}

void crank_step(Svg& svg, const PlotData& p, double top, int degrees)
{
    const CrankStep& r = crank_step_at(p.sweep, degrees);
    const Style ring{ink, 2.2};
    const double x = angle(r.alfag);
    for (int n = 0; n < series_count; ++n) {
        bool any;
        const Panel panel = crank_panel(p, top, n, any);
        // The band, 14 wide and centred on the step's angle, crosses empty panels too; the ring
        // needs a panel with values.
        svg.rect({x - 7, panel.top}, 14, panel.height, {"none", 0, ink, 0.08});
        if (any)
            svg.circle(panel.at(r.alfag, r.*series[n].member), 5.5, ring);
    }
}

std::string crank_summary(const PlotData& p)
{
    // A non-null result from `crank_reference` implies that `p.reference` is set, which allows the
    // dereference below; a coinciding reference adds nothing.
    return "Corsa, pressione relativa, forza del gas, forza d'attrito e lavoro d'attrito nei 36 passi di 10°; "
           "perdite per attrito in un giro: parete La = " +
           joule(p.sweep.Lattr) + ", segmenti Lseg = " + joule(p.sweep.Lseg) + ", totale Lp = " + joule(p.sweep.Lp) +
           "." + (crank_reference(p) ? " Riferimento: Lp = " + joule(p.reference->sweep.Lp) + "." : "");
}
