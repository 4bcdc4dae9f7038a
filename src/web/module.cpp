// The page's WebAssembly module: the same engine, figures and tables as
// brayton-plot, behind a few entry points that the page's script calls.
//
// The script writes the text of each field into the module's memory, asks
// it to read them all, then takes the documents it wants.  A field whose
// text does not read keeps its last readable value, so the figures keep
// showing the last cycle that could be computed.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/engine_data.h"
#include "plot/engine_options.h"
#include "plot/figures.h"
#include "plot/plot_data.h"
#include "plot/tables.h"
#include "reader/reader.h"

#define EXPORT(name) extern "C" __attribute__((export_name(name)))

namespace {

// The fields, in this order: the two temperatures, then the engine options.
enum Field { T1c_field, T3c_field, first_engine_field };
constexpr int engine_fields = sizeof engine_options / sizeof engine_options[0];
constexpr int field_count = first_engine_field + engine_fields;

// The documents the page can take, and what `argument` says of each.
enum Document {
    drawing,     // every figure in one document
    report,      // brayton's report blocks
    table,       // the table numbered `argument` % 256 (as in Table), for Italian spreadsheets if `argument` >= 256
    figure,      // the figure numbered `argument` (as in figure_list)
    step_marks,  // the figure numbered `argument` / 64 with crank step `argument` % 64 marked
    value_text,  // the shortest text that reads as the value in use of field `argument`
    why_empty,   // why the table numbered `argument` has no rows; empty if it has some
    caption,     // the line beside the figure numbered `argument`, if it has one
};

struct Page {
    std::string texts[field_count];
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
    if (field < 0 || field >= field_count || length < 0)
        return nullptr;
    std::string& t = state().texts[field];
    t.resize(static_cast<std::size_t>(length));
    return t.data();
}

EXPORT("written") void written(int field, int length)
{
    if (field >= 0 && field < field_count && length >= 0 &&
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
        s.data.emplace(plot_data(T1c, T3c, engine));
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
std::string shortest_text(float value)
{
    if (std::isinf(value))
        return value > 0 ? "1e39" : "-1e39";
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace

// Makes a document for the values in use and returns where it starts;
// document_length tells its length in bytes.
EXPORT("document") const char* document(int kind, int argument)
{
    Page& s = state();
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
            s.document = shortest_text(static_cast<float>(value_of(s, argument)));
        break;
    case why_empty: {
        const bool temperatures = n == static_cast<int>(Table::temperature);
        const Range range = temperatures ? p.temperature_range : p.pressure_range;
        if ((temperatures || n == static_cast<int>(Table::pressioni)) && range != Range::made)
            s.document = why_no_range(range, temperatures);
        break;
    }
    case caption:
        if (argument >= 0 && argument < figure_count)
            s.document = figure_caption(p, figure_list[argument].figure);
        break;
    default: break;
    }
    return s.document.data();
}

EXPORT("document_length") int document_length()
{
    return static_cast<int>(state().document.size());
}
