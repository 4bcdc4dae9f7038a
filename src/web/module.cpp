// A face (src/web/): the page's WebAssembly module, the same engine,
// documents and figures as brayton-plot, behind a few entry points that the
// page's script calls; it includes the layers below it, never another face.
//
// The script writes the text of each field into the module's memory, asks
// it to read them all, then takes the documents it wants.  A field whose
// text does not read keeps its last readable value, so the figures keep
// showing the last cycle that could be computed.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "documents/comparison.h"
#include "documents/inputs.h"
#include "documents/plot_data.h"
#include "documents/quantities.h"
#include "documents/questions.h"
#include "documents/tables.h"
#include "documents/worked_solution.h"
#include "engine/engine_data.h"
#include "engine/exercise.h"
#include "figures/figures.h"
#include "reader/reader.h"

#define EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

// The fields are the inputs, numbered as in their table.  After their texts:
// one for a number to read alone, one for the changes of a reference, one
// for the questions of a class's key.
constexpr int largest_class = 40;  // the sheets a class prints at once
constexpr int alone_text = input_count, changes_text_slot = input_count + 1, questions_text_slot = input_count + 2;

struct Page {
    std::string texts[questions_text_slot + 1];
    Inputs inputs;
    std::optional<PlotData> data{plot_data(inputs.T1c, inputs.T3c, inputs.engine)};  // rebuilt, never assigned
    std::shared_ptr<const PlotData> reference;  // the cycle pinned for a comparison, if any
    std::string document;
    int cycle = 0;                    // counts the changes of the values in use
    std::optional<CarefulWork> work;  // the careful student's, on that cycle at that step
    int work_cycle = 0, work_angle = 0;
};

Page& state()
{
    static Page s;
    return s;
}

const char* given(std::string text)
{
    state().document = std::move(text);
    return state().document.data();
}

}  // namespace

// The inputs, a line each in the order of their numbers: "name TAB how the
// documents say it before its value ("P2 = ") TAB its unit TAB the shortest
// text of its usual value TAB what it is TAB what its value must be TAB 1
// for an engine option, 0 for a temperature TAB 1 for an input of the real
// cycle, which the documents of an ideal one do not say".
EXPORT("inputs") const char* module_inputs()
{
    std::string list;
    for (int n = 0; n < input_count; ++n) {
        const InputInfo& in = input_table[n];
        list += std::string(in.name) + "\t" + input_prefix(n) + "\t" + in.unit + "\t" +
                shortest_text(input_value(Inputs{}, n)) + "\t" + in.described + "\t" + in.rule + "\t" +
                (in.metavar ? "1" : "0") + "\t" + (in.real ? "1" : "0") + "\n";
    }
    return given(list);
}

// Room for the text of `field`, at most `length` bytes of UTF-8, which the
// script writes there before it calls compute; then `written` says how many
// it wrote.
EXPORT("text") char* module_text(int field, int length)
{
    if (field < 0 || field > questions_text_slot || length < 0)
        return nullptr;
    std::string& t = state().texts[field];
    t.resize(static_cast<std::size_t>(length));
    return t.data();
}

EXPORT("written") void module_written(int field, int length)
{
    if (field >= 0 && field <= questions_text_slot && length >= 0 &&
        static_cast<std::size_t>(length) <= state().texts[field].size())
        state().texts[field].resize(static_cast<std::size_t>(length));
}

// Reads every field as brayton-plot reads its arguments and computes the
// cycle from the values that read.  Returns a bit for each field whose text
// did not read (bit n for field n), and bit 16 if any value in use changed.
EXPORT("compute") int module_compute()
{
    static_assert(input_count <= 16, "a bit for each field, below the bit of a change");
    Page& s = state();
    int unreadable = 0;
    Inputs inputs = s.inputs;
    for (int n = 0; n < input_count; ++n)
        if (!read_input(n, s.texts[n], inputs))
            unreadable |= 1 << n;

    // The same bits, whatever the values: -0 differs from 0, a NaN never is.
    auto same = [](Quantity a, Quantity b) {
        const auto bits = [](Quantity q) { return std::bit_cast<std::uint32_t>(static_cast<float>(q)); };
        return bits(a) == bits(b);
    };
    bool changed = false;
    for (int n = 0; n < input_count; ++n)
        changed = changed || !same(input_value(inputs, n), input_value(s.inputs, n));
    if (changed) {
        s.inputs = inputs;
        ++s.cycle;
        s.data.emplace(
            plot_data(inputs.T1c, inputs.T3c, inputs.engine, false));  // the ranges when a document needs them
        s.data->reference = s.reference;
    }
    return unreadable | (changed ? 1 << 16 : 0);
}

// The value in use for `field`, as stored.
EXPORT("value") double module_value(int field)
{
    return field >= 0 && field < input_count ? static_cast<double>(input_value(state().inputs, field)) : 0.0;
}

namespace {

constexpr int table_count = static_cast<int>(Table::confronto) + 1;

}  // namespace

// The documents, one entry point each, made for the values in use: each
// returns where the document starts, and document_length tells its length
// in bytes.  A number out of its range gives an empty document.
namespace {

bool is_figure(int figure)
{
    return figure >= 0 && figure < figure_count;
}

// The values in use, with the cycles over the ranges of T3c and P2 where
// `ranges` asks for them (the documents that show them).
const PlotData& data(bool ranges = false)
{
    if (ranges)
        add_ranges(*state().data);
    return *state().data;
}

bool over_ranges(int figure)
{
    return is_figure(figure) && figure_list[figure].ranges;
}

}  // namespace

// Every figure in one document, the mechanism at the crank step at `angle` degrees.
EXPORT("drawing") const char* module_drawing(int angle)
{
    return given(is_crank_angle(angle) ? figures_svg(data(true), angle) : "");
}

// brayton's report blocks; with a reference, both reports under their names.
EXPORT("report") const char* module_report()
{
    return given(comparison_report(data()));
}

// The line of that report (from 0) that holds the row of the crank step at
// `angle` degrees of the cycle in use; -1 for an angle that is no step's.
EXPORT("report_row") int module_report_row(int angle)
{
    return is_crank_angle(angle) ? comparison_report_first_row(data()) + crank_step_number(angle) - 1 : -1;
}

// The figure numbered `figure`, as in figure_list; the mechanism at the
// crank step at `angle` degrees.
EXPORT("figure") const char* module_figure(int figure, int angle)
{
    return given(is_figure(figure) && is_crank_angle(angle)
                     ? figure_svg(data(over_ranges(figure)), figure_list[figure].figure, angle)
                     : "");
}

// The table numbered `table`, as in Table; for Italian spreadsheets where
// `decimal_comma` is not 0.
EXPORT("table") const char* module_table(int table, int decimal_comma)
{
    if (table < 0 || table >= table_count)
        return given("");
    const Table t = static_cast<Table>(table);
    return given(table_csv(t, data(t == Table::temperature || t == Table::pressioni), decimal_comma != 0));
}

// The marks of the crank step at `angle` degrees on the figure numbered `figure`.
EXPORT("step_marks") const char* module_step_marks(int figure, int angle)
{
    return given(is_figure(figure) ? figure_step(data(), figure_list[figure].figure, angle) : "");
}

// The line beside the figure numbered `figure`, if it has one.
EXPORT("caption") const char* module_caption(int figure)
{
    return given(is_figure(figure) ? figure_caption(data(over_ranges(figure)), figure_list[figure].figure) : "");
}

// The shortest text that reads as the value in use of field `field`.
EXPORT("value_text") const char* module_value_text(int field)
{
    return given(field >= 0 && field < input_count ? shortest_text(input_value(state().inputs, field)) : "");
}

// What the text of `field` has beyond not reading or breaking its rule: a
// number too large for double, or one that single precision makes 0, an
// infinity or a value outside the bounds; empty otherwise.
EXPORT("fault") const char* module_fault(int field)
{
    return given(field >= 0 && field < input_count ? input_fault_words(input_fault(field, state().texts[field])) : "");
}

// Why the table numbered `table` has no rows; empty if it has some.
EXPORT("why_empty") const char* module_why_empty(int table)
{
    // Whether the range can be made: its values, without the cycles over them.
    const PlotData& p = data();
    const bool temperatures = table == static_cast<int>(Table::temperature);
    if (!temperatures && table != static_cast<int>(Table::pressioni))
        return given("");
    Range range = Range::made;
    if (temperatures)
        temperature_range(p.cycle.T2c, p.T3c, range);
    else
        pressure_range(p.data.T1, p.data.T3, p.data.engine().P2, range);
    return given(range == Range::made ? "" : why_no_range(range, temperatures));
}

// The worked solution, the crank step at `angle` degrees shown in full.
EXPORT("solution") const char* module_solution(int angle)
{
    return given(worked_solution(data(), angle));
}

// The same, a line of its text each: "kind TAB symbol TAB text", the kind
// one of titolo, capitolo, vuota (the empty line before a heading), nota,
// dato and passo; the symbol that of a datum or a step, else empty.
EXPORT("solution_lines") const char* module_solution_lines(int angle)
{
    std::string out;
    for (const SolutionLine& line : solution_lines(data(), angle)) {
        const char* kind = line.kind == LineKind::title     ? "titolo"
                           : line.kind == LineKind::heading ? "capitolo"
                           : line.kind == LineKind::note    ? "nota"
                           : line.kind == LineKind::datum   ? "dato"
                                                            : "passo";
        if (line.kind == LineKind::heading)
            out += "vuota\t\t\n";
        out += std::string(kind) + "\t" + std::string(line.symbol) + "\t" +
               line_text(line).substr(line.kind == LineKind::heading ? 1 : 0) + "\n";
    }
    return given(out);
}

// Every question that can be asked: a line each, "name TAB unit TAB the
// name of its line in the worked solution TAB 1 if it is of the crank step".
EXPORT("questions") const char* module_questions()
{
    std::string list;
    for (const Question& q : questions())
        list += std::string(q.name) + "\t" + q.unit + "\t" + q.step + "\t" + (q.crank ? "1" : "0") + "\n";
    return given(list);
}

// The questions asked where none are named at `level`, in their order: "T2c,V3,…".
EXPORT("usual_questions") const char* module_usual_questions(int level)
{
    return default_questions_of(level);
}

// Question number `question` as the exercise asks it at the crank step at
// `angle` degrees: its symbol, its words and its unit.
EXPORT("question_label") const char* module_question_label(int question, int angle)
{
    if (question < 0 || question >= static_cast<int>(questions().size()) || !is_crank_angle(angle))
        return given("");
    return given(question_label(questions()[question], angle));
}

// Whether question number `question` is fair to ask of the exercise in use,
// its crank step at `angle` degrees: 1 if it is, else 0.
EXPORT("fair") int module_fair(int question, int angle)
{
    if (question < 0 || question >= static_cast<int>(questions().size()) || !is_crank_angle(angle))
        return 0;
    // The careful student's work, once for the values in use and the step.
    Page& s = state();
    if (!s.work || s.work_angle != angle || s.work_cycle != s.cycle) {
        s.work = careful_work(data(), angle);
        s.work_angle = angle;
        s.work_cycle = s.cycle;
    }
    return fair_question(questions()[question], data(), angle, *s.work) ? 1 : 0;
}

// Question number `question` at the crank step at `angle` degrees: "as
// the report prints it TAB the shortest text of the stored value".
EXPORT("answer") const char* module_answer(int question, int angle)
{
    if (question < 0 || question >= static_cast<int>(questions().size()) || !is_crank_angle(angle))
        return given("");
    const float value = static_cast<float>(questions()[question].value(data(), angle));
    Printed printed;
    printed << static_cast<double>(value);
    return given(printed.str() + "\t" + shortest_text(value));
}

// The exercise of `seed` at `level`: the angle of its crank step, then the
// shortest text of the value of each input, in the order of their numbers,
// separated by spaces.
EXPORT("exercise") const char* module_exercise(int seed, int level)
{
    if (seed < 0 || level < 1 || level > largest_level)
        return given("");
    const ExerciseInputs in = exercise_inputs(static_cast<std::uint32_t>(seed), level);
    std::string text = std::to_string(in.angle);
    for (int n = 0; n < input_count; ++n)
        text += " " + shortest_text(input_value(in, n));
    return given(text);
}

// The key of a class: `count` exercises (at most 40) from `seed` at
// `level`, asking the questions named in the class's text (the usual ones
// where it is empty), as brayton-plot --esercizi writes it; "" where the
// class cannot be.
EXPORT("class_key") const char* module_class_key(int seed, int count, int level)
{
    const std::string& named = state().texts[questions_text_slot];
    const std::string list = named.empty() ? std::string(default_questions_of(level)) : named;
    std::vector<const Question*> asked;
    std::string bad;
    bool repeated = false;
    if (seed < 0 || count < 1 || count > largest_class || level < 1 || level > largest_level ||
        static_cast<long long>(seed) + count - 1 > static_cast<long long>(largest_seed) ||
        !questions_named(list, asked, bad, repeated))
        return given("");
    return given(exercise_key(static_cast<std::uint32_t>(seed), count, level, list, asked, false));
}

EXPORT("largest_class") int module_largest_class()
{
    return largest_class;
}

// The largest seed of an exercise.
EXPORT("largest_seed") int module_largest_seed()
{
    return static_cast<int>(largest_seed);
}

// Reads the last text alone, as a field is read: its value, or a NaN if it
// does not read (no text reads as a NaN).
EXPORT("read_alone") double module_read_alone()
{
    Quantity value = std::numeric_limits<float>::quiet_NaN();
    if (!read_whole_number(state().texts[alone_text], value))
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

// The comparison: the values in use pinned as the reference, or the values
// in use with the changes written in the last text (as brayton-plot's
// --confronto takes them), or none.  compare returns 1, or 0 with the
// reference as it was if the changes do not read.
namespace {

void pin(const Inputs& reference)
{
    Page& s = state();
    PlotData& p = *s.data;
    add_reference(p, reference);
    s.reference = p.reference;
}

}  // namespace

EXPORT("pin") void module_pin()
{
    pin(inputs_of(data()));
}

EXPORT("unpin") void module_unpin()
{
    state().reference.reset();
    state().data->reference.reset();
}

EXPORT("compare") int module_compare()
{
    std::vector<Change> changes;
    std::string error;
    if (!read_changes(state().texts[changes_text_slot], changes, error))
        return 0;
    pin(changed(inputs_of(data()), changes));
    return 1;
}

// The comparison table as the page shows it, a line a row: "name TAB unit
// TAB cycle TAB reference TAB difference TAB ratio TAB 1 if the row restates
// an input that the reference changes TAB why an efficiency is not
// marked", the rows of --csv confronto with their units as the report
// writes them and each number as the report prints it (six significant
// digits), empty where it is not finite, "non segnato" for an efficiency
// that is none; where the two print the same, the difference 0 and the
// ratio 1 (where there is one: not for two zeros).
EXPORT("comparison_rows") const char* module_comparison_rows()
{
    auto shown = [](Quantity q, bool marked = true) {
        Printed printed;
        printed << static_cast<double>(q);
        return !marked ? std::string("non segnato") : std::isfinite(static_cast<double>(q)) ? printed.str() : "";
    };
    const PlotData& p = data();
    std::string out;
    for (const ComparisonRow& r : comparison_rows(p)) {
        const bool changed = r.input >= 0 && !(static_cast<double>(input_value(inputs_of(p), r.input)) ==
                                               static_cast<double>(input_value(inputs_of(*p.reference), r.input)));
        const std::string mine = shown(r.ciclo, r.ciclo_marked), theirs = shown(r.riferimento, r.riferimento_marked);
        // Two values that print the same differ, at these digits, by nothing:
        // what the stored values' difference adds is rounding (the CSV keeps it).
        const bool same = mine == theirs && !mine.empty() && r.ciclo_marked && r.riferimento_marked;
        out += r.name + "\t" + r.unit + "\t" + mine + "\t" + theirs + "\t" + (same ? "0" : shown(r.differenza)) + "\t" +
               (same && std::isfinite(static_cast<double>(r.rapporto)) ? "1" : shown(r.rapporto)) + "\t" +
               (changed ? "1" : "0") + "\t" + r.why + "\n";
    }
    return given(out);
}

// The second law and an engineer's numbers, the rows of --csv prestazioni
// but the regenerator's where there is none: a line each, "symbol TAB what
// it is TAB unit TAB its value as the report prints numbers (six
// significant digits)".
EXPORT("performance") const char* module_performance()
{
    const bool regenerator = data().data.rigenerazione != 0;
    std::string out;
    for (const QuantityInfo& q : quantities())
        if (q.performance && (regenerator || q.shown != ShownFor::regenerated)) {
            Printed printed;
            printed << quantity_value(q, data());
            out += std::string(q.symbol) + "\t" + q.said + "\t" + q.unit + "\t" + printed.str() + "\n";
        }
    return given(out);
}

// Whether a reference is pinned: 1 if it is.
EXPORT("compared") int module_compared()
{
    return state().reference ? 1 : 0;
}

// The values in which the reference differs from the values in use, as the
// page's address keeps them ("p2:8,T3c:700"); empty if they coincide.
EXPORT("reference_changes") const char* module_reference_changes()
{
    const PlotData& p = data();
    return given(p.reference ? changes_text(inputs_of(p), inputs_of(*p.reference), ':') : "");
}

// The line that names the reference under every figure's inputs.
EXPORT("reference_line") const char* module_reference_line()
{
    return given(figure_reference_line(data()));
}

EXPORT("document_length") int module_document_length()
{
    return static_cast<int>(state().document.size());
}
