// The solution step by step, in Italian: the data it starts from, then each
// quantity of the report with its formula in symbols, the same formula
// with the stored values put in, and its result as the report prints it,
// grouped as the report's blocks are; one crank step in full, and the
// friction of the turn.
#pragma once

#include <string>

#include "documents/plot_data.h"

// The text, UTF-8, one line a step: "NAME = FORMULA = NUMBERS = RESULT UNIT".
// `angle` is the crank step shown in full (10 to 360, a multiple of 10).
std::string worked_solution(const PlotData& p, int angle);
