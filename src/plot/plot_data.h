// The numbers behind the drawings and the tables of the plot program: the
// blocks of the engine model run for one pair of inputs without their text,
// the quantities of every crank step, and the cycle again over a range of
// maximum temperatures.
#pragma once

#include <array>
#include <vector>

#include "engine/crank_sweep.h"
#include "engine/engine_data.h"
#include "engine/ideal_cycle.h"
#include "engine/quantity.h"

// One step of the crank, as the sweep stored it.
struct SweepRow {
    bool compression;  // the first half-turn
    Quantity alfag, psucc, V, P, Ft, Fn, Fattr, Lattr;
};

// The cycle for one maximum temperature, computed as the report computes it.
struct TemperatureRow {
    Quantity T3c, Q23, Ltag, rendimento, Lteor, rend_teor;
};

// Where the range of maximum temperatures could not be made.
enum class TemperatureRange { made, end_of_compression_not_finite, empty };

struct PlotData {
    Quantity T1c, T3c;  // the inputs, °C
    EngineData data;
    IdealCycle cycle;
    CrankSweep sweep;  // after the sweep: its totals Lseg and Lp
    std::array<SweepRow, 36> rows;

    // Not quantities of the report: the pressure at state 4 and the volume
    // at state 5, from the adiabatic through state 3, for the drawing.
    Quantity P4;  // atm
    Quantity V5;  // cm³

    // The cycle for the given ambient temperature and maximum temperatures
    // from 20 °C above the end of compression up to 2000 °C (or 1.5 times
    // the given maximum, where that is larger and finite).
    TemperatureRange range = TemperatureRange::made;
    std::vector<TemperatureRow> temperatures;
};

PlotData plot_data(Quantity T1c, Quantity T3c);

// The maximum temperatures of the range: at least 100 values, the bounds
// and the multiples of a round step between them.  Empty when the range
// cannot be made.
std::vector<Quantity> temperature_range(double T2c, double T3c, TemperatureRange& why);
