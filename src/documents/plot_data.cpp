/*
 * Runs the engine model for one set of inputs and gathers the results in a PlotData, from which
 * the report text is printed on request. plot_data fills the structure in the order its parts
 * depend on each other; add_ranges then repeats the cycle over a span of temperatures or
 * pressures, at once or later. Each value of a span goes through varied_cycle, so a single point
 * asked for separately is computed in the same way as the rows of the curves.
 */
#include "documents/plot_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "documents/inputs.h"
#include "documents/round.h"

namespace {

// The row of `cycle`, the cycle of `engine` with `x` the varied value.
CycleRow cycle_row(Quantity x, const IdealCycle& cycle, const Engine& engine)
{
    const bool gives = regenerates(engine, cycle);
    return {x,
            cycle.T2c,
            cycle.Q23,
            cycle.Ltag,
            cycle.rendimento,
            cycle.Lteor,
            cycle.rend_teor,
            gives ? static_cast<double>(cycle.rend_rig) : std::numeric_limits<double>::quiet_NaN()};
}

// The values of a range within its limits; none where it has none.
std::vector<Quantity> range_within(const RangeLimits& limits, Range& why)
{
    // The reason is written on success too, so a caller can hand it to why_no_range without a
    // test.
    why = limits.why;
    return why == Range::made ? range_values(limits.low, limits.high) : std::vector<Quantity>{};
}

}  // namespace

bool heat_is_rounding(double T2, double T3)
{
    // The tolerance follows the spacing of floats at the larger temperature: between 512 and 1024
    // K neighbours lie about 0.000061 apart, so a difference up to about 0.00024 K counts as
    // rounding. With an infinite temperature the spacing is NaN and the answer is false.
    const float larger = std::fmax(std::fabs(static_cast<float>(T2)), std::fabs(static_cast<float>(T3)));
    const double last_place = static_cast<double>(std::nextafter(larger, std::numeric_limits<float>::infinity())) -
                              static_cast<double>(larger);
    return std::fabs(T3 - T2) <= 4 * last_place;
}

const char* why_no_range(Range range, bool temperatures)
{
    if (range == Range::not_finite)
        return temperatures ? "la temperatura di fine compressione T2c non è finita"
                            : "la temperatura T1c o T3c non è finita";
    if (range == Range::empty)
        return temperatures ? "T2c + 20 °C non è sotto l'estremo superiore dell'intervallo (2000 °C, o 1.5 volte T3c)"
                            : "già a 1.1 atm la compressione porta l'aria a meno di 20 °C da T3c";
    return "";
}

std::vector<Quantity> range_values(double low, double high)
{
    // The largest round step (1, 2 or 5 times a power of ten) that still
    // gives 100 values: between 100 and 250 of them.
    const double step = round_step_at_most((high - low) / 100);
    std::vector<Quantity> values = {low};
    // Each value is n * step rather than a running sum, so rounding errors do not build up. From
    // 320 to 2000 the step is 10: n starts at 33, giving 330 after the low bound, and the loop
    // ends at 1990.
    for (double n = std::floor(low / step) + 1; n * step < high; ++n) {
        // Close multiples can round to the same stored value, so only a strictly larger one is
        // kept and the list has no duplicates.
        const Quantity value = n * step;
        if (static_cast<double>(value) > static_cast<double>(values.back()))
            values.push_back(value);
    }
    // The loop stops short of the high bound, which is added here unless the last multiple already
    // rounded to it.
    if (static_cast<double>(Quantity(high)) > static_cast<double>(values.back()))
        values.push_back(high);
    return values;
}

std::vector<Quantity> temperature_range(double T2c, double T3c, Range& why)
{
    return range_within(temperature_limits(T2c, T3c), why);
}

std::vector<Quantity> pressure_range(double T1, double T3, double P2, Range& why)
{
    return range_within(pressure_limits(T1, T3, P2), why);
}

CycleRow varied_cycle(const PlotData& p, bool temperatures, Quantity x)
{
    const Engine& engine = p.data.engine();
    return cycle_row(x, temperatures ? ideal_cycle_of(p.T1c, x, engine) : cycle_at(x, p.T1c, p.T3c, engine), engine);
}

void add_ranges(PlotData& p, bool temperatures, bool pressures)
{
    // The flag makes a repeated call harmless, where it would otherwise append the rows twice. It
    // is set even if the range turns out empty; the reason then stays in p.temperature_range. The
    // cycle must already be computed, as its T2c sets the lower limit.
    if (temperatures && !p.temperatures_made) {
        p.temperatures_made = true;
        for (const Quantity T3c_row : temperature_range(p.cycle.T2c, p.T3c, p.temperature_range))
            p.temperatures.push_back(varied_cycle(p, true, T3c_row));
    }
    if (pressures && !p.pressures_made) {
        p.pressures_made = true;
        for (const Quantity P2_row : pressure_range(p.data.T1, p.data.T3, p.data.P2, p.pressure_range))
            p.pressures.push_back(varied_cycle(p, false, P2_row));
        // This does not depend on the rows above, so it is computed even when the pressure range
        // is empty.
        p.best = best_pressures(p.data, p.T1c, p.T3c);
    }
}

namespace {

// The report's blocks before the crank steps' rows.
void print_blocks_before_crank_rows(const PlotData& p, Printed& report)
{
    // report_of and first_crank_row_of both print through this function, so a line added here
    // moves the row number along with the text.
    print_engine_data(p.data, p.T1c, p.T3c, report);
    print_ideal_cycle(p.cycle, report);
    if (!is_real(p.data.engine()))
        return;
    // The inputs of the real cycle, " ciclo reale: eta_c = 0.8 eta_e = …", then its block.
    const Inputs inputs{p.T1c, p.T3c, p.data.engine()};
    report << " ciclo reale:";
    for (int n = 0; n < input_count; ++n)
        if (input_table[n].real)
            report << " " << input_table[n].symbol << " = " << input_value(inputs, n);
    report << '\n';
    print_real_cycle(p.cycle, p.data, report);
}

}  // namespace

std::string report_of(const PlotData& p)
{
    Printed report;
    print_blocks_before_crank_rows(p, report);
    print_crank_sweep(p.sweep, report);
    std::string text = report.str();
    text.pop_back();  // the empty line after the friction totals belongs to the dialogue
    return text;
}

int first_crank_row_of(const PlotData& p)
{
    Printed blocks;
    print_blocks_before_crank_rows(p, blocks);
    const std::string& text = blocks.str();
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + lines_before_crank_rows;
}

PlotData plot_data(Quantity T1c, Quantity T3c, const Engine& engine, bool ranges)
{
    PlotData p(T1c, T3c, engine);
    // The order matters: the cycle is computed from the engine data, the crank sweep from both,
    // and the states and entropy paths from the finished cycle. The ranges come last because they
    // read p.cycle and p.data.
    engine_data(p.data, T1c, T3c);
    ideal_cycle(p.cycle, p.data);
    crank_sweep(p.sweep, p.data, p.cycle);
    p.states = cycle_states(p.data, p.cycle, T1c, T3c);
    if (is_real(engine))
        p.more_states = real_states(p.data, p.cycle);
    p.entropy = entropy_paths(p.data, p.cycle, is_real(engine));
    if (ranges)
        add_ranges(p);
    return p;
}
