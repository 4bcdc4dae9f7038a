#include "documents/tables.h"

#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <tuple>

#include "documents/questions.h"

std::string table_field(Quantity value)
{
    const float stored = static_cast<float>(static_cast<double>(value));
    if (!std::isfinite(stored))
        return "";
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, stored).ptr);
}

std::string shortest_text(Quantity value)
{
    if (std::isinf(value))
        return value > 0 ? "1e39" : "-1e39";
    return table_field(value);
}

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

// One row per quantity of the report, then the states' P, V and T: the value
// of each cycle, their difference and their ratio, from the stored values.
std::string comparison_rows(const PlotData& p, const PlotData& r)
{
    std::string out = "grandezza,unita,ciclo,riferimento,differenza,rapporto\n";
    auto add = [&out](const std::string& name, const std::string& unit, double a, double b) {
        row(out, {name, ascii_unit(unit), field(a), field(b), field(a - b), field(a / b)});
    };
    for (const Question& q : questions()) {
        if (q.crank)
            continue;
        add(q.name, q.unit, q.value(p, 0), q.value(r, 0));
        if (std::string(q.name) == "rend_teor")  // the report prints the friction coefficient here
            add("coeff_attr", "", p.sweep.coeff_attr, r.sweep.coeff_attr);
    }
    for (const auto& [letter, unit, member] :
         {std::tuple{"P", "atm", &CycleState::P}, {"V", "cm3", &CycleState::V}, {"T", "K", &CycleState::T}})
        for (std::size_t n = 0; n < 5; ++n)
            add(letter + std::to_string(n + 1), unit, p.states[n].*member, r.states[n].*member);
    return out;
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
        for (const BalanceItem& b : p.balance)
            row(out, {b.voce, b.ciclo, field(b.J), field(b.frazione_Q23)});
        break;
    case Table::confronto:
        if (!p.reference)
            return "";
        out = comparison_rows(p, *p.reference);
        break;
    }
    if (decimal_comma) {
        // No field holds a comma or a semicolon of its own.
        for (char& ch : out)
            ch = ch == ',' ? ';' : ch == '.' ? ',' : ch;
    }
    return out;
}
