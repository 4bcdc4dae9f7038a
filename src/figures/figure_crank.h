// Figure 2: one turn of the crank, a panel for each quantity of its steps
// over the same angles.
#pragma once

#include <string>

#include "documents/plot_data.h"
#include "figures/svg.h"

double crank_figure(Svg& svg, const PlotData& p, double top);

// The crank step at `degrees` marked on every panel of the figure drawn
// from `top`.
void crank_step(Svg& svg, const PlotData& p, double top, int degrees);

std::string crank_summary(const PlotData& p);
