// Figure 7: the slider-crank mechanism to scale at one crank step, the
// cylinder, the piston, the rod and the crank, with the forces of that
// step that make the friction, and the step's numbers.
#pragma once

#include <string>

#include "documents/plot_data.h"
#include "figures/svg.h"

// Draws the figure's body from `top` down for the crank step at `angle`
// degrees (a multiple of 10 from 10 to 360); returns its bottom.
double mechanism_figure(Svg& svg, const PlotData& p, double top, int angle);

// The figure's values, in words.
std::string mechanism_summary(const PlotData& p, int angle);
