#include "figures/figure_balance.h"

#include <cmath>
#include <vector>

#include "documents/inputs.h"
#include "figures/drawing.h"
#include "figures/labels.h"

using namespace drawing;

namespace {

constexpr double row_height = 46, bar_height = 15;
constexpr const char* heat_colour = "#d9826a";
constexpr const char* work_colour = "#5b9bd5";
constexpr const char* on_gas_colour = "#9aa3ad";
constexpr const char* rejected_colour = "#f0a030";
constexpr const char* friction_colour = "#8a1c1c";
constexpr const char* loss_colour = "#c0782a";
constexpr const char* recovered_colour = "#6fae6f";

// One bar of a waterfall: from one running total to the next.
struct Bar {
    std::string label;
    double from, to;
    const char* colour;
    bool total;   // a total, from zero
    double item;  // the report's own value, signed as the bar (to − from but for rounding)
};

// What a real cycle's losses cost: from its net work `work` up, one loss
// after the other, Lc, then the expansion's, named `le` ("Le4" of 3-4, "Le"
// of 3-5), to the net work of the ideal cycle of the same inputs, named
// after `net` ("Ltag" or "Lteor").
std::vector<Bar> loss_bars(const char* net, double work, double Lc, double Le, const std::string& le,
                           const char* expansion)
{
    return {
        {"Lc perdite della compressione 1-2", work, work + Lc, loss_colour, false, Lc},
        {le + " perdite dell'espansione " + expansion, work + Lc, work + Lc + Le, loss_colour, false, Le},
        {std::string(net) + " del ciclo ideale, senza perdite", 0, work + Lc + Le, work_colour, true, work + Lc + Le}};
}

// Whether the balance of `p` shows what losses cost, or a regenerator
// gives: where it or the cycle compared with it has them.
bool with_losses(const PlotData& p)
{
    return is_real(p.data.engine()) || (p.reference && is_real(p.reference->data.engine()));
}
bool with_regenerator(const PlotData& p)
{
    return p.data.rigenerazione != 0 || (p.reference && p.reference->data.rigenerazione != 0);
}

std::vector<Bar> cut_bars(const PlotData& p, bool losses)
{
    const IdealCycle& c = p.cycle;
    const CrankSweep& s = p.sweep;
    const double gas = c.L23 + c.L34;
    std::vector<Bar> bars = {
        {"Q23 calore fornito", 0, c.Q23, heat_colour, true, c.Q23},
        {"L23 del gas, riscaldamento 2-3", 0, c.L23, work_colour, false, c.L23},
        {"L34 del gas, espansione 3-4", c.L23, gas, work_colour, false, c.L34},
        {"L12 sul gas, compressione 1-2", gas, gas - c.L12, on_gas_colour, false, -c.L12},
    };
    const std::vector<Bar> rest = {
        {"Ltag lavoro netto", 0, c.Ltag, compression_colour, true, c.Ltag},
        {"Q23 − Ltag calore ceduto", c.Ltag, c.Q23, rejected_colour, false, c.Q23 - c.Ltag},
        {"Lattr attrito della parete", c.Ltag, c.Ltag - s.Lattr, friction_colour, false, -s.Lattr},
        {"Lseg attrito dei segmenti", c.Ltag - s.Lattr, c.Ltag - s.Lp, friction_colour, false, -s.Lseg},
        {"Ltag − Lp al netto degli attriti", 0, c.Ltag - s.Lp, marked_colour, true, c.Ltag - s.Lp},
    };
    bars.insert(bars.end(), rest.begin(), rest.end());
    if (losses)
        for (const Bar& b : loss_bars("Ltag", c.Ltag, c.Lc, c.Le4, "Le4", "3-4"))
            bars.push_back(b);
    return bars;
}

std::vector<Bar> theoretical_bars(const PlotData& p, bool losses, bool regenerator)
{
    const IdealCycle& c = p.cycle;
    const double gas = c.L23 + c.L35;
    std::vector<Bar> bars = {
        {"Q23 calore fornito", 0, c.Q23, heat_colour, true, c.Q23},
        {"L23 del gas, riscaldamento 2-3", 0, c.L23, work_colour, false, c.L23},
        {"L35 del gas, espansione 3-5", c.L23, gas, work_colour, false, c.L35},
        {"L12 sul gas, compressione 1-2", gas, gas - c.L12, on_gas_colour, false, -c.L12},
        {"L51 sul gas, ritorno 5-1", gas - c.L12, gas - c.L12 - c.L51, on_gas_colour, false, -c.L51},
    };
    bars.push_back({"Lteor lavoro netto", 0, c.Lteor, expansion_colour, true, c.Lteor});
    bars.push_back({"Q23 − Lteor calore ceduto", c.Lteor, c.Q23, rejected_colour, false, c.Q23 - c.Lteor});
    if (regenerator) {
        // The regenerator's heat goes round, from the exhaust back to the
        // heating: of the heat supplied, what is still supplied from outside.
        bars.push_back({"Q_rig recuperato nel rigeneratore", c.Q23, c.Q_est, recovered_colour, false, -c.Q_rig});
        bars.push_back({"Q_est calore dall'esterno", 0, c.Q_est, heat_colour, true, c.Q_est});
    }
    if (losses)
        for (const Bar& b : loss_bars("Lteor", c.Lteor, c.Lc, c.Le, "Le", "3-5"))
            bars.push_back(b);
    return bars;
}

// A share of the heat supplied, in per cent with three digits.
std::string share(double part, double whole, bool defined)
{
    const double s = 100 * part / whole;
    if (!defined || !std::isfinite(s))
        return "—";
    const std::string t = general_text(s, 3);
    if (t.find('e') != std::string::npos)
        return display_number(s) + " %";
    return display_number(std::strtod(t.c_str(), nullptr)) + " %";
}

// A signed value in joules: "+13.5308 J", "−21.6995 J".
std::string signed_joule(double value)
{
    return (value > 0 ? "+" : "") + joule(value);
}

// The bars' ends and the efficiencies of a cycle, for telling two apart.
std::vector<double> balance_values(const PlotData& p)
{
    std::vector<double> values = {p.cycle.rendimento, p.cycle.rend_teor, p.sweep.Lp};
    for (const std::vector<Bar>& bars :
         {cut_bars(p, with_losses(p)), theoretical_bars(p, with_losses(p), with_regenerator(p))})
        for (const Bar& b : bars) {
            values.push_back(b.from);
            values.push_back(b.to);
        }
    return values;
}

// The reference, where its balance differs from the cycle's.
const PlotData* balance_reference(const PlotData& p)
{
    return p.reference && !same_values(balance_values(p), balance_values(*p.reference)) ? p.reference.get() : nullptr;
}

// The efficiencies as the figure says them: undefined where the heat is
// zero but for rounding, not marked where the cycle runs backwards.
std::vector<std::string> efficiencies_said(const PlotData& p, const std::string& before)
{
    const IdealCycle& c = p.cycle;
    const bool defined = !heat_is_rounding(c.T2, p.data.T3), backwards = p.data.T3 < c.T2;
    const std::string why_not = !defined ? "indefinito" : "non segnato";
    const bool shown = defined && !backwards;
    std::vector<std::string> said = {before +
                                         "rendimento = Ltag/Q23 = " + (shown ? display_number(c.rendimento) : why_not),
                                     "rend_teor = Lteor/Q23 = " + (shown ? display_number(c.rend_teor) : why_not),
                                     "rendimento al netto degli attriti (Ltag − Lp)/Q23 = " +
                                         (shown ? display_number((c.Ltag - p.sweep.Lp) / c.Q23) : why_not)};
    if (p.data.rigenerazione != 0)
        said.push_back("con il rigeneratore rend_rig = Lteor/Q_est = " +
                       (shown ? display_number(c.rend_rig) : why_not));
    // The most that any cycle between the two temperatures gives.
    said.push_back("di Carnot tra T1 e T3 rend_carnot = 1 − T1/T3 = " + display_number(c.rend_carnot));
    return said;
}

// What the figure's phases share: the bars of both cycles and of the
// reference, the rows' measures and the scale.
struct BalanceDrawing {
    BalanceDrawing(Svg& svg, const PlotData& p)
        : svg(svg), p(p), losses(with_losses(p)), regenerator(with_regenerator(p)), cut(cut_bars(p, losses)),
          theoretical(theoretical_bars(p, losses, regenerator)), r(balance_reference(p)),
          ref_cut(r ? cut_bars(*r, losses) : cut),
          ref_theoretical(r ? theoretical_bars(*r, losses, regenerator) : theoretical),
          defined(!heat_is_rounding(p.cycle.T2, p.data.T3))
    {
        std::vector<double> values = {0};
        for (const std::vector<Bar>* bars : {&cut, &theoretical, &ref_cut, &ref_theoretical})
            for (const Bar& b : *bars) {
                values.push_back(b.from);
                values.push_back(b.to);
            }
        any = round_range(values, low, high, 6);
    }

    Svg& svg;
    const PlotData& p;
    const bool losses, regenerator;  // the bars of the losses and of the regenerator, of both cycles
    const std::vector<Bar> cut, theoretical;
    const PlotData* r;  // the reference, where the figure draws it
    const std::vector<Bar> ref_cut, ref_theoretical;
    const bool defined;  // Q23 is not zero but for rounding
    // With a reference, each row has a line for it and a thin bar below the cycle's.
    const double rh = r ? 70 : row_height, band_top = r ? 40 : 21, bar_top_at = r ? 42 : 24;
    const double band_height = r ? bar_height + 14 : bar_height + 6;
    double low = 0, high = 1;
    bool any = false;      // a scale could be made
    bool omitted = false;  // a bar was not finite
};

// Light gridlines at round values, and the zero line darker, in the band of
// each bar, clear of the texts above it.
void balance_grid(BalanceDrawing& d, const Panel& panel, std::size_t bars)
{
    Path grid, zero;
    const std::vector<double> ticks = panel.x_ticks(6);
    for (std::size_t n = 0; n < bars; ++n) {
        const double band = panel.top + d.rh * static_cast<double>(n) + d.band_top;
        for (const double v : ticks)
            grid.segment({panel.x(v), band}, {panel.x(v), band + d.band_height});
        zero.segment({panel.x(0), band}, {panel.x(0), band + d.band_height});
    }
    d.svg.path(grid, {"#d8d8d8", 0.8});
    if (d.any)
        d.svg.path(zero, {ink, 1.2});
}

// The reference's value and the difference, and its bar, under the row at `row`.
void balance_reference_row(BalanceDrawing& d, const Panel& panel, const Bar& b, const Bar& rb, double row)
{
    // Two values that print the same differ by nothing at these digits:
    // what their stored values' difference adds is rounding.
    const double theirs = rb.item, difference = joule(b.item) == joule(theirs) ? 0 : b.item - rb.item;
    const TextStyle ref_style{tick_size, Anchor::end, false, reference_colour};
    std::string line =
        "riferimento " + (b.total ? joule(theirs) : signed_joule(theirs)) + " · differenza " + signed_joule(difference);
    if (text_width(line, tick_size) > panel.width)
        line = "rif. " + joule(std::strtod(general_text(theirs, 3).c_str(), nullptr)) + " · diff. " +
               joule(std::strtod(general_text(difference, 3).c_str(), nullptr));
    d.svg.text({panel.right(), row + 36}, line, ref_style);
    const double r0 = panel.x(rb.from), r1 = panel.x(rb.to);
    if (d.any && finite(r0, r1)) {
        d.svg.mark("riferimento");
        d.svg.rect({std::fmin(r0, r1), row + d.bar_top_at + bar_height + 2}, std::fmax(std::fabs(r1 - r0), 1.0), 6,
                   {"none", 0, reference_colour, 0.7});
        d.svg.mark(nullptr);
    }
}

// One bar's row from `row`: its name, its value and share of the heat, its bar.
void balance_row(BalanceDrawing& d, const Panel& panel, const Bar& b, double row)
{
    const double value = b.to - b.from;
    const TextStyle label_style{tick_size, Anchor::start, b.total};
    d.svg.text({panel.left, row + 17}, b.label, label_style);
    // The value and its share of the heat beside the name, or the value
    // alone where both do not fit, or to fewer digits.
    const double room = panel.width - text_width(b.label, tick_size, b.total) - 14;
    const std::string joules = b.total ? joule(value) : signed_joule(value);
    std::string said = joules + " · " + share(value, d.p.cycle.Q23, d.defined);
    if (text_width(said, tick_size, b.total) > room)
        said = joules;
    if (text_width(said, tick_size, b.total) > room)
        said = (value > 0 && !b.total ? "+" : "") + joule(std::strtod(general_text(value, 3).c_str(), nullptr));
    d.svg.text({panel.right(), row + 17}, said, {tick_size, Anchor::end, b.total});
    const double x0 = panel.x(b.from), x1 = panel.x(b.to), bar_top = row + d.bar_top_at;
    if (d.any && finite(x0, x1))
        d.svg.rect({std::fmin(x0, x1), bar_top}, std::fmax(std::fabs(x1 - x0), 1.0), bar_height,
                   {"none", 0, b.colour, 0.85});
    else
        d.omitted = true;
}

// The waterfall of one cycle under its title from `y`, the title of the
// class `title_class` if any; returns its panel.
Panel balance_waterfall(BalanceDrawing& d, const char* title, const std::vector<Bar>& bars,
                        const std::vector<Bar>& reference, double y, const char* title_class = nullptr)
{
    d.svg.mark(title_class);
    d.svg.text({margin, y + 20}, title, panel_title);
    d.svg.mark(nullptr);
    const double height = d.rh * static_cast<double>(bars.size()) + 6;
    Panel panel(margin, y + 34, width - 2 * margin, height, d.low, d.high, 0, 1);
    panel.room_left = panel.room_right = 0;
    balance_grid(d, panel, bars.size());
    double row = panel.top;
    for (std::size_t n = 0; n < bars.size(); ++n) {
        balance_row(d, panel, bars[n], row);
        if (d.r)
            balance_reference_row(d, panel, bars[n], reference[n], row);
        row += d.rh;
    }
    return panel;
}

// The scale below a waterfall.
void balance_scale(BalanceDrawing& d, const Panel& last)
{
    if (d.any) {
        const std::vector<double> ticks = last.x_ticks(6);
        const std::vector<std::string> labels = tick_labels(ticks);
        Path marks;
        for (std::size_t n = 0; n < ticks.size(); ++n) {
            marks.segment({last.x(ticks[n]), last.bottom()}, {last.x(ticks[n]), last.bottom() + 4});
            d.svg.text({last.x_label_at(ticks[n], labels[n]), last.bottom() + 20}, labels[n],
                       {tick_size, Anchor::middle});
        }
        d.svg.path(marks, {"black", 1});
    }
    d.svg.line({last.left, last.bottom()}, {last.right(), last.bottom()}, {"black", 1});
    d.svg.text({last.left + last.width / 2, last.bottom() + 44}, "energia per giro di manovella (J)", axis_title);
}

// The efficiencies, where they are efficiencies: not of a heat zero but for
// rounding, nor of a cycle run backwards, whose negative work over a
// negative heat would give a number that rises with friction; then the
// notes.  Returns the bottom.
double balance_efficiencies(BalanceDrawing& d, double y)
{
    const PlotData& p = d.p;
    const IdealCycle& c = p.cycle;
    Svg& svg = d.svg;
    const bool backwards = p.data.T3 < c.T2;
    double bottom =
        flow(svg, {margin, y}, width - 2 * margin, efficiencies_said(p, ""), {tick_size, Anchor::start, true});
    const TextStyle reference_text{tick_size, Anchor::start, false, reference_colour};
    if (d.r)
        bottom =
            flow(svg, {margin, bottom}, width - 2 * margin, efficiencies_said(*d.r, "riferimento: "), reference_text);
    else if (p.reference)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin, coincide_note, reference_text);
    bottom += 4;
    std::vector<std::string> notes;
    if (!d.defined)
        notes.push_back(
            "Il calore fornito Q23 è nell'arrotondamento di zero (T3 = T2): le quote di Q23 e i rendimenti "
            "sono indefiniti.");
    else if (backwards)
        notes.push_back(
            "Con T3 < T2 il riscaldamento 2-3 abbassa la temperatura: il calore e i lavori del ciclo sono "
            "negativi, e le barre vanno a sinistra dello zero. I rendimenti non sono segnati: il quoziente di un "
            "lavoro negativo e di un calore negativo non è un rendimento, e crescerebbe con l'attrito.");
    if (c.Ltag - p.sweep.Lp < 0 && !(p.data.T3 < c.T2))
        notes.push_back(
            "L'attrito del giro Lp supera il lavoro netto Ltag: al netto degli attriti il motore non dà "
            "lavoro.");
    if (d.omitted || !d.any)
        notes.push_back("Alcuni valori non finiti non sono stati disegnati.");
    for (const std::string& n : notes)
        bottom = paragraph(svg, {margin, bottom}, width - 2 * margin, n, note);
    return bottom;
}

// The height of this figure that an A4 page prints with its text at 8 pt
// (a page gives a figure 23 cm; the text is 17 units high), and what the
// figure has besides its rows: the titles, the inputs and the efficiencies.
constexpr double printed_page = 1380, beside_rows = 600;

}  // namespace

// A figure taller than a page prints at 8 pt is made to be cut between its
// waterfalls: a scale under each, the second's title of the class "pagina",
// where a page may cut it.
double balance_figure(Svg& svg, const PlotData& p, double top)
{
    BalanceDrawing d(svg, p);
    const double rows = d.rh * static_cast<double>(d.cut.size() + d.theoretical.size());
    const bool two_pages = rows + beside_rows > printed_page;
    const Panel cut = balance_waterfall(d, "Ciclo tagliato 1-2-3-4-1", d.cut, d.ref_cut, top + 8);
    if (two_pages)
        balance_scale(d, cut);
    const Panel last = balance_waterfall(d, "Ciclo teorico 1-2-3-5-1", d.theoretical, d.ref_theoretical,
                                         cut.bottom() + (two_pages ? 70 : 10), two_pages ? "pagina" : nullptr);
    balance_scale(d, last);
    return balance_efficiencies(d, last.bottom() + 80);
}

std::string balance_summary(const PlotData& p)
{
    const IdealCycle& c = p.cycle;
    return "Calore fornito Q23 = " + joule(c.Q23) + "; ciclo tagliato: L23 + L34 − L12 = Ltag = " + joule(c.Ltag) +
           ", calore ceduto " + joule(c.Q23 - c.Ltag) + ", attriti Lp = " + joule(p.sweep.Lp) +
           ", al netto degli attriti " + joule(c.Ltag - p.sweep.Lp) +
           "; ciclo teorico: L23 + L35 − L12 − L51 = Lteor = " + joule(c.Lteor) + ", calore ceduto " +
           joule(c.Q23 - c.Lteor) + ".";
}
