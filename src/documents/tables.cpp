/*
 * Turns the results held in PlotData into one CSV text per table. table_named maps a word to a
 * Table, and table_csv switches on that value, writes the header and appends the rows. The two
 * tables over a range share cycles_over_a_range, which takes both header and cells from one list
 * of columns. Text is built with ',' between fields and '.' in decimals; a last pass swaps them if
 * the caller wants decimal commas.
 */
#include "documents/tables.h"

#include <initializer_list>
#include <span>

#include "documents/balance.h"
#include "documents/comparison.h"
#include "documents/inputs.h"
#include "documents/quantities.h"

namespace {

std::string field(Quantity value)
{
    return table_field(value);
}

// Joins the cells as they are, without quoting, so a cell must not hold a comma of its own. An
// empty cell keeps its place: "a", "", "b" give "a,,b".
void row(std::string& out, std::initializer_list<std::string> fields)
{
    bool first = true;
    for (const std::string& f : fields) {
        if (!first)
            out += ',';
        out += f;
        first = false;
    }
    out += '\n';
}

// A column of the tables over a range, after the varied input: a quantity
// of the cycle.  The end of compression only over the pressures (the
// range of the maximum temperature starts from it).
struct CycleColumn {
    Quantity CycleRow::*value;
    // Read for no value here: it only identifies the quantity whose symbol and unit head the
    // column. It must match `value`, or the cells stand under the wrong heading.
    Quantity IdealCycle::*quantity;
};
// T2c must stay first: the table over the temperatures drops it by position, with subspan(1).
constexpr CycleColumn cycle_columns[] = {
    {&CycleRow::T2c, &IdealCycle::T2c},     {&CycleRow::Q23, &IdealCycle::Q23},
    {&CycleRow::Ltag, &IdealCycle::Ltag},   {&CycleRow::rendimento, &IdealCycle::rendimento},
    {&CycleRow::Lteor, &IdealCycle::Lteor}, {&CycleRow::rend_teor, &IdealCycle::rend_teor},
};
// With a regenerator, then the efficiency with it, empty where it gives no heat.
constexpr CycleColumn regenerated_column = {&CycleRow::rend_rig, &IdealCycle::rend_rig};

// The table of the cycles over the range of the input called `varied`:
// its value, then `some` of the columns, and the regenerated efficiency's
// where the engine has a regenerator.
std::string cycles_over_a_range(const PlotData& p, const std::vector<CycleRow>& rows, const char* varied,
                                std::span<const CycleColumn> some)
{
    // A copy, so that the regenerated column can be appended while the shared array stays
    // constant.
    std::vector<CycleColumn> columns(some.begin(), some.end());
    if (p.data.rigenerazione != 0)
        columns.push_back(regenerated_column);
    const int n = input_named(varied);
    std::string out = column_name(input_table[n].symbol, input_table[n].unit);
    for (const CycleColumn& c : columns) {
        const QuantityInfo& q = quantity(quantity_of(c.quantity));
        out += "," + column_name(q.symbol, q.unit);
    }
    out += '\n';
    for (const CycleRow& r : rows) {
        // The varied input comes first, as in the header, then the cells in the order of
        // `columns`.
        out += field(r.x);
        for (const CycleColumn& c : columns)
            out += "," + field(r.*c.value);
        out += '\n';
    }
    return out;
}

}  // namespace

// Written by hand: a new table needs its name here, in table_named and a case in table_csv.
const char* table_names()
{
    return "stati, manovella, temperature, pressioni, entropia, bilancio, prestazioni, confronto";
}

// Leaves `table` untouched when no name matches, so the caller must look at the result first.
bool table_named(const std::string& name, Table& table)
{
    // The first pair is spelled out to give the list its element type; the others convert to it.
    for (const auto& [known, value] : {std::pair{"stati", Table::stati},
                                       {"manovella", Table::manovella},
                                       {"temperature", Table::temperature},
                                       {"pressioni", Table::pressioni},
                                       {"entropia", Table::entropia},
                                       {"bilancio", Table::bilancio},
                                       {"prestazioni", Table::prestazioni},
                                       {"confronto", Table::confronto}}) {
        if (name == known) {
            table = value;
            return true;
        }
    }
    return false;
}

std::string table_csv(Table table, const PlotData& p, bool decimal_comma)
{
    std::string out;
    switch (table) {
    case Table::stati:
        out = "stato,P_atm,V_cm3,T_K,T_C\n";
        // The five corner states are numbered from 1; the further ones follow under their own
        // names.
        for (std::size_t n = 0; n < 5; ++n) {
            const CycleState& state = p.states[n];
            row(out, {std::to_string(n + 1), field(state.P), field(state.V), field(state.T), field(state.Tc)});
        }
        for (const NamedState& s : p.more_states)
            row(out, {s.name, field(s.state.P), field(s.state.V), field(s.state.T), field(s.state.Tc)});
        break;
    case Table::manovella:
        out = "angolo_gradi,px_mm,V_cm3,P_rel_atm,Ft_N,Fn_N,Fa_N,La_J\n";
        for (const CrankStep& r : p.sweep.steps)
            row(out, {field(r.alfag), field(r.psucc), field(r.V), field(r.P), field(r.Ft), field(r.Fn), field(r.Fattr),
                      field(r.Lattr)});
        break;
    case Table::temperature:
        out = cycles_over_a_range(p, p.temperatures, "T3c", std::span(cycle_columns).subspan(1));
        break;
    case Table::pressioni: out = cycles_over_a_range(p, p.pressures, "p2", cycle_columns); break;
    case Table::entropia:
        out = "tratto,S_J_K,T_K\n";
        for (const EntropyPoint& e : p.entropy)
            row(out, {e.tratto, field(e.S), field(e.T)});
        break;
    case Table::bilancio:
        out = "voce,ciclo,J,frazione_Q23\n";
        for (const BalanceItem& b : balance_items(p))
            row(out, {b.voce, b.ciclo, field(b.J), field(b.frazione_Q23)});
        break;
    case Table::prestazioni:
        out = "grandezza,unita,valore\n";
        for (const QuantityInfo& q : quantities())
            if (q.performance)
                row(out, {q.symbol, ascii_unit(q.unit), field(quantity_value(q, p))});
        break;
    case Table::confronto:
        // Without a reference cycle the text is empty, with not even a header.
        if (!p.reference)
            return "";
        out = "grandezza,unita,ciclo,riferimento,differenza,rapporto\n";
        for (const ComparisonRow& r : comparison_rows(p))
            row(out, {r.name, ascii_unit(r.unit), field(r.ciclo), field(r.riferimento), field(r.differenza),
                      field(r.rapporto)});
        break;
    }
    // One pass maps each character once, so a comma made from a point is not turned into a
    // semicolon: "1.5,2" becomes "1,5;2". The header's separators change too.
    if (decimal_comma) {
        // No field holds a comma or a semicolon of its own.
        for (char& ch : out)
            ch = ch == ',' ? ';' : ch == '.' ? ',' : ch;
    }
    return out;
}
