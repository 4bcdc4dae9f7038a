/*
 * Runs the engine's blocks with their text thrown away and keeps the numbers. The data block goes
 * first, the cycle block reads its result, and the sweep reads both while a callback copies each
 * crank step into a row. The cycle's T2c then sets the range of maximum temperatures, and the
 * first two blocks run again, into fresh structures, for each of them.
 */
#include "plot/plot_data.h"

#include <cmath>
#include <limits>
#include <ostream>

#include "plot/round.h"

namespace {

constexpr double k = 1.4;  // ratio of specific heats

// The blocks print as they compute; here their text goes nowhere.
std::ostream& discard()
{
    static std::ostream nowhere(nullptr);
    return nowhere;
}

}  // namespace

std::vector<Quantity> temperature_range(double T2c, double T3c, TemperatureRange& why)
{
    why = TemperatureRange::made;
    if (!std::isfinite(T2c)) {
        why = TemperatureRange::end_of_compression_not_finite;
        return {};
    }
    const double low = T2c + 20;
    double high = 2000;
    if (std::isfinite(T3c) && 1.5 * T3c > high)
        high = std::fmin(1.5 * T3c, std::numeric_limits<float>::max());
    if (!(low < high)) {
        why = TemperatureRange::empty;
        return {};
    }
    // The largest round step (1, 2 or 5 times a power of ten) that still
    // gives 100 values: between 100 and 250 of them.
    const double step = round_step_at_most((high - low) / 100);
    std::vector<Quantity> values = {low};
    // Starts at the first multiple strictly above `low`, so the bound is not repeated. With T2c
    // 380 the bounds are 400 and 2000 and the step is 10: 410 to 1990 go between them, 161 values
    // in all.
    for (double n = std::floor(low / step) + 1; n * step < high; ++n) {
        const Quantity value = n * step;
        if (static_cast<double>(value) > static_cast<double>(values.back()))
            values.push_back(value);
    }
    if (static_cast<double>(Quantity(high)) > static_cast<double>(values.back()))
        values.push_back(high);
    return values;
}

PlotData plot_data(Quantity T1c, Quantity T3c)
{
    PlotData p;
    p.T1c = T1c;
    p.T3c = T3c;
    engine_data_block(p.data, T1c, T3c, discard());
    ideal_cycle_block(p.cycle, p.data, discard());
    crank_sweep_block(p.sweep, p.data, p.cycle, discard(), [&p](const CrankSweep& s) {
        p.rows[s.i - 1] = {s.i <= 18, s.alfag, s.psucc, s.V, s.P, s.Ft, s.Fn, s.Fattr, s.Lattr};
    });

    // P·V^k is constant from state 3: at V3/V1 = 0.1 and P3 = 40, P4 is about 1.59.
    p.P4 = std::pow(p.cycle.V3 / p.data.V1, k) * p.cycle.P3;
    p.V5 = std::pow(p.cycle.P3 / p.data.P1, 1 / k) * p.cycle.V3;

    for (const Quantity T3c_row : temperature_range(p.cycle.T2c, T3c, p.range)) {
        EngineData data;
        IdealCycle cycle;
        engine_data_block(data, T1c, T3c_row, discard());
        ideal_cycle_block(cycle, data, discard());
        p.temperatures.push_back({T3c_row, cycle.Q23, cycle.Ltag, cycle.rendimento, cycle.Lteor, cycle.rend_teor});
    }
    return p;
}
