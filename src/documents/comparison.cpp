/*
 * Reads a list of changes to the inputs, applies it to make a second cycle and sets the two side
 * by side. read_changes turns text into numbered changes, changed applies them to a copy of the
 * inputs, and add_reference computes the resulting cycle and hangs it on the main PlotData. From
 * then on the presence of p.reference decides what the reports and rows contain. The table of
 * inputs drives the reading, the writing and the link from a row back to its input.
 */
#include "documents/comparison.h"

#include <cmath>
#include <limits>
#include <tuple>

#include "documents/number_text.h"
#include "documents/quantities.h"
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
    // With <= a trailing comma yields one more, empty item, which is refused: in "p2=8," the
    // second pass starts at 5, the text's length. Without that comma, at becomes 5 against a
    // length of 4 and the loop ends.
    while (at <= text.size()) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(at, end - at);
        const std::size_t sign = item.find_first_of("=:");
        const int n = sign == std::string::npos ? -1 : input_named(item.substr(0, sign));
        if (n < 0) {
            // An item of digits alone suggests a decimal comma: "p2=8,5" splits into "p2=8" and
            // "5", so the message adds the hint about the point.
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
        // A scratch set of inputs: read_input stores the value in it, and only input n is copied
        // out below.
        Inputs read;
        if (!read_input(n, value, read)) {
            error = std::string("valore non valido per '") + input.name + "' nel confronto: " + in_quotes(value) +
                    " (" + why_not_read(n, value) + ")";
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
    // The negated equality counts a NaN as different, even from another NaN, while 0 and -0 count
    // as equal.
    for (int n = 0; n < input_count; ++n)
        if (!(static_cast<double>(input_value(main, n)) == static_cast<double>(input_value(reference, n))))
            out.push_back(n);
    return out;
}

std::string changes_text(const Inputs& main, const Inputs& reference, char separator)
{
    std::string text;
    // Names come from the inputs that differ, values from the reference: a main p2 of 9 against 8
    // gives "p2=8".
    for (const int n : differing(main, reference))
        text += (text.empty() ? "" : ",") + std::string(input_table[n].name) + separator +
                shortest_text(input_value(reference, n));
    return text;
}

std::string inputs_line(const Inputs& inputs, bool real_said)
{
    std::string line;
    for (int n = 0; n < input_count; ++n)
        if (input_shown(n, inputs, real_said))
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
        return report_of(p);
    const Inputs mine = inputs_of(p), theirs = inputs_of(*p.reference);
    // One real cycle is enough for both lines to list the real inputs, so the two can be compared
    // item by item.
    const bool real = is_real(mine.engine) || is_real(theirs.engine);
    return "Ciclo: " + inputs_line(mine, real) + "\n" + report_of(p) + "\nRiferimento: " + inputs_line(theirs, real) +
           "\n" + report_of(*p.reference);
}

int comparison_report_first_row(const PlotData& p)
{
    return first_crank_row_of(p) + (p.reference ? 1 : 0);  // below the line that names the main cycle
}

std::string why_no_efficiency(const PlotData& p)
{
    // Tested before the sign, so a heat that is slightly negative only through rounding gets the
    // first reason.
    if (heat_is_rounding(p.cycle.T2, p.data.T3))
        return "il calore fornito Q23 è nell'arrotondamento di zero, e i rendimenti sono indefiniti";
    if (p.cycle.Q23 < 0)
        return "con T3 < T2 calore e lavoro sono negativi, e i rendimenti ne sono il quoziente";
    return "";
}

namespace {

// A row of the two cycles' values, their difference and ratio.
ComparisonRow row_of(const std::string& name, const std::string& unit, double a, double b, int input = -1)
{
    // 20 °C against 10 °C gives 293 / 283, about 1.035, not 2.
    const double ratio = unit == "°C" ? (a + 273) / (b + 273) : a / b;  // temperatures in K
    return {name, unit, a, b, a - b, ratio, true, true, "", input};
}

// The input that the state's P, V or T (its letter) of state n + 1 restates, or -1.
int restated_input(char letter, std::size_t n)
{
    // n counts from 0: P2 and P3 lead to p2, V1 and V4 to cilindrata, T1 to T1c and T3 to T3c.
    // State 5 restates no input.
    if (letter == 'P' && (n == 1 || n == 2))
        return input_named("p2");
    if (letter == 'V' && (n == 0 || n == 3))
        return input_named("cilindrata");
    if (letter == 'T' && (n == 0 || n == 2))
        return input_named(n == 0 ? "T1c" : "T3c");
    return -1;
}

// An efficiency row, not compared where either is no efficiency.
ComparisonRow efficiency_row(const ComparisonRow& row, const PlotData& p, const PlotData& r)
{
    ComparisonRow out = row;
    const std::string ours = why_no_efficiency(p), theirs = why_no_efficiency(r);
    out.ciclo_marked = ours.empty();
    out.riferimento_marked = theirs.empty();
    if (ours.empty() && theirs.empty())
        return out;
    // Both values stay in the row; only the difference and the ratio are blanked, with a NaN.
    out.differenza = out.rapporto = std::numeric_limits<float>::quiet_NaN();
    // Where neither cycle has an efficiency, the main cycle's reason is quoted for both.
    out.why = !ours.empty() && !theirs.empty() ? "nei due cicli " + ours
              : !ours.empty()                  ? "nel ciclo " + ours
                                               : "nel riferimento " + theirs;
    return out;
}

// The input that quantity `q` restates (the friction coefficient), or -1.
int restated_by(const QuantityInfo& q)
{
    // The string_view makes this a comparison of characters, not of pointers.
    for (int n = 0; n < input_count; ++n)
        if (std::string_view(input_quantity(n)) == q.symbol)
            return n;
    return -1;
}

// The row of quantity `q`, not compared where it is an efficiency that either cycle does not give.
ComparisonRow quantity_row(const QuantityInfo& q, const PlotData& p, const PlotData& r)
{
    const ComparisonRow row = row_of(q.symbol, q.unit, quantity_value(q, p), quantity_value(q, r), restated_by(q));
    return q.efficiency ? efficiency_row(row, p, r) : row;
}

// Where either cycle is real: its inputs and quantities, those of the
// regenerator where either has one.
void real_rows(std::vector<ComparisonRow>& rows, const PlotData& p, const PlotData& r)
{
    const Engine &mine = p.data.engine(), &theirs = r.data.engine();
    if (!is_real(mine) && !is_real(theirs))
        return;
    const Inputs a = inputs_of(p), b = inputs_of(r);
    for (int n = 0; n < input_count; ++n)
        if (input_table[n].real)
            rows.push_back(row_of(input_table[n].symbol, "", input_value(a, n), input_value(b, n), n));
    // A regenerator in one cycle is enough: the other cycle's stored values fill its side of the
    // rows.
    const bool regenerated = mine.rigenerazione != 0 || theirs.rigenerazione != 0;
    for (const QuantityInfo& q : quantities())
        if (q.compared && (q.shown == ShownFor::real || (regenerated && q.shown == ShownFor::regenerated)))
            rows.push_back(quantity_row(q, p, r));
}

}  // namespace

std::vector<ComparisonRow> comparison_rows(const PlotData& p)
{
    std::vector<ComparisonRow> rows;
    if (!p.reference)
        return rows;
    const PlotData& r = *p.reference;
    for (const QuantityInfo& q : quantities())
        if (q.compared && q.shown == ShownFor::always)
            rows.push_back(quantity_row(q, p, r));
    // The first element spells out std::tuple to fix the list's type; the bare braces after it
    // convert to that type.
    for (const auto& [letter, unit, member] :
         {std::tuple{'P', "atm", &CycleState::P}, {'V', "cm³", &CycleState::V}, {'T', "K", &CycleState::T}})
        for (std::size_t n = 0; n < 5; ++n)
            if (letter != 'V' || (n != 1 && n != 2))  // V2 and V3 are the report's own
                rows.push_back(row_of(letter + std::to_string(n + 1), unit, p.states[n].*member, r.states[n].*member,
                                      restated_input(letter, n)));
    real_rows(rows, p, r);
    return rows;
}
