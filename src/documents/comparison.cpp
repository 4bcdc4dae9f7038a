#include "documents/comparison.h"

#include <cmath>

#include "documents/engine_options.h"
#include "documents/quoted.h"
#include "documents/tables.h"
#include "reader/reader.h"

namespace {

// The option of an engine input, by its number among the compared ones.
const EngineOption* option_of(int n)
{
    return n < 2 ? nullptr : engine_option((std::string("--") + compared_names[n]).c_str());
}

std::string names_list()
{
    std::string list;
    for (const char* name : compared_names)
        list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

}  // namespace

Inputs inputs_of(const PlotData& p)
{
    return {p.T1c, p.T3c, p.data.engine()};
}

Quantity& compared_value(Inputs& inputs, int n)
{
    if (n == 0)
        return inputs.T1c;
    if (n == 1)
        return inputs.T3c;
    return inputs.engine.*option_of(n)->quantity;
}

Quantity compared_value(const Inputs& inputs, int n)
{
    Inputs copy = inputs;
    return compared_value(copy, n);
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
        int n = 0;
        while (sign != std::string::npos && n < compared_count && item.compare(0, sign, compared_names[n]) != 0)
            ++n;
        if (sign == std::string::npos || n == compared_count) {
            error = "confronto non valido: " + in_quotes(item) + " (NOME=VALORE, separati da virgole, con NOME tra " +
                    names_list() +
                    (item.find_first_of("=:") == std::string::npos && !item.empty() &&
                             item.find_first_not_of("0123456789") == std::string::npos
                         ? "; il separatore decimale è il punto, per esempio p2=8.5)"
                         : ")");
            return false;
        }
        for (const Change& c : changes)
            if (c.input == n) {
                error = std::string("nel confronto '") + compared_names[n] + "' è dato più di una volta";
                return false;
            }
        const std::string value = item.substr(sign + 1);
        Quantity read = 0.0f;
        bool good = false;
        const EngineOption* option = option_of(n);
        if (option) {
            Engine engine;
            good = read_engine_value(*option, value, engine);
            read = engine.*option->quantity;
        } else {
            good = read_whole_number(value, read);
        }
        if (!good) {
            error = std::string("valore non valido per '") + compared_names[n] +
                    "' nel confronto: " + in_quotes(value) +
                    (option ? std::string(" (deve essere ") + option->rule + ")" : std::string(" (non è un numero)"));
            return false;
        }
        changes.push_back({n, read});
        at = end + 1;
    }
    return true;
}

Inputs changed(Inputs inputs, const std::vector<Change>& changes)
{
    for (const Change& c : changes)
        compared_value(inputs, c.input) = c.value;
    return inputs;
}

std::vector<int> differing(const Inputs& main, const Inputs& reference)
{
    std::vector<int> out;
    for (int n = 0; n < compared_count; ++n)
        if (!(static_cast<double>(compared_value(main, n)) == static_cast<double>(compared_value(reference, n))))
            out.push_back(n);
    return out;
}

std::string changes_text(const Inputs& main, const Inputs& reference, char separator)
{
    std::string text;
    for (const int n : differing(main, reference))
        text += (text.empty() ? "" : ",") + std::string(compared_names[n]) + separator +
                shortest_text(compared_value(reference, n));
    return text;
}

std::string inputs_line(const Inputs& inputs)
{
    std::string line;
    for (int n = 0; n < compared_count; ++n)
        line += (n ? " " : "") + std::string(compared_names[n]) + "=" + shortest_text(compared_value(inputs, n));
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
