/*
 * Builds the list of askable questions from the table of quantities, screens each against a
 * careful student's results, and writes the CSV key of a run of exercises. The list is made on the
 * first call of questions() and never changed, so questions_named can hand out pointers into it
 * and exercise_key can keep them. For each seed the key goes from the inputs to the plot data,
 * then to the student's work, and fair_question decides whether the answer or an empty cell is
 * written.
 */
#include "documents/questions.h"

#include <algorithm>
#include <cmath>

#include "documents/inputs.h"
#include "documents/number_text.h"
#include "engine/exercise.h"

double Question::value(const PlotData& p, int angle) const
{
    // The leading :: is needed because the member of the same name hides the table's function. A
    // question of the whole cycle passes step 0 and ignores the angle.
    return quantity_value(::quantity(quantity), p, crank ? crank_step_number(angle) : 0);
}

const std::vector<Question>& questions()
{
    static const std::vector<Question> all = [] {
        std::vector<Question> list;
        // The number kept is the place in the table of quantities, not in this list: the two part
        // as soon as one quantity is skipped.
        for (int n = 0; n < quantity_count(); ++n) {
            const QuantityInfo& q = quantity(n);
            if (q.question)
                list.push_back({n, quantity_name(q), q.unit, q.symbol, q.said, q.shown == ShownFor::crank,
                                of_real_cycle(q), q.shown == ShownFor::regenerated});
        }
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
    return careful_work(p, sheet_of(p), angle);
}

CarefulWork careful_work(const PlotData& p, const Sheet& sheet, int angle)
{
    CarefulWork work{student_work(sheet, angle, false), student_work(sheet, angle, true), {}};
    // An ideal cycle leaves `more` empty, so fair_question compares two works for it and four for
    // a real one.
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
        // Both arrays are indexed by the number in the table of quantities.
        const double answer = (q.crank ? w->step : w->cycle)[q.quantity];
        // Written as a negated <= so that a NaN answer is refused too. The margin is relative: a
        // key of 200 accepts 199 to 201, and a key of 0 only an exact 0.
        if (!(std::fabs(answer - key) <= fair_margin * std::fabs(key)))
            return false;
    }
    return true;
}

// Names are matched exactly, with no trimming of spaces. On failure `asked` keeps the questions
// found before the bad name; on success `bad` is left as it was.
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
        // Comparing pointers is enough, since a name leads to the same element of questions() each
        // time.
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
    // The comparison is of text, so the usual questions in another order are still written out.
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
    // The same test picks the columns here and in the rows below; the two must stay in step or
    // values fall under the wrong symbol.
    for (int n = 0; n < input_count; ++n)
        if (given(n))
            out += std::string(",") + input_table[n].symbol;
    out += ",angolo";
    for (const Question* q : asked)
        out += std::string(",") + q->name;
    out += '\n';
    for (int n = 0; n < count; ++n) {
        // Unsigned addition: past the largest seed the count goes on from 0.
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
    // Each character is decided once, so a '.' that becomes ',' is not then taken for a separator:
    // 7,0.25 becomes 7;0,25.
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
