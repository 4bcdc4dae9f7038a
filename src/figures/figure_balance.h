// Figure 6: the energy balance of one cycle, per turn of the crank, as two
// waterfalls on one scale: where the heat supplied goes, phase by phase,
// for the cut and for the theoretical cycle, and the friction of the turn.
#pragma once

#include <string>

#include "documents/plot_data.h"
#include "figures/svg.h"

double balance_figure(Svg& svg, const PlotData& p, double top);

std::string balance_summary(const PlotData& p);
