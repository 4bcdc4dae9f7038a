// The figures layer (src/figures/): the SVG writer (svg), the drawing kit
// (drawing), the placement of labels and legends (labels), one file pair per
// figure (figure_pv, figure_crank, figure_varied for figures 3 and 4,
// figure_ts, figure_balance, figure_mechanism), and this file, which names
// them and makes their documents.  It includes the documents and the layers
// below them, never a face.
//
// The figures of the plot program, each an SVG document of its own or all
// of them in one: the p–V diagram with the crank steps, one turn of the
// crank, work and efficiency against the maximum temperature and against
// the compression pressure, the T–s diagram, the energy balance and the
// mechanism with its forces at one crank step.
#pragma once

#include <string>

#include "documents/plot_data.h"
#include "figures/svg.h"

enum class Figure { pv, manovella, temperature, pressioni, ts, bilancio, meccanismo };

// The figures, in one table: each with its names, what it needs and shows,
// and the functions that draw it.
struct FigureInfo {
    Figure figure;
    const char* name;   // on the command line and in the page
    const char* title;  // the figure's title line
    bool ranges;        // it shows the cycle over the ranges of T3c and P2
    bool friction;      // it says the friction's data with the inputs
    bool at_step;       // it is drawn at a crank step (else the same at every step)
    // Draws its body from `top` down, at the crank step at `angle` degrees;
    // returns its bottom.
    double (*body)(Svg& svg, const PlotData& p, double top, int angle);
    std::string (*summary)(const PlotData& p, int angle);  // its values, in words
    // The crank step at `angle` degrees marked on the body drawn from `top`;
    // null where no step is marked.
    void (*mark_step)(Svg& svg, const PlotData& p, double top, int angle);
    std::string (*caption)(const PlotData& p);  // a line beside it in the page; null for none
};

inline constexpr int figure_count = 7;
extern const FigureInfo figure_list[figure_count];

// The entry of `figure`.
const FigureInfo& figure_info(Figure figure);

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
