#include "documents/tables.h"

#include <initializer_list>

#include "documents/balance.h"
#include "documents/comparison.h"

namespace {

std::string field(Quantity value)
{
    return table_field(value);
}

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

// A unit as the headers of the tables write it, in ASCII.
std::string ascii_unit(const std::string& unit)
{
    return unit == "°C" ? "C" : unit == "cm³" ? "cm3" : unit;
}

}  // namespace

const char* table_names()
{
    return "stati, manovella, temperature, pressioni, entropia, bilancio, confronto";
}

bool table_named(const std::string& name, Table& table)
{
    for (const auto& [known, value] : {std::pair{"stati", Table::stati},
                                       {"manovella", Table::manovella},
                                       {"temperature", Table::temperature},
                                       {"pressioni", Table::pressioni},
                                       {"entropia", Table::entropia},
                                       {"bilancio", Table::bilancio},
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
        out = "T3c_C,Q23_J,Ltag_J,rendimento,Lteor_J,rend_teor\n";
        for (const CycleRow& r : p.temperatures)
            row(out,
                {field(r.x), field(r.Q23), field(r.Ltag), field(r.rendimento), field(r.Lteor), field(r.rend_teor)});
        break;
    case Table::pressioni:
        out = "P2_atm,T2c_C,Q23_J,Ltag_J,rendimento,Lteor_J,rend_teor\n";
        for (const CycleRow& r : p.pressures)
            row(out, {field(r.x), field(r.T2c), field(r.Q23), field(r.Ltag), field(r.rendimento), field(r.Lteor),
                      field(r.rend_teor)});
        break;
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
    case Table::confronto:
        if (!p.reference)
            return "";
        out = "grandezza,unita,ciclo,riferimento,differenza,rapporto\n";
        for (const ComparisonRow& r : comparison_rows(p))
            row(out, {r.name, ascii_unit(r.unit), field(r.ciclo), field(r.riferimento), field(r.differenza),
                      field(r.rapporto)});
        break;
    }
    if (decimal_comma) {
        // No field holds a comma or a semicolon of its own.
        for (char& ch : out)
            ch = ch == ',' ? ';' : ch == '.' ? ',' : ch;
    }
    return out;
}
