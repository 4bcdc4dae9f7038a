#include "documents/questions.h"

#include <algorithm>
#include <cmath>

#include "documents/inputs.h"
#include "documents/number_text.h"
#include "engine/exercise.h"

namespace {

const CrankStep& row(const PlotData& p, int angle)
{
    return crank_step_at(p.sweep, angle);
}

// The quantities of the report, then those of the real cycle, then those
// of the crank step.
std::vector<Question> report_questions()
{
    // clang-format off
    return {
        {"corsa", "mm", "corsa", "corsa del pistone",
         [](const PlotData& p, int) -> double { return p.data.corsa; }},
        {"Maria", "g", "Maria", "massa dell'aria aspirata",
         [](const PlotData& p, int) -> double { return p.data.Maria; }},
        {"Cp", "J/K", "Cp", "capacità termica della carica a pressione costante",
         [](const PlotData& p, int) -> double { return p.data.Cp; }},
        {"Cv", "J/K", "Cv", "capacità termica della carica a volume costante",
         [](const PlotData& p, int) -> double { return p.data.Cv; }},
        {"R", "J/K", "R", "costante dei gas della carica, Maria · Ra",
         [](const PlotData& p, int) -> double { return p.data.R; }},
        {"T2c", "°C", "T2c", "temperatura di fine compressione",
         [](const PlotData& p, int) -> double { return p.cycle.T2c; }},
        {"V2", "cm³", "V2", "volume di fine compressione",
         [](const PlotData& p, int) -> double { return p.cycle.V2; }},
        {"V3", "cm³", "V3", "volume di fine riscaldamento",
         [](const PlotData& p, int) -> double { return p.cycle.V3; }},
        {"L12", "J", "L12", "lavoro della compressione 1-2, fatto sul gas",
         [](const PlotData& p, int) -> double { return p.cycle.L12; }},
        {"T4c", "°C", "T4c", "temperatura dopo l'espansione 3-4 fino a V1",
         [](const PlotData& p, int) -> double { return p.cycle.T4c; }},
        {"T5c", "°C", "T5c", "temperatura dopo l'espansione 3-5 fino a P1",
         [](const PlotData& p, int) -> double { return p.cycle.T5c; }},
        {"L23", "J", "L23", "lavoro del gas nel riscaldamento 2-3",
         [](const PlotData& p, int) -> double { return p.cycle.L23; }},
        {"L34", "J", "L34", "lavoro del gas nell'espansione 3-4",
         [](const PlotData& p, int) -> double { return p.cycle.L34; }},
        {"L35", "J", "L35", "lavoro del gas nell'espansione 3-5",
         [](const PlotData& p, int) -> double { return p.cycle.L35; }},
        {"L51", "J", "L51", "lavoro del ritorno 5-1 a pressione costante, fatto sul gas",
         [](const PlotData& p, int) -> double { return p.cycle.L51; }},
        {"Q23", "J", "Q23", "calore fornito nel riscaldamento 2-3",
         [](const PlotData& p, int) -> double { return p.cycle.Q23; }},
        {"Ltag", "J", "Ltag", "lavoro netto del ciclo tagliato 1-2-3-4-1",
         [](const PlotData& p, int) -> double { return p.cycle.Ltag; }},
        {"rendimento", "", "rendimento", "rendimento del ciclo tagliato 1-2-3-4-1",
         [](const PlotData& p, int) -> double { return p.cycle.rendimento; }},
        {"Lteor", "J", "Lteor", "lavoro netto del ciclo teorico 1-2-3-5-1",
         [](const PlotData& p, int) -> double { return p.cycle.Lteor; }},
        {"rend_teor", "", "rend_teor", "rendimento del ciclo teorico 1-2-3-5-1",
         [](const PlotData& p, int) -> double { return p.cycle.rend_teor; }},
        {"Lseg", "J", "Lseg", "lavoro d'attrito dei segmenti in un giro",
         [](const PlotData& p, int) -> double { return p.sweep.Lseg; }},
        {"Lp", "J", "Lp", "perdita per attrito in un giro, Lattr + Lseg",
         [](const PlotData& p, int) -> double { return p.sweep.Lp; }},
    };
    // clang-format on
}

std::vector<Question> real_questions()
{
    // clang-format off
    return {        {"T2s", "K", "T2s", "temperatura di fine compressione ideale (isentropica)",
         [](const PlotData& p, int) -> double { return p.cycle.T2s; }, false, true},
        {"T4s", "K", "T4s", "temperatura di fine espansione ideale 3-4",
         [](const PlotData& p, int) -> double { return p.cycle.T4s; }, false, true},
        {"T5s", "K", "T5s", "temperatura di fine espansione ideale 3-5",
         [](const PlotData& p, int) -> double { return p.cycle.T5s; }, false, true},
        {"n_c", "", "n_c", "esponente della politropica di compressione 1-2",
         [](const PlotData& p, int) -> double { return p.cycle.n_c; }, false, true},
        {"n_e", "", "n_e", "esponente della politropica di espansione 3-4",
         [](const PlotData& p, int) -> double { return p.cycle.n_e; }, false, true},
        {"Lc", "J", "Lc", "lavoro netto perso per le perdite della compressione",
         [](const PlotData& p, int) -> double { return p.cycle.Lc; }, false, true},
        {"Le", "J", "Le", "lavoro netto perso per le perdite dell'espansione 3-5",
         [](const PlotData& p, int) -> double { return p.cycle.Le; }, false, true},
        {"Le4", "J", "Le4", "lavoro perso per le perdite dell'espansione 3-4",
         [](const PlotData& p, int) -> double { return p.cycle.Le4; }, false, true},
        {"Tx", "K", "Tx", "temperatura dell'aria all'uscita del rigeneratore",
         [](const PlotData& p, int) -> double { return p.cycle.Tx; }, false, true, true},
        {"Ty", "K", "Ty", "temperatura dello scarico all'uscita del rigeneratore",
         [](const PlotData& p, int) -> double { return p.cycle.Ty; }, false, true, true},
        {"Q_rig", "J", "Q_rig", "calore recuperato dal rigeneratore",
         [](const PlotData& p, int) -> double { return p.cycle.Q_rig; }, false, true, true},
        {"Q_est", "J", "Q_est", "calore fornito dall'esterno con il rigeneratore",
         [](const PlotData& p, int) -> double { return p.cycle.Q_est; }, false, true, true},
        {"rend_rig", "", "rend_rig", "rendimento del ciclo teorico con il rigeneratore",
         [](const PlotData& p, int) -> double { return p.cycle.rend_rig; }, false, true, true},
    };
    // clang-format on
}

std::vector<Question> crank_questions()
{
    // clang-format off
    return {        {"P", "atm", "P", "pressione relativa del gas",
         [](const PlotData& p, int angle) -> double { return row(p, angle).P; }, true},
        {"Ft", "N", "Ft", "forza del gas sul pistone",
         [](const PlotData& p, int angle) -> double { return row(p, angle).Ft; }, true},
        {"Fa", "N", "Fattr", "forza d'attrito sulla parete",
         [](const PlotData& p, int angle) -> double { return row(p, angle).Fattr; }, true},
    };
    // clang-format on
}

}  // namespace

const std::vector<Question>& questions()
{
    static const std::vector<Question> all = [] {
        std::vector<Question> list = report_questions();
        for (const auto& more : {real_questions(), crank_questions()})
            list.insert(list.end(), more.begin(), more.end());
        return list;
    }();
    return all;
}

std::string question_label(const Question& q, int angle)
{
    std::string label = std::string(q.name) + ", " + q.said;
    if (q.crank)
        label += " al passo di " + std::to_string(angle) + "°";
    // An example that no exercise's answer is near.
    return label + (*q.unit ? std::string(" (") + q.unit + ")" : std::string(" (frazione, es. 0.25 per il 25 %)"));
}

CarefulWork careful_work(const PlotData& p, int angle)
{
    return careful_work(p, sheet_of(p, angle), angle);
}

CarefulWork careful_work(const PlotData& p, const Sheet& sheet, int angle)
{
    CarefulWork work{student_work(sheet, angle, false), student_work(sheet, angle, true), {}};
    if (is_real(p.data.engine()))
        work.more = {student_work(sheet, angle, false, true), student_work(sheet, angle, true, true)};
    return work;
}

bool fair_question(const Question& q, const PlotData& p, int angle, const CarefulWork& work)
{
    const double key = q.value(p, angle);
    // At the dead centres the rod stands straight: the side thrust and its
    // friction are zero but for the rounding of π in the angle.
    if (!std::isfinite(key) || (std::string(q.name) == "Fa" && angle % 180 == 0))
        return false;
    std::vector<const StudentWork*> all = {&work.radians, &work.degrees};
    for (const StudentWork& w : work.more)
        all.push_back(&w);
    for (const StudentWork* w : all) {
        const Values& values = q.crank ? w->step : w->cycle;
        const auto found = values.find(q.step);
        if (found == values.end() || !(std::fabs(found->second - key) <= fair_margin * std::fabs(key)))
            return false;
    }
    return true;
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
    if (asked_list != default_questions_of(level))
        address += "&domande=" + asked_list;
    return address;
}

std::string exercise_key(std::uint32_t seed, int count, int level, const std::string& asked_list,
                         const std::vector<const Question*>& asked, bool decimal_comma)
{
    const char separator = decimal_comma ? ';' : ',';
    // The inputs an exercise gives: those of the cycle, not of the friction.
    std::string out = "seme,indirizzo";
    // Those of the real cycle only at its level.
    const auto given = [level](int n) { return !input_table[n].friction && (!input_table[n].real || level == 4); };
    for (int n = 0; n < input_count; ++n)
        if (given(n))
            out += std::string(",") + input_table[n].symbol;
    out += ",angolo";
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
        std::string row = std::to_string(s) + "," + address;
        for (int k = 0; k < input_count; ++k)
            if (given(k))
                row += "," + table_field(input_value(in, k));
        row += "," + std::to_string(in.angle);
        const CarefulWork work = careful_work(p, in.angle);
        for (const Question* q : asked)
            row += "," + (fair_question(*q, p, in.angle, work) ? table_field(q->value(p, in.angle)) : std::string());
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
