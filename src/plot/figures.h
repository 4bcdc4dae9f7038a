// The figures of the plot program, one SVG document: the p–V diagram of
// the cycle with the crank steps over it, the quantities of one turn of the
// crank, and work and efficiency against the maximum temperature.
#pragma once

#include <string>

#include "plot/plot_data.h"

std::string figures_svg(const PlotData& p);

// A group to lay over that document: crank step `step` (1 to 36) marked on
// the p–V diagram and on every crank panel.  Empty for any other step.
std::string figures_step(const PlotData& p, int step);
