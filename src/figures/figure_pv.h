// Figure 1: pressure against volume, the ideal cycle with the areas of its
// two net works and the crank steps over it.
#pragma once

#include <string>

#include "documents/plot_data.h"
#include "figures/svg.h"

// Draws the figure's body from `top` down; returns its bottom.
double pv_figure(Svg& svg, const PlotData& p, double top);

// The crank step at `angle` degrees marked on the figure drawn from `top`.
void pv_step(Svg& svg, const PlotData& p, double top, int angle);

// The figure's main values, in words.
std::string pv_summary(const PlotData& p);
