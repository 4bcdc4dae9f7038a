// The page's WebAssembly module: the same engine, figures and tables as
// brayton-plot, behind a few entry points that the page's script calls.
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
#include <sstream>
#include <string>

#include "engine/engine_data.h"
#include "engine/exercise.h"
#include "plot/engine_options.h"
#include "plot/figures.h"
#include "plot/plot_data.h"
#include "plot/questions.h"
#include "plot/tables.h"
#include "plot/worked_solution.h"
#include "reader/reader.h"

#define EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

// The fields, in this order: the two temperatures, then the engine options.
enum Field { T1c_field, T3c_field, first_engine_field };
constexpr int engine_fields = sizeof engine_options / sizeof engine_options[0];
constexpr int field_count = first_engine_field + engine_fields;

// The documents the page can take, and what `argument` says of each.
enum Document {
    drawing,        // every figure in one document
    report,         // brayton's report blocks
    table,          // the table numbered `argument` % 256 (as in Table), for Italian spreadsheets if `argument` >= 256
    figure,         // the figure numbered `argument` (as in figure_list)
    step_marks,     // the figure numbered `argument` / 64 with crank step `argument` % 64 marked
    value_text,     // the shortest text that reads as the value in use of field `argument`
    why_empty,      // why the table numbered `argument` has no rows; empty if it has some
    caption,        // the line beside the figure numbered `argument`, if it has one
    solution,       // the worked solution, the crank step at `argument` degrees shown in full
    question_list,  // every question that can be asked: a line each, "name TAB unit TAB step of the solution"
    question_answer,  // question `argument` / 64 at crank step `argument` % 64: "as printed TAB shortest"
};

struct Page {
    std::string texts[field_count + 1];  // and a last one, for a number to read alone
    Quantity T1c = 20.0f, T3c = 650.0f;
    Engine engine;
    std::optional<PlotData> data{plot_data(20.0f, 650.0f)};  // rebuilt, never assigned
    std::string document;
};

Page& state()
{
    static Page s;
    return s;
}

double value_of(const Page& s, int field)
{
    if (field == T1c_field)
        return s.T1c;
    if (field == T3c_field)
        return s.T3c;
    return s.engine.*engine_options[field - first_engine_field].quantity;
}

}  // namespace

// Room for the text of `field`, at most `length` bytes of UTF-8, which the
// script writes there before it calls compute; then `written` says how many
// it wrote.
EXPORT("text") char* text(int field, int length)
{
    if (field < 0 || field > field_count || length < 0)
        return nullptr;
    std::string& t = state().texts[field];
    t.resize(static_cast<std::size_t>(length));
    return t.data();
}

EXPORT("written") void written(int field, int length)
{
    if (field >= 0 && field <= field_count && length >= 0 &&
        static_cast<std::size_t>(length) <= state().texts[field].size())
        state().texts[field].resize(static_cast<std::size_t>(length));
}

// Reads every field as brayton-plot reads its arguments and computes the
// cycle from the values that read.  Returns a bit for each field whose text
// did not read (bit n for field n), and bit 16 if any value in use changed.
EXPORT("compute") int compute()
{
    Page& s = state();
    int unreadable = 0;
    Quantity T1c = s.T1c, T3c = s.T3c;
    if (!read_whole_number(s.texts[T1c_field], T1c))
        unreadable |= 1 << T1c_field;
    if (!read_whole_number(s.texts[T3c_field], T3c))
        unreadable |= 1 << T3c_field;
    Engine engine = s.engine;
    for (int n = 0; n < engine_fields; ++n)
        if (!read_engine_value(engine_options[n], s.texts[first_engine_field + n], engine))
            unreadable |= 1 << (first_engine_field + n);

    // The same bits, whatever the values: -0 differs from 0, a NaN never is.
    auto same = [](Quantity a, Quantity b) {
        const auto bits = [](Quantity q) { return std::bit_cast<std::uint32_t>(static_cast<float>(q)); };
        return bits(a) == bits(b);
    };
    bool changed = !same(T1c, s.T1c) || !same(T3c, s.T3c);
    for (const EngineOption& o : engine_options)
        changed = changed || !same(engine.*o.quantity, s.engine.*o.quantity);
    if (changed) {
        s.T1c = T1c;
        s.T3c = T3c;
        s.engine = engine;
        s.data.emplace(plot_data(T1c, T3c, engine, false));  // the ranges when a document needs them
    }
    return unreadable | (changed ? 1 << 16 : 0);
}

// The value in use for `field`, as stored.
EXPORT("value") double value(int field)
{
    return field >= 0 && field < field_count ? value_of(state(), field) : 0;
}

// What the text of an engine field must be, in the words of brayton-plot's
// message; empty for the temperatures.
EXPORT("rule") const char* rule(int field)
{
    const int n = field - first_engine_field;
    return n >= 0 && n < engine_fields ? engine_options[n].rule : "";
}

namespace {

constexpr int figure_count = sizeof figure_list / sizeof figure_list[0];
constexpr int table_count = static_cast<int>(Table::bilancio) + 1;

// The shortest text that the reader reads as `value`: the shortest digits of
// the float, an infinity as a number beyond the float range.
std::string shortest_text(Quantity value)
{
    if (std::isinf(value))
        return value > 0 ? "1e39" : "-1e39";
    return table_field(value);
}

}  // namespace

// Makes a document for the values in use and returns where it starts;
// document_length tells its length in bytes.
EXPORT("document") const char* document(int kind, int argument)
{
    Page& s = state();
    // The cycles over the ranges of T3c and P2: for the documents that show them.
    auto over_ranges = [](int f) {
        return f >= 0 && f < figure_count &&
               (figure_list[f].figure == Figure::temperature || figure_list[f].figure == Figure::pressioni);
    };
    const bool needs_ranges = kind == drawing || ((kind == caption || kind == figure) && over_ranges(argument)) ||
                              (kind == table && (argument % 256 == static_cast<int>(Table::temperature) ||
                                                 argument % 256 == static_cast<int>(Table::pressioni)));
    if (needs_ranges)
        add_ranges(*s.data);
    const PlotData& p = *s.data;
    const int n = argument % 256;
    s.document.clear();
    switch (kind) {
    case drawing: s.document = figures_svg(p); break;
    case report: s.document = p.report; break;
    case table:
        if (n >= 0 && n < table_count)
            s.document = table_csv(static_cast<Table>(n), p, argument >= 256);
        break;
    case figure:
        if (argument >= 0 && argument < figure_count)
            s.document = figure_svg(p, figure_list[argument].figure);
        break;
    case step_marks:
        if (argument >= 0 && argument / 64 < figure_count)
            s.document = figure_step(p, figure_list[argument / 64].figure, argument % 64);
        break;
    case value_text:
        if (argument >= 0 && argument < field_count)
            s.document = shortest_text(value_of(s, argument));
        break;
    case why_empty: {
        // Whether the range can be made: its values, without the cycles over them.
        const bool temperatures = n == static_cast<int>(Table::temperature);
        Range range = Range::made;
        if (temperatures)
            temperature_range(p.cycle.T2c, p.T3c, range);
        else
            pressure_range(p.data.T1, p.data.T3, p.data.engine.P2, range);
        if ((temperatures || n == static_cast<int>(Table::pressioni)) && range != Range::made)
            s.document = why_no_range(range, temperatures);
        break;
    }
    case caption:
        if (argument >= 0 && argument < figure_count)
            s.document = figure_caption(p, figure_list[argument].figure);
        break;
    case solution: s.document = worked_solution(p, argument); break;
    case question_list:
        for (const Question& q : questions())
            s.document += std::string(q.name) + "\t" + q.unit + "\t" + q.step + "\n";
        break;
    case question_answer: {
        const int n = argument / 64, step = argument % 64;
        if (argument >= 0 && n < static_cast<int>(questions().size()) && step >= 1 && step <= 36) {
            const float value = static_cast<float>(questions()[n].value(p, step * 10));
            std::ostringstream printed;
            printed << static_cast<double>(value);
            s.document = printed.str() + "\t" + shortest_text(value);
        }
        break;
    }
    default: break;
    }
    return s.document.data();
}

// The inputs of the exercise of `seed` at `level`: "T1c T3c P2 alesaggio
// cilindrata angle", the shortest texts of their values.
EXPORT("exercise") const char* exercise(int seed, int level)
{
    Page& s = state();
    s.document.clear();
    if (seed < 0 || level < 1 || level > 3)
        return s.document.data();
    const ExerciseInputs in = exercise_inputs(static_cast<std::uint32_t>(seed), level);
    for (const Quantity q : {in.T1c, in.T3c, in.engine.P2, in.engine.alesaggio, in.engine.V1})
        s.document += shortest_text(q) + " ";
    s.document += std::to_string(in.angle);
    return s.document.data();
}

// Reads the last text alone, as a field is read: its value, or a NaN if it
// does not read (no text reads as a NaN).
EXPORT("read_alone") double read_alone()
{
    Quantity value = std::numeric_limits<float>::quiet_NaN();
    if (!read_whole_number(state().texts[field_count], value))
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

EXPORT("document_length") int document_length()
{
    return static_cast<int>(state().document.size());
}
