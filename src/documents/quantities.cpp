/*
 * Looks up quantities by symbol or by the member that holds them, and reads their values out of a
 * PlotData. The lookups go through one list, built on first use from quantity_table and the inputs
 * it lacks, and a quantity's number is its position there. Values uses the same numbers, so they
 * hold within a run but shift when a row is inserted.
 */
#include "documents/quantities.h"

#include <limits>

#include "documents/inputs.h"

const std::vector<QuantityInfo>& quantities()
{
    // A static local is initialised once, even with several threads, and the list is const
    // afterwards, so references into it stay valid.
    static const std::vector<QuantityInfo> all = [] {
        std::vector<QuantityInfo> list(std::begin(quantity_table), std::end(quantity_table));
        for (int n = 0; n < input_count; ++n) {
            const InputInfo& input = input_table[n];
            const char* symbol = input_quantity(n);
            bool has_row = false;
            // The comparison uses the formula symbol, not the option name: cilindrata matches the
            // row V1 and is not added a second time.
            for (const QuantityInfo& q : quantity_table)
                has_row = has_row || std::string_view(q.symbol) == symbol;
            if (!has_row)
                list.push_back({.symbol = symbol,
                                .unit = input.unit,
                                .said = input.described,
                                .shown = input.real ? ShownFor::real : ShownFor::always,
                                .input = n});
        }
        return list;
    }();
    return all;
}

int quantity_named(std::string_view symbol)
{
    for (int n = 0; n < quantity_count(); ++n)
        if (symbol == quantity(n).symbol)
            return n;
    return -1;
}

namespace {

template <class Member, class Field>
int quantity_with(Member member, Field field)
{
    // Rows for the step before share a member with the plain row and must be passed over:
    // Lattr_prec stands ahead of Lattr, and would otherwise be found for CrankStep::Lattr.
    for (int n = 0; n < quantity_count(); ++n)
        if (quantity(n).*field == member && !quantity(n).before)
            return n;
    return -1;
}

}  // namespace

int quantity_of(Quantity IdealCycle::*member)
{
    return quantity_with(member, &QuantityInfo::cycle);
}

int quantity_of(Quantity CrankSweep::*member)
{
    return quantity_with(member, &QuantityInfo::sweep);
}

int quantity_of(Quantity CrankStep::*member)
{
    return quantity_with(member, &QuantityInfo::step);
}

const char* symbol_of(Quantity IdealCycle::*member)
{
    // The member must have a row, since the number is used as an index without a test for -1.
    return quantity(quantity_of(member)).symbol;
}

const char* quantity_name(const QuantityInfo& q)
{
    return q.asked_as ? q.asked_as : q.symbol;
}

double quantity_value(const QuantityInfo& q, const PlotData& p, int step)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const bool at_step = step >= 1 && step <= crank_steps;
    if (q.input >= 0)
        return input_value(Inputs{p.T1c, p.T3c, p.data.engine()}, q.input);
    if (q.plot)
        return p.*q.plot;
    if (q.data)
        return p.data.*q.data;
    if (q.cycle)
        return p.cycle.*q.cycle;
    if (q.step_number)
        return at_step ? step : nan;
    // The step is tried before the sweep because Lattr has both: step 5 reads steps[4], while step
    // 0 falls through to the total of the turn. A row of the step before reads steps[3] at step 5,
    // and gives 0 at step 1.
    if (q.step && at_step) {
        if (q.before)
            return step > 1 ? static_cast<double>(p.sweep.steps[static_cast<std::size_t>(step - 2)].*q.step) : 0.0;
        return p.sweep.steps[static_cast<std::size_t>(step - 1)].*q.step;
    }
    if (q.sweep)
        return p.sweep.*q.sweep;
    // A crank quantity without a total ends here as NaN; what remains are the constants.
    return q.step ? nan : q.constant;
}

Values::Values() : v_(static_cast<std::size_t>(quantity_count()), std::numeric_limits<double>::quiet_NaN())
{
}

std::string ascii_unit(const std::string& unit)
{
    // Only these two units are respelled; others pass through unchanged.
    return unit == "°C" ? "C" : unit == "cm³" ? "cm3" : unit;
}

std::string column_name(const char* symbol, const char* unit)
{
    const std::string ascii = ascii_unit(unit);
    return std::string(symbol) + (ascii.empty() ? "" : "_" + ascii);
}
