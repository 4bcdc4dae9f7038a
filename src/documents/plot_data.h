// The documents layer (src/documents/): what every face shows, made from
// the engine: the table of inputs (inputs) and the table of quantities
// (quantities), the cycle of one input and over ranges of inputs
// (plot_data), the energy balance (balance), the tables (tables), the
// worked solution (worked_solution, from the list of its steps,
// solution_steps, its formulas read by formula), the careful student
// (student), an exercise's questions and a class's key (questions), two
// cycles compared (comparison), and the round numbers of ranges and axes
// (round).  It includes the engine and the reader, never a figure or a face.
//
// The numbers behind the drawings and the tables of the plot program: the
// blocks of the engine model run for one pair of inputs and one engine, the
// report they print, the quantities of every crank step, and the cycle again
// over a range of maximum temperatures and over a range of compression
// pressures.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/crank_sweep.h"
#include "engine/engine_data.h"
#include "engine/entropy.h"
#include "engine/ideal_cycle.h"
#include "engine/quantity.h"
#include "engine/varied_cycle.h"

// The cycle for one value of the varied quantity (the maximum temperature
// T3c, °C, or the compression pressure P2, atm), computed as the report
// computes it.
struct CycleRow {
    Quantity x;
    Quantity T2c, Q23, Ltag, rendimento, Lteor, rend_teor;
    Quantity rend_rig;  // with the regenerator, where it gives heat (else not a number)
};

// Why the range of maximum temperatures, or of compression pressures,
// could not be made ("" if it was).
const char* why_no_range(Range range, bool temperatures);

// Whether the heating from T2 to T3 (K) lies within the rounding of the
// stored temperatures (a few units of their last place), so that the heat
// supplied is zero but for rounding, and the efficiencies are quotients of
// rounding noise.
bool heat_is_rounding(double T2, double T3);

struct PlotData {
    PlotData(Quantity T1c, Quantity T3c, const Engine& engine) : T1c(T1c), T3c(T3c), data(engine) {}

    Quantity T1c, T3c;  // the inputs, °C
    EngineData data;
    IdealCycle cycle;
    CrankSweep sweep;  // its 36 steps, and its totals Lseg and Lp

    // The five states of the cycle, 1 to 5, and for a real cycle the ideal
    // ends and the regenerator's states.
    std::array<CycleState, 5> states;
    std::vector<NamedState> more_states;

    // The cycle for the given ambient temperature and engine, and maximum
    // temperatures from 20 °C above the end of compression up to 2000 °C
    // (or 1.5 times the given maximum, where that is larger and finite).
    Range temperature_range = Range::made;
    std::vector<CycleRow> temperatures;
    // The cycle for the given temperatures and engine, and compression
    // pressures from 1.1 atm up to 30 atm (or 1.5 times the given P2, where
    // that is larger), below the pressure at which the compression alone
    // would bring the air to 20 °C under the maximum.
    Range pressure_range = Range::made;
    std::vector<CycleRow> pressures;

    // The compression pressures at which the net works are largest, and
    // those works.
    BestPressures best;

    // The cycles over the range of maximum temperatures are there; those
    // over the range of pressures, with the pressures of the largest works.
    bool temperatures_made = false, pressures_made = false;

    // The points of the T–s diagram.
    std::vector<EntropyPoint> entropy;

    // The cycle it is compared with, if any (comparison.h): its numbers
    // without the cycles over the ranges.
    std::shared_ptr<const PlotData> reference;
};

// The numbers of the drawings for these inputs and this engine; without
// `ranges`, all but the cycles over the ranges of maximum temperatures and
// of compression pressures (and the pressures of the largest works), which
// add_ranges adds when they are needed: those of either range alone, for a
// document that shows only one.
PlotData plot_data(Quantity T1c, Quantity T3c, const Engine& engine = {}, bool ranges = true);
void add_ranges(PlotData& p, bool temperatures = true, bool pressures = true);

// The blocks of the report as brayton prints them for this engine, from
// the echo of the inputs to the friction totals, printed when asked for:
// a figure needs none of it.
std::string report_of(const PlotData& p);
// The line of that report (from 0) that holds its first crank step's row,
// the others following it.
int first_crank_row_of(const PlotData& p);

// The cycle on the curves of figures 3 and 4 of `p` at `x`: with the
// maximum temperature x (°C) where `temperatures`, else with the
// compression pressure x (atm), and every other input as in `p`.
CycleRow varied_cycle(const PlotData& p, bool temperatures, Quantity x);

// The maximum temperatures of the range, °C.  Empty when the range cannot
// be made.
std::vector<Quantity> temperature_range(double T2c, double T3c, Range& why);

// The compression pressures of the range, atm, for the intake at `T1` and
// the maximum `T3` (both K).  Empty when the range cannot be made.
std::vector<Quantity> pressure_range(double T1, double T3, double P2, Range& why);

// Between `low` and `high`: at least 100 values, the bounds and the
// multiples of a round step between them, each stored as a quantity.
std::vector<Quantity> range_values(double low, double high);
