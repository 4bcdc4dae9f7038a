// Figure 5: temperature against entropy, both cycles as they are taught,
// with the heat supplied under the heating 2-3 and the net work inside
// each loop.
#pragma once

#include <string>

#include "documents/plot_data.h"
#include "figures/svg.h"

double ts_figure(Svg& svg, const PlotData& p, double top);

std::string ts_summary(const PlotData& p);
