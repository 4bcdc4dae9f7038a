/*
 * Turns plot data into SVG text: one figure, all of them stacked, or a group that marks one crank
 * step on a figure. What differs between figures sits in one constant table, and the functions
 * look up an entry and call through its pointers, so a new figure needs an entry there and a
 * larger count. Vertical position passes from call to call: the header returns where the body
 * starts, and the body returns its bottom, from which the document's height or the next figure's
 * start follows. The text description is built alongside from the same data.
 */
#include "figures/figures.h"

#include <cmath>

#include "documents/inputs.h"
#include "figures/drawing.h"
#include "figures/figure_balance.h"
#include "figures/figure_crank.h"
#include "figures/figure_mechanism.h"
#include "figures/figure_pv.h"
#include "figures/figure_ts.h"
#include "figures/figure_varied.h"
#include "figures/labels.h"

using namespace drawing;

// clang-format off
const FigureInfo figure_list[figure_count] = {
    {Figure::pv, "pv", "1. Diagramma pressione–volume del ciclo ideale", false, false, false,
     [](Svg& svg, const PlotData& p, double top, int) { return pv_figure(svg, p, top); },
     [](const PlotData& p, int) { return pv_summary(p); }, pv_step, nullptr},
    {Figure::manovella, "manovella", "2. Un giro di manovella, a passi di 10°", false, true, false,
     [](Svg& svg, const PlotData& p, double top, int) { return crank_figure(svg, p, top); },
     [](const PlotData& p, int) { return crank_summary(p); }, crank_step, nullptr},
    {Figure::temperature, "temperature", "3. Lavoro e rendimento al variare di T3c", true, false, false,
     [](Svg& svg, const PlotData& p, double top, int) { return temperature_figure(svg, p, top); },
     [](const PlotData& p, int) { return temperature_summary(p); }, nullptr, nullptr},
    {Figure::pressioni, "pressioni", "4. Lavoro e rendimento al variare di P2", true, false, false,
     [](Svg& svg, const PlotData& p, double top, int) { return pressure_figure(svg, p, top); },
     [](const PlotData& p, int) { return pressure_summary(p); }, nullptr,
     [](const PlotData& p) { return best_said(p, true) + "; " + best_said(p, false) + "."; }},
    {Figure::ts, "ts", "5. Diagramma temperatura–entropia del ciclo ideale", false, false, false,
     [](Svg& svg, const PlotData& p, double top, int) { return ts_figure(svg, p, top); },
     [](const PlotData& p, int) { return ts_summary(p); }, nullptr, nullptr},
    {Figure::bilancio, "bilancio", "6. Bilancio dell'energia di un ciclo, per giro di manovella", false, true, false,
     [](Svg& svg, const PlotData& p, double top, int) { return balance_figure(svg, p, top); },
     [](const PlotData& p, int) { return balance_summary(p); }, nullptr, nullptr},
    {Figure::meccanismo, "meccanismo", "7. Il meccanismo a un passo di manovella, con le sue forze", false, true, true,
     mechanism_figure, mechanism_summary, nullptr, nullptr},
};
// clang-format on

const FigureInfo& figure_info(Figure figure)
{
    for (const FigureInfo& f : figure_list)
        if (f.figure == figure)
            return f;
    // A value without an entry gets the first one, p–V, so the reference returned is valid for any
    // argument.
    return figure_list[0];
}

namespace {

// Joins the pieces with commas and closes with a full stop; with no pieces the result is just ".".
std::string inputs_sentence(const PlotData& p, bool friction)
{
    std::string text;
    for (const std::string& piece : inputs_said(p, friction))
        text += (text.empty() ? "" : ", ") + piece;
    return text + ".";
}

// The line that names the reference, if there is one, from `y`; returns
// the baseline below it.
double name_reference(Svg& svg, const PlotData& p, double y)
{
    const std::string text = reference_line_text(p);
    // With no reference `y` comes back unchanged, so the body moves up and no blank line is left.
    if (text.empty())
        return y;
    return paragraph(svg, {margin, y}, width - 2 * margin, text, {tick_size, Anchor::start, false, reference_colour});
}

// The description's sentence of the reference, or "".
std::string reference_sentence(const PlotData& p)
{
    const std::string text = reference_line_text(p);
    // The blank before it belongs to this sentence, so that callers can append the result as it is
    // and get no double blank when there is no reference.
    return text.empty() ? "" : " " + text;
}

// A figure's title for the cycle of `p`: "del ciclo reale" for a real one.
std::string title_of(const FigureInfo& f, const PlotData& p)
{
    std::string title = f.title;
    const std::size_t ideal = title.find("del ciclo ideale");
    // Titles without these words, such as that of figure 3, pass through untouched. The 16 is the
    // length of "del ciclo ideale" and must change with it.
    if (ideal != std::string::npos && is_real(p.data.engine()))
        title.replace(ideal, 16, "del ciclo reale");
    return title;
}

// A figure's title and, standing alone, the inputs and the engine; returns
// where its body starts.
double header(Svg& svg, const PlotData& p, Figure figure, double top, bool alone)
{
    double y = paragraph(svg, {margin, top + 24}, width - 2 * margin, title_of(figure_info(figure), p), title_style);
    // In the document of all the figures the inputs and the reference are written once at its
    // head, so there only the title is drawn here.
    if (alone) {
        y = flow(svg, {margin, y + 2}, width - 2 * margin, inputs_said(p, figure_info(figure).friction), line_style);
        y = name_reference(svg, p, y);
    }
    return y - 4;
}

constexpr double bottom_margin = 20;

}  // namespace

// The match is exact, case included; on false `figure` keeps the value it had.
bool figure_named(const std::string& name, Figure& figure)
{
    for (const FigureInfo& f : figure_list)
        if (name == f.name) {
            figure = f.figure;
            return true;
        }
    return false;
}

std::string figure_names()
{
    std::string names;
    for (const FigureInfo& f : figure_list)
        names += (names.empty() ? "" : ", ") + std::string(f.name);
    return names;
}

std::string figure_svg(const PlotData& p, Figure figure, int angle)
{
    Svg svg(width);
    const FigureInfo& f = figure_info(figure);
    // The header is an argument of the body's call, so it is drawn first and its result is the
    // body's top.
    const double bottom = f.body(svg, p, header(svg, p, figure, 0, true), angle);
    const std::string title = title_of(f, p);
    // The document's title drops the number: "3. Lavoro e rendimento…" becomes "Lavoro e
    // rendimento…", cut after the first blank.
    return svg.finish(bottom + bottom_margin, title.substr(title.find(' ') + 1),
                      inputs_sentence(p, f.friction) + reference_sentence(p) + " " + f.summary(p, angle));
}

std::string figures_svg(const PlotData& p, int angle)
{
    Svg svg(width);
    const std::string title = std::string("Ciclo Brayton ") + (is_real(p.data.engine()) ? "reale" : "ideale") +
                              " di un motore monocilindrico";
    double y = paragraph(svg, {margin, 34}, width - 2 * margin, title, {23, Anchor::start, true});
    // The friction's data are included here whatever each figure's own flag says, since this list
    // serves them all.
    y = flow(svg, {margin, y + 2}, width - 2 * margin, inputs_said(p, true), line_style);
    y = name_reference(svg, p, y);
    std::string description = inputs_sentence(p, true) + reference_sentence(p);
    for (const FigureInfo& f : figure_list) {
        y += 26;
        svg.line({margin, y}, {width - margin, y}, {"#bbbbbb", 1});
        // `y` goes in as the separating line's height and comes out as this figure's bottom, where
        // the next gap of 26 starts.
        y = f.body(svg, p, header(svg, p, f.figure, y, false), angle);
        description += ' ';
        description += f.summary(p, angle);
    }
    return svg.finish(y + bottom_margin, title, description);
}

std::string figure_caption(const PlotData& p, Figure figure)
{
    const FigureInfo& f = figure_info(figure);
    // Only entries with a caption function give text; a null one gives "".
    return f.caption ? f.caption(p) : "";
}

std::string figure_reference_line(const PlotData& p)
{
    return reference_line_text(p);
}

std::string figure_step(const PlotData& p, Figure figure, int angle)
{
    const FigureInfo& f = figure_info(figure);
    // Checked before anything is drawn: the entries of figures without a step mark hold a null
    // pointer here.
    if (!is_crank_angle(angle) || !f.mark_step)
        return "";
    Svg scratch(width);
    // The header is drawn on a scratch page only to learn where the body starts. Its arguments
    // must stay those figure_svg uses, top 0 and standing alone, or the mark would be shifted from
    // the figure below it, as the inputs may wrap onto several lines.
    const double top = header(scratch, p, figure, 0, true);
    Svg svg;
    // With pointer events off, the mouse reaches the figure under the group.
    svg.raw("<g class=\"passo-segnato\" pointer-events=\"none\">\n");
    f.mark_step(svg, p, top, angle);
    svg.raw("</g>\n");
    return svg.take();
}
