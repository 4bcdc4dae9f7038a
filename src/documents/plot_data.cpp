#include "documents/plot_data.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>

#include "documents/round.h"

namespace {

using gas::k;

// The cycle of `engine` for the two temperatures, with `x` the varied value.
CycleRow cycle_row(Quantity x, Quantity T1c, Quantity T3c, const Engine& engine)
{
    EngineData data(engine);
    IdealCycle cycle;
    engine_data(data, T1c, T3c);
    ideal_cycle(cycle, data);
    return {x, cycle.T2c, cycle.Q23, cycle.Ltag, cycle.rendimento, cycle.Lteor, cycle.rend_teor};
}

// The net works of the cycle of `engine` with the compression pressure P2.
CycleRow cycle_at(double P2, Quantity T1c, Quantity T3c, Engine engine)
{
    engine.P2 = P2;
    return cycle_row(P2, T1c, T3c, engine);
}

// The pressure of the largest Ltag.  With x = (P2/P1)^((k−1)/k), Ltag =
// R (T3 − T1 x) + Cv (T3 − T3^k / (T1^(k−1) x^k)) − Cv T1 (x − 1), whose
// slope is zero where x^(k+1) = k Cv / (Cv + R) · (T3/T1)^k, that is where
// T4 = T2 (Cv + R) / (k Cv): the only maximum, the curve bending down
// everywhere.  Not a number where it lies at or below P1.
void best_cut_cycle(PlotData& p, const Engine& engine)
{
    const EngineData& d = p.data;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double T1 = d.T1, T3 = d.T3, Cv = d.Cv, R = d.R;
    const double x = std::pow(k * Cv / (Cv + R) * std::pow(T3 / T1, k), 1 / (k + 1));
    const bool above = std::isfinite(x) && x > 1 && T1 > 0;
    p.best_P2_tag = above ? d.P1 * std::pow(x, k / (k - 1)) : nan;
    p.best_Ltag = above ? static_cast<double>(cycle_at(p.best_P2_tag, p.T1c, p.T3c, engine).Ltag) : nan;
}

// The top of a range: `usual`, or 1.5 times the given value where that is
// larger and finite, within the float range.
double top_of_range(double usual, double given)
{
    if (std::isfinite(given) && 1.5 * given > usual)
        return std::fmin(1.5 * given, std::numeric_limits<float>::max());
    return usual;
}

}  // namespace

bool heat_is_rounding(double T2, double T3)
{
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
    for (double n = std::floor(low / step) + 1; n * step < high; ++n) {
        const Quantity value = n * step;
        if (static_cast<double>(value) > static_cast<double>(values.back()))
            values.push_back(value);
    }
    if (static_cast<double>(Quantity(high)) > static_cast<double>(values.back()))
        values.push_back(high);
    return values;
}

std::vector<Quantity> temperature_range(double T2c, double T3c, Range& why)
{
    why = Range::made;
    if (!std::isfinite(T2c)) {
        why = Range::not_finite;
        return {};
    }
    const double low = T2c + 20, high = top_of_range(2000, T3c);
    if (!(low < high)) {
        why = Range::empty;
        return {};
    }
    return range_values(low, high);
}

std::vector<Quantity> pressure_range(double T1, double T3, double P2, Range& why)
{
    why = Range::made;
    if (!std::isfinite(T1) || !std::isfinite(T3)) {
        why = Range::not_finite;
        return {};
    }
    // The adiabatic compression from 1 atm at T1 reaches T3 − 20 K at this
    // pressure; beyond it the heating would be small, then negative.
    const double low = 1.1, limit = std::pow((T3 - 20) / T1, k / (k - 1)), top = top_of_range(30, P2);
    const double high = limit < top ? limit : top;
    if (!(low < limit) || !(low < high)) {
        why = Range::empty;
        return {};
    }
    return range_values(low, high);
}

CycleRow varied_cycle(const PlotData& p, bool temperatures, Quantity x)
{
    Engine engine = p.data.engine;
    if (!temperatures)
        engine.P2 = x;
    return cycle_row(x, p.T1c, temperatures ? x : p.T3c, engine);
}

void add_ranges(PlotData& p)
{
    if (p.ranges)
        return;
    p.ranges = true;
    const Engine& engine = p.data.engine;
    const Quantity T1c = p.T1c, T3c = p.T3c;
    for (const Quantity T3c_row : temperature_range(p.cycle.T2c, T3c, p.temperature_range))
        p.temperatures.push_back(varied_cycle(p, true, T3c_row));
    for (const Quantity P2_row : pressure_range(p.data.T1, p.data.T3, engine.P2, p.pressure_range))
        p.pressures.push_back(varied_cycle(p, false, P2_row));

    const EngineData& d = p.data;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double T1 = d.T1, T3 = d.T3;
    const bool warmer = std::isfinite(T1) && std::isfinite(T3) && T1 > 0 && T3 > T1;
    p.best_P2_teor = warmer ? d.P1 * std::pow(d.T3 / d.T1, 1 / (2 * gas::e1)) : nan;
    p.best_Lteor = warmer ? static_cast<double>(cycle_at(p.best_P2_teor, T1c, T3c, engine).Lteor) : nan;
    best_cut_cycle(p, engine);
}

PlotData plot_data(Quantity T1c, Quantity T3c, const Engine& engine, bool ranges)
{
    PlotData p(T1c, T3c, engine);
    std::ostringstream report;
    engine_data_block(p.data, T1c, T3c, report);
    ideal_cycle_block(p.cycle, p.data, report);
    crank_sweep_block(p.sweep, p.data, p.cycle, report, [&p](const CrankSweep& s) {
        p.rows[s.i - 1] = {s.i <= 18, s.alfag, s.psucc, s.V,       s.P,  s.Ft,     s.Fn,
                           s.Fattr,   s.Lattr, s.alfa,  s.sinalfa, s.ph, s.deltap, s.tgbeta};
    });
    p.report = report.str();
    p.report.pop_back();  // the empty line after the friction totals belongs to the dialogue

    p.P4 = std::pow(p.cycle.V3 / p.data.V1, k) * p.cycle.P3;
    p.V5 = std::pow(p.cycle.P3 / p.data.P1, 1 / k) * p.cycle.V3;

    p.entropy = entropy_paths(p.data, p.cycle);
    p.balance = balance_items(p.cycle, p.sweep);
    if (ranges)
        add_ranges(p);
    return p;
}
