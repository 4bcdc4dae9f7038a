// Figures 3 and 4: the work and the efficiency of both cycles as one
// quantity varies, the maximum temperature (3) or the compression
// pressure (4), with the report's own values marked and, in figure 4, the
// pressures of the largest works.
#pragma once

#include <string>

#include "documents/plot_data.h"
#include "figures/svg.h"

double temperature_figure(Svg& svg, const PlotData& p, double top);
double pressure_figure(Svg& svg, const PlotData& p, double top);

std::string temperature_summary(const PlotData& p);
std::string pressure_summary(const PlotData& p);

// A pressure of a largest work, as the figure says it ("7.449 atm").
std::string best_pressure_text(double P2);

// The largest work of the theoretical cycle, or of the cut one, in the words
// of the legend, the description and the page's caption alike: "Lteor
// massimo a P2 = 7.449 atm, dove T2 = √(T1·T3)", or why there is none.
std::string best_said(const PlotData& p, bool theoretical);
