// The figures layer (src/figures/): the SVG writer (svg), the drawing kit
// (drawing), the placement of labels and legends (labels), one file pair per
// figure (figure_pv, figure_crank, figure_varied for figures 3 and 4,
// figure_ts, figure_balance), and this file, which names them and makes
// their documents.  It includes the documents and the layers below them,
// never a face.
//
// The figures of the plot program, each an SVG document of its own or all
// of them in one: the p–V diagram with the crank steps, one turn of the
// crank, work and efficiency against the maximum temperature and against
// the compression pressure, the T–s diagram and the energy balance.
#pragma once

#include <string>

#include "documents/plot_data.h"

enum class Figure { pv, manovella, temperature, pressioni, ts, bilancio, meccanismo };

struct FigureInfo {
    Figure figure;
    const char* name;   // on the command line and in the page
    const char* title;  // the figure's title line
};

inline constexpr FigureInfo figure_list[] = {
    {Figure::pv, "pv", "1. Diagramma pressione–volume del ciclo ideale"},
    {Figure::manovella, "manovella", "2. Un giro di manovella, a passi di 10°"},
    {Figure::temperature, "temperature", "3. Lavoro e rendimento al variare di T3c"},
    {Figure::pressioni, "pressioni", "4. Lavoro e rendimento al variare di P2"},
    {Figure::ts, "ts", "5. Diagramma temperatura–entropia del ciclo ideale"},
    {Figure::bilancio, "bilancio", "6. Bilancio dell'energia di un ciclo, per giro di manovella"},
    {Figure::meccanismo, "meccanismo", "7. Il meccanismo a un passo di manovella, con le sue forze"},
};

// The figure called `name`; false if there is none.
bool figure_named(const std::string& name, Figure& figure);

// The names, for a message: "pv, manovella, …, bilancio".
std::string figure_names();

// One figure as a document of its own: its title line, the inputs and the
// engine, its legend and its axes, laid out for its own size; the
// mechanism at the crank step at `angle` degrees (a multiple of 10 from 10
// to 360).
std::string figure_svg(const PlotData& p, Figure figure, int angle = usual_crank_angle);

// Every figure, one below the other, under one title, in one document.
std::string figures_svg(const PlotData& p, int angle = usual_crank_angle);

// A line that the page shows beside the figure, where it has one: the
// pressures of the largest works beside figure 4.
std::string figure_caption(const PlotData& p, Figure figure);

// The line under a figure's inputs that names its reference ("" without).
std::string figure_reference_line(const PlotData& p);

// A group to lay over the document of `figure` (p–V or crank turn): the
// crank step at `angle` degrees marked on it.  Empty for any other figure,
// or an angle that is not a crank step's.
std::string figure_step(const PlotData& p, Figure figure, int angle);
