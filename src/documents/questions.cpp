#include "documents/questions.h"

#include <algorithm>

#include "documents/tables.h"
#include "engine/exercise.h"

namespace {

const SweepRow& row(const PlotData& p, int angle)
{
    return p.rows[(angle >= 10 && angle <= 360 ? angle / 10 : 12) - 1];
}

}  // namespace

const std::vector<Question>& questions()
{
    static const std::vector<Question> all = {
        {"corsa", "mm", "corsa", [](const PlotData& p, int) -> double { return p.data.corsa; }},
        {"Maria", "g", "Maria", [](const PlotData& p, int) -> double { return p.data.Maria; }},
        {"Cp", "J/K", "Cp", [](const PlotData& p, int) -> double { return p.data.Cp; }},
        {"Cv", "J/K", "Cv", [](const PlotData& p, int) -> double { return p.data.Cv; }},
        {"R", "J/K", "R", [](const PlotData& p, int) -> double { return p.data.R; }},
        {"T2c", "°C", "T2c", [](const PlotData& p, int) -> double { return p.cycle.T2c; }},
        {"V2", "cm³", "V2", [](const PlotData& p, int) -> double { return p.cycle.V2; }},
        {"V3", "cm³", "V3", [](const PlotData& p, int) -> double { return p.cycle.V3; }},
        {"L12", "J", "L12", [](const PlotData& p, int) -> double { return p.cycle.L12; }},
        {"T4c", "°C", "T4c", [](const PlotData& p, int) -> double { return p.cycle.T4c; }},
        {"T5c", "°C", "T5c", [](const PlotData& p, int) -> double { return p.cycle.T5c; }},
        {"L23", "J", "L23", [](const PlotData& p, int) -> double { return p.cycle.L23; }},
        {"L34", "J", "L34", [](const PlotData& p, int) -> double { return p.cycle.L34; }},
        {"L35", "J", "L35", [](const PlotData& p, int) -> double { return p.cycle.L35; }},
        {"L51", "J", "L51", [](const PlotData& p, int) -> double { return p.cycle.L51; }},
        {"Q23", "J", "Q23", [](const PlotData& p, int) -> double { return p.cycle.Q23; }},
        {"Ltag", "J", "Ltag", [](const PlotData& p, int) -> double { return p.cycle.Ltag; }},
        {"rendimento", "", "rendimento", [](const PlotData& p, int) -> double { return p.cycle.rendimento; }},
        {"Lteor", "J", "Lteor", [](const PlotData& p, int) -> double { return p.cycle.Lteor; }},
        {"rend_teor", "", "rend_teor", [](const PlotData& p, int) -> double { return p.cycle.rend_teor; }},
        {"Lseg", "J", "Lseg", [](const PlotData& p, int) -> double { return p.sweep.Lseg; }},
        {"Lp", "J", "Lp", [](const PlotData& p, int) -> double { return p.sweep.Lp; }},
        {"P", "atm", "P", [](const PlotData& p, int angle) -> double { return row(p, angle).P; }},
        {"Ft", "N", "Ft", [](const PlotData& p, int angle) -> double { return row(p, angle).Ft; }},
        {"Fa", "N", "Fattr", [](const PlotData& p, int angle) -> double { return row(p, angle).Fattr; }},
    };
    return all;
}

bool questions_named(const std::string& list, std::vector<const Question*>& asked, std::string& bad, bool& repeated)
{
    asked.clear();
    repeated = false;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = list.find(',', at);
        const std::string name = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        const Question* found = nullptr;
        for (const Question& q : questions())
            if (name == q.name)
                found = &q;
        repeated = found && std::find(asked.begin(), asked.end(), found) != asked.end();
        if (!found || repeated) {
            bad = name;
            return false;
        }
        asked.push_back(found);
        if (comma == std::string::npos)
            return true;
        at = comma + 1;
    }
}

std::string question_names()
{
    std::string names;
    for (const Question& q : questions())
        names += (names.empty() ? "" : ", ") + std::string(q.name);
    return names;
}

std::string exercise_address(std::uint32_t seed, int level, const std::string& asked_list)
{
    std::string address = "?esercizio=" + std::to_string(seed);
    if (level != 1)
        address += "&livello=" + std::to_string(level);
    if (asked_list != default_questions)
        address += "&domande=" + asked_list;
    return address;
}

std::string exercise_key(std::uint32_t seed, int count, int level, const std::string& asked_list,
                         const std::vector<const Question*>& asked, bool decimal_comma)
{
    const char separator = decimal_comma ? ';' : ',';
    std::string out = "seme,indirizzo,T1c,T3c,P2,alesaggio,cilindrata,angolo";
    for (const Question* q : asked)
        out += std::string(",") + q->name;
    out += '\n';
    for (int n = 0; n < count; ++n) {
        const std::uint32_t s = seed + static_cast<std::uint32_t>(n);
        const ExerciseInputs in = exercise_inputs(s, level);
        const PlotData p = plot_data(in.T1c, in.T3c, in.engine);
        // An address with commas between its questions is quoted, as CSV quotes a field.
        std::string address = exercise_address(s, level, asked_list);
        if (address.find(',') != std::string::npos)
            address = '"' + address + '"';
        std::string row = std::to_string(s) + "," + address + "," + table_field(in.T1c) + "," + table_field(in.T3c) +
                          "," + table_field(in.engine.P2) + "," + table_field(in.engine.alesaggio) + "," +
                          table_field(in.engine.V1) + "," + std::to_string(in.angle);
        for (const Question* q : asked)
            row += "," + table_field(q->value(p, in.angle));
        out += row + '\n';
    }
    if (decimal_comma) {
        // Outside the quoted address, ';' between the fields and ',' before the decimals.
        bool quoted = false;
        for (char& ch : out) {
            if (ch == '"')
                quoted = !quoted;
            else if (!quoted)
                ch = ch == ',' ? separator : ch == '.' ? ',' : ch;
        }
    }
    return out;
}
