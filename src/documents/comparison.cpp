#include "documents/comparison.h"

#include <cmath>
#include <tuple>

#include "documents/number_text.h"
#include "documents/questions.h"
#include "documents/quoted.h"
#include "reader/reader.h"

Inputs inputs_of(const PlotData& p)
{
    return {p.T1c, p.T3c, p.data.engine()};
}

bool read_changes(const std::string& text, std::vector<Change>& changes, std::string& error)
{
    changes.clear();
    if (text.empty())
        return true;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(at, end - at);
        const std::size_t sign = item.find_first_of("=:");
        const int n = sign == std::string::npos ? -1 : input_named(item.substr(0, sign));
        if (n < 0) {
            error =
                "confronto non valido: " + in_quotes(item) + " (NOME=VALORE, separati da virgole, con NOME tra " +
                input_names() +
                (sign == std::string::npos && !item.empty() && item.find_first_not_of("0123456789") == std::string::npos
                     ? "; il separatore decimale è il punto, per esempio p2=8.5)"
                     : ")");
            return false;
        }
        const InputInfo& input = input_table[n];
        for (const Change& c : changes)
            if (c.input == n) {
                error = std::string("nel confronto '") + input.name + "' è dato più di una volta";
                return false;
            }
        const std::string value = item.substr(sign + 1);
        Inputs read;
        if (!read_input(n, value, read)) {
            error =
                std::string("valore non valido per '") + input.name + "' nel confronto: " + in_quotes(value) +
                (input.metavar ? std::string(" (deve essere ") + input.rule + ")" : std::string(" (non è un numero)"));
            return false;
        }
        changes.push_back({n, input.of(read)});
        at = end + 1;
    }
    return true;
}

Inputs changed(Inputs inputs, const std::vector<Change>& changes)
{
    for (const Change& c : changes)
        input_table[c.input].of(inputs) = c.value;
    return inputs;
}

std::vector<int> differing(const Inputs& main, const Inputs& reference)
{
    std::vector<int> out;
    for (int n = 0; n < input_count; ++n)
        if (!(static_cast<double>(input_value(main, n)) == static_cast<double>(input_value(reference, n))))
            out.push_back(n);
    return out;
}

std::string changes_text(const Inputs& main, const Inputs& reference, char separator)
{
    std::string text;
    for (const int n : differing(main, reference))
        text += (text.empty() ? "" : ",") + std::string(input_table[n].name) + separator +
                shortest_text(input_value(reference, n));
    return text;
}

std::string inputs_line(const Inputs& inputs)
{
    std::string line;
    for (int n = 0; n < input_count; ++n)
        line += (n ? " " : "") + std::string(input_table[n].name) + "=" + shortest_text(input_value(inputs, n));
    return line;
}

void add_reference(PlotData& p, const Inputs& reference)
{
    p.reference = std::make_shared<const PlotData>(plot_data(reference.T1c, reference.T3c, reference.engine, false));
}

std::string comparison_report(const PlotData& p)
{
    if (!p.reference)
        return p.report;
    return "Ciclo: " + inputs_line(inputs_of(p)) + "\n" + p.report +
           "\nRiferimento: " + inputs_line(inputs_of(*p.reference)) + "\n" + p.reference->report;
}

int comparison_report_first_row(const PlotData& p)
{
    return p.first_crank_row + (p.reference ? 1 : 0);  // below the line that names the main cycle
}

std::vector<ComparisonRow> comparison_rows(const PlotData& p)
{
    std::vector<ComparisonRow> rows;
    if (!p.reference)
        return rows;
    const PlotData& r = *p.reference;
    auto add = [&rows](const std::string& name, const std::string& unit, double a, double b) {
        rows.push_back({name, unit, a, b, a - b, a / b});
    };
    for (const Question& q : questions()) {
        if (q.crank)
            continue;
        add(q.name, q.unit, q.value(p, 0), q.value(r, 0));
        if (std::string(q.name) == "rend_teor")  // the report prints the friction coefficient here
            add("coeff_attr", "", p.sweep.coeff_attr, r.sweep.coeff_attr);
    }
    for (const auto& [letter, unit, member] :
         {std::tuple{"P", "atm", &CycleState::P}, {"V", "cm³", &CycleState::V}, {"T", "K", &CycleState::T}})
        for (std::size_t n = 0; n < 5; ++n)
            add(letter + std::to_string(n + 1), unit, p.states[n].*member, r.states[n].*member);
    return rows;
}
