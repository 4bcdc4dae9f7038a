#include "figures/figures.h"

#include <cmath>

#include "figures/drawing.h"
#include "figures/figure_balance.h"
#include "figures/figure_crank.h"
#include "figures/figure_mechanism.h"
#include "figures/figure_pv.h"
#include "figures/figure_ts.h"
#include "figures/figure_varied.h"
#include "figures/labels.h"

using namespace drawing;

namespace {

const FigureInfo& info(Figure figure)
{
    for (const FigureInfo& f : figure_list)
        if (f.figure == figure)
            return f;
    return figure_list[0];
}

bool with_friction(Figure figure)
{
    return figure == Figure::manovella || figure == Figure::bilancio || figure == Figure::meccanismo;
}

// The figure's body from `top` down; returns its bottom.
double body(Svg& svg, const PlotData& p, Figure figure, double top, int angle)
{
    switch (figure) {
    case Figure::pv: return pv_figure(svg, p, top);
    case Figure::manovella: return crank_figure(svg, p, top);
    case Figure::temperature: return temperature_figure(svg, p, top);
    case Figure::pressioni: return pressure_figure(svg, p, top);
    case Figure::ts: return ts_figure(svg, p, top);
    case Figure::bilancio: return balance_figure(svg, p, top);
    case Figure::meccanismo: return mechanism_figure(svg, p, top, angle);
    }
    return top;
}

std::string summary(const PlotData& p, Figure figure, int angle)
{
    switch (figure) {
    case Figure::pv: return pv_summary(p);
    case Figure::manovella: return crank_summary(p);
    case Figure::temperature: return temperature_summary(p);
    case Figure::pressioni: return pressure_summary(p);
    case Figure::ts: return ts_summary(p);
    case Figure::bilancio: return balance_summary(p);
    case Figure::meccanismo: return mechanism_summary(p, angle);
    }
    return "";
}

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
    if (text.empty())
        return y;
    return paragraph(svg, {margin, y}, width - 2 * margin, text, {tick_size, Anchor::start, false, reference_colour});
}

// The description's sentence of the reference, or "".
std::string reference_sentence(const PlotData& p)
{
    const std::string text = reference_line_text(p);
    return text.empty() ? "" : " " + text;
}

// A figure's title and, standing alone, the inputs and the engine; returns
// where its body starts.
double header(Svg& svg, const PlotData& p, Figure figure, double top, bool alone)
{
    double y = paragraph(svg, {margin, top + 24}, width - 2 * margin, info(figure).title, title_style);
    if (alone) {
        y = flow(svg, {margin, y + 2}, width - 2 * margin, inputs_said(p, with_friction(figure)), line_style);
        y = name_reference(svg, p, y);
    }
    return y - 4;
}

constexpr double bottom_margin = 20;

}  // namespace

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
    const double bottom = body(svg, p, figure, header(svg, p, figure, 0, true), angle);
    const std::string title = info(figure).title;
    return svg.finish(bottom + bottom_margin, title.substr(title.find(' ') + 1),
                      inputs_sentence(p, with_friction(figure)) + reference_sentence(p) + " " +
                          summary(p, figure, angle));
}

std::string figures_svg(const PlotData& p, int angle)
{
    Svg svg(width);
    double y = paragraph(svg, {margin, 34}, width - 2 * margin, "Ciclo Brayton ideale di un motore monocilindrico",
                         {23, Anchor::start, true});
    y = flow(svg, {margin, y + 2}, width - 2 * margin, inputs_said(p, true), line_style);
    y = name_reference(svg, p, y);
    std::string description = inputs_sentence(p, true) + reference_sentence(p);
    for (const FigureInfo& f : figure_list) {
        y += 26;
        svg.line({margin, y}, {width - margin, y}, {"#bbbbbb", 1});
        y = body(svg, p, f.figure, header(svg, p, f.figure, y, false), angle);
        description += ' ';
        description += summary(p, f.figure, angle);
    }
    return svg.finish(y + bottom_margin, "Ciclo Brayton ideale di un motore monocilindrico", description);
}

std::string figure_caption(const PlotData& p, Figure figure)
{
    if (figure != Figure::pressioni)
        return "";
    return best_said(p, true) + "; " + best_said(p, false) + ".";
}

std::string figure_reference_line(const PlotData& p)
{
    return reference_line_text(p);
}

std::string figure_step(const PlotData& p, Figure figure, int angle)
{
    if (!is_crank_angle(angle) || (figure != Figure::pv && figure != Figure::manovella))
        return "";
    Svg scratch(width);
    const double top = header(scratch, p, figure, 0, true);
    Svg svg;
    svg.raw("<g class=\"passo-segnato\" pointer-events=\"none\">\n");
    if (figure == Figure::pv)
        pv_step(svg, p, top, angle);
    else
        crank_step(svg, p, top, angle);
    svg.raw("</g>\n");
    return svg.take();
}
