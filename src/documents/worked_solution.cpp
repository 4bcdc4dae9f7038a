/*
 * Builds the worked solution as a list of SolutionLine and writes it out as text. The entries of
 * the solution are filtered by a set of facts, computed once from the cycle and, for the crank,
 * from its step; the class Lines turns each entry that stands into a line. The values in the lines
 * are the engine's own, while the formulas serve to be shown and to tell which operands to list.
 * solution_lines joins the cycle, one crank step and the closing part, and line_text writes each
 * line.
 */
#include "documents/worked_solution.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <utility>

#include "documents/inputs.h"
#include "documents/solution_steps.h"

namespace {

// A text with the minus sign (−) for each hyphen.
std::string with_minus(const std::string& text)
{
    // The minus sign takes more than one byte in UTF-8, so the text is built anew instead of
    // changed in place.
    std::string out;
    for (const char ch : text)
        out += ch == '-' ? std::string("−") : std::string(1, ch);
    return out;
}

// A number as the report writes it, with the minus sign for the hyphen
// (its exponent's too).
std::string v(double value)
{
    char text[32];  // "-1.23457e-308" at most: the stream's default, six significant digits
    std::snprintf(text, sizeof text, "%g", value);
    return with_minus(text);
}

// The same, in parentheses where it is negative, so that a formula reads.
std::string vp(double value)
{
    const std::string text = v(value);
    // Tests the start of the text, not the sign of the number: −3 becomes "(−3)", while 1e−05
    // stays bare because its minus is in the exponent. A negative zero, written "−0", gets
    // parentheses too.
    return text.rfind("−", 0) == 0 ? "(" + text + ")" : text;
}

// An angle with as many digits as a calculator needs to give its sine as
// the engine found it (at the dead centres, where the sine is what the
// rounding of π leaves, up to 13), with the minus sign.
std::string exact(double value)
{
    char text[32], sine[32], wanted[32];
    // The target is the sine cut to a float and written with six digits; a candidate is good when
    // its own sine, treated the same way, gives the same text.
    std::snprintf(wanted, sizeof wanted, "%g", static_cast<double>(static_cast<float>(std::sin(value))));
    // Near π the sine is about the distance from π, so every digit counts: 3.14159265 has a sine
    // of about 3.59e-09, 3.1415926536 one of about −1.02e-11. The loop stops at the first length
    // that is enough; at 17 digits a double reads back exactly, so even the last text tried is
    // right.
    for (int digits = 9; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        std::snprintf(sine, sizeof sine, "%g",
                      static_cast<double>(static_cast<float>(std::sin(std::strtod(text, nullptr)))));
        if (std::string(sine) == wanted)
            break;
    }
    return with_minus(text);
}

// A formula with each quantity in braces written by `write`.
template <class Write>
std::string written(std::string_view formula, Write write)
{
    std::string out;
    std::size_t at = 0;
    // Text between braces' pairs is copied as it stands and `write` gets the name without its
    // braces. For "({P2}/{P1})" this copies "(", writes P2, copies "/", writes P1, and the tail
    // ")" is added after the loop. Each '{' needs its '}'.
    for (std::size_t open; (open = formula.find('{', at)) != std::string::npos;) {
        const std::size_t close = formula.find('}', open);
        out += formula.substr(at, open - at);
        out += write(formula.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    out += formula.substr(at);
    return out;
}

// What holds of the cycle of `p`.
Facts cycle_facts(const PlotData& p)
{
    const EngineData& d = p.data;
    const IdealCycle& c = p.cycle;
    // Shared by two facts: lossy_34 is set only together with expands_34. With eta_e at 0.9 and no
    // expansion 3-4, lossy_35 holds but lossy_34 does not.
    const bool expands = expansion_34_expands(c, d.T3);
    const std::pair<bool, Facts> holds[] = {{is_real(d.engine()), fact::real},
                                            {expands, fact::expands_34},
                                            {expands && d.eta_e != 1, fact::lossy_34},
                                            {d.eta_e != 1, fact::lossy_35},
                                            {d.rigenerazione != 0, fact::regenerator},
                                            {regenerator_gives(c), fact::regenerator_heats},
                                            {heating_ends_beyond_V1(d, c), fact::beyond_V1},
                                            {heat_is_rounding(c.T2, d.T3), fact::heat_rounding},
                                            {d.T3 < c.T2, fact::backwards}};
    Facts facts = 0;
    for (const auto& [holding, f] : holds)
        facts |= holding ? f : 0;
    return facts;
}

// The volume past which the pressure of crank step `t` leaves its held value.
double held_up_to(const PlotData& p, const CrankStep& t)
{
    // Both step_facts and pressure_datum ask here, so the entries chosen and the prose about the
    // pressure speak of the same volume.
    return t.compression ? p.cycle.V2 : p.cycle.V3;
}

// Whether the pressure of crank step `t` follows the adiabatic's 1.4 where it is not held.
bool lossless(const PlotData& p, const CrankStep& t)
{
    // An exact comparison: an exponent that differs from gas::k by the least amount counts as a
    // polytropic.
    return (t.compression ? compression_exponent(p.data, p.cycle) : expansion_exponent(p.data, p.cycle)) == gas::k;
}

// What holds of crank step `i` of the cycle of `p`.
Facts step_facts(const PlotData& p, int i)
{
    // Crank steps count from 1, the sweep's array from 0.
    const CrankStep& t = p.sweep.steps[static_cast<std::size_t>(i - 1)];
    // `held` is the exact opposite of the test in pressure_datum, so a volume equal to V2 (or V3)
    // is held in both. `polytropic` does not look at the volume and can be set along with `held`.
    // Steps are 10° apart, so multiples of 18 fall at 180° and 360°.
    const std::pair<bool, Facts> holds[] = {{t.compression, fact::compression},
                                            {!(t.V > held_up_to(p, t)), fact::held},
                                            {!lossless(p, t), fact::polytropic},
                                            {i % 18 == 0, fact::dead_centre},
                                            {i == 1, fact::first_step}};
    Facts facts = 0;
    for (const auto& [holding, f] : holds)
        facts |= holding ? f : 0;
    return facts;
}

// The heading of crank step `i`.
std::string crank_heading(const PlotData& p, int i)
{
    // Step 9 reads as 90° and "passo 9 di 36"; the 36 is fixed text and does not follow
    // crank_steps.
    const bool compression = p.sweep.steps[static_cast<std::size_t>(i - 1)].compression;
    return "4. Un passo di manovella: " + std::to_string(i * 10) + "° dal punto morto inferiore (passo " +
           std::to_string(i) + " di 36, " + (compression ? "compressione" : "espansione") + ")";
}

// At a dead centre, why the rod's angle and what it gives are zero but for rounding.
std::string dead_centre_note(int i)
{
    // Meant for steps 18 and 36 only: whatever is not 18 gets the wording for 360°.
    return std::string("A ") + (i == 18 ? "180°" : "360°") +
           " la biella è diritta: sinalfa, tgbeta, Fn e Fattr sono zero ma per l'arrotondamento di π, che lascia alfa "
           "appena sotto " +
           (i == 18 ? "π." : "2π.");
}

// How the pressure of crank step `i` follows from its volume.
std::string pressure_datum(const PlotData& p, int i)
{
    const CrankStep& t = p.sweep.steps[static_cast<std::size_t>(i - 1)];
    const bool compression = t.compression, adiabatic = t.V > held_up_to(p, t);
    // The volume is compared first, and the exponent matters only past the limit. In compression
    // with V above V2 and no loss, the sentence says that V "supera" V2 and that the pressure
    // follows the adiabatic; at or below V2 it says that the pressure stays that of P2.
    return std::string(compression ? "in compressione" : "in espansione") + " V (" + v(t.V) + " cm³) " +
           (adiabatic ? "supera" : "non supera") + (compression ? " V2 (" : " V3 (") + v(held_up_to(p, t)) + " cm³): " +
           (adiabatic ? (lossless(p, t) ? "la pressione segue l'adiabatica" : "la pressione segue la politropica")
                      : "la pressione resta quella di P" + std::string(compression ? "2" : "3"));
}

// The lines as a solution makes them, from its entries: the engine's
// values of the cycle of `p`, at crank step `step` (0 for none).
class Lines {
public:
    Lines(const PlotData& p, int step, Facts facts) : p_(p), step_(step), facts_(facts) {}

    void add(const SolutionEntry& e)
    {
        // Entries that do not stand leave no trace, so alternatives for the same quantity can sit
        // side by side in the list, told apart by `when` and `unless`.
        if (!stands(e, facts_))
            return;
        // The crank heading and the pressure datum read the sweep at step_ − 1, so entries of
        // those parts belong only in a list worked with a step of 1 or more.
        switch (e.part) {
        case Part::heading: return push({.kind = LineKind::heading, .text = e.text});
        case Part::note: return push({.kind = LineKind::note, .text = e.text});
        case Part::datum: return push({.kind = LineKind::datum, .text = e.text});
        case Part::crank_heading: return push({.kind = LineKind::heading, .text = crank_heading(p_, step_)});
        case Part::dead_centre_note: return push({.kind = LineKind::note, .text = dead_centre_note(step_)});
        case Part::pressure_datum: return push({.kind = LineKind::datum, .text = pressure_datum(p_, step_)});
        case Part::given:
        case Part::recalled: return value_line(e, entry_quantity(e));
        case Part::step: return step_line(e);
        }
    }
    // A value of the problem with no entry of its own: an input.
    void given_input(int n)
    {
        // Two numberings meet here: `n` counts the inputs, `q` the table of quantities. The
        // input's name leads from one to the other, so each input needs a quantity of that name.
        const int q = quantity_named(input_quantity(n));
        push({.kind = LineKind::datum,
              .symbol = quantity(q).symbol,
              .quantity = q,
              .value = value(q),
              .unit = quantity(q).unit,
              .said = input_table[n].described,
              .given = true});
    }
    // Moves the list out, so it is called once, after the last add.
    std::vector<SolutionLine> take() { return std::move(lines_); }

private:
    void push(SolutionLine line) { lines_.push_back(std::move(line)); }
    // The number comes from the engine's results, not from evaluating the step's formula; rounding
    // printed on one line therefore does not build up in the next.
    double value(int q) const { return quantity_value(quantity(q), p_, step_); }
    void value_line(const SolutionEntry& e, int q)
    {
        // Only a given value is marked `given`. The student's work copies those and passes over
        // the recalled ones, for which it keeps the value it found itself.
        push({.kind = LineKind::datum,
              .symbol = e.symbol,
              .quantity = q,
              .label = e.text,
              .value = value(q),
              .unit = quantity(q).unit,
              .said = e.said,
              .given = e.part == Part::given});
    }
    void step_line(const SolutionEntry& e)
    {
        const int q = entry_quantity(e);
        const Formula& formula = formula_of(e);
        // The line keeps a pointer to the compiled formula, not a copy, so that formula must
        // outlive the line. `every_digit` survives only at a dead centre; elsewhere the same entry
        // prints its angle with the usual six digits.
        SolutionLine line{.kind = LineKind::step,
                          .symbol = e.symbol,
                          .quantity = q,
                          .formula = e.text,
                          .compiled = &formula,
                          .value = value(q),
                          .unit = quantity(q).unit,
                          .said = e.said,
                          .every_digit = e.every_digit && (facts_ & fact::dead_centre)};
        // The operands come from the compiled formula, so the numbers shown are those of the
        // quantities it really uses.
        for (const int operand : formula.quantities())
            line.operands.push_back({operand, value(operand)});
        push(std::move(line));
    }

    // Held by reference: the PlotData must live as long as this object. The finished lines carry
    // their own copies of the values.
    const PlotData& p_;
    int step_;
    Facts facts_;
    std::vector<SolutionLine> lines_;
};

// The inputs that the data of the solution do not list: a new one.
std::vector<int> inputs_not_listed()
{
    // Looks at the entries without regard to their facts: an input whose entry does not stand for
    // this cycle still counts as listed, and is not added a second way.
    std::vector<int> unlisted;
    for (int n = 0; n < input_count; ++n) {
        bool listed = false;
        for (const SolutionEntry& e : cycle_entries())
            listed = listed || (e.part == Part::given && std::string_view(e.symbol) == input_quantity(n));
        if (!listed)
            unlisted.push_back(n);
    }
    return unlisted;
}

// Writes the title and the section on the two cycles straight into `out`, without entries or
// facts, so these lines appear for each cycle and only the title varies.
void introduction(std::vector<SolutionLine>& out, const PlotData& p)
{
    // The title names the cycle's inputs, as the figures say them.
    const Inputs inputs{p.T1c, p.T3c, p.data.engine()};
    std::string said;
    // Friction inputs are left out of the title. The separator goes before each input but the
    // first, so skipped ones leave no stray commas.
    for (int n = 0; n < input_count; ++n)
        if (!input_table[n].friction && input_shown(n, inputs))
            said += (said.empty() ? "" : ", ") + input_said(n, v(input_value(inputs, n)));
    const bool real = is_real(p.data.engine());
    out.push_back({.kind = LineKind::title,
                   .text = std::string("Soluzione passo per passo del ciclo Brayton ") + (real ? "reale" : "ideale") +
                           ": " + said});
    out.push_back({.kind = LineKind::heading, .text = "I due cicli e il modello"});
    out.push_back(
        {.kind = LineKind::note,
         .text = "Il ciclo tagliato 1-2-3-4-1: compressione adiabatica 1-2, riscaldamento a pressione costante 2-3, "
                 "espansione adiabatica 3-4 fino al volume V1 di partenza, ritorno 4-1 a volume costante. Il ciclo "
                 "teorico 1-2-3-5-1: la stessa compressione e lo stesso riscaldamento, poi l'espansione adiabatica 3-5 "
                 "fino alla pressione P1 di partenza e il ritorno 5-1 a pressione costante; la sua espansione è più "
                 "lunga, e il suo lavoro più grande."});
    // The figures in this note are plain text, not computed: a change to the gas constants or to
    // the exponent needs the note rewritten by hand.
    out.push_back(
        {.kind = LineKind::note,
         .text =
             "Le adiabatiche seguono p·V^k costante con k = 1.4, l'esponente del modello, mentre i calori specifici "
             "della carica danno cp/cv 0.25/0.1814, cioè 1.378. I lavori delle adiabatiche si calcolano come Cv·ΔT, "
             "con Cv la capacità termica della carica a volume costante; come R·ΔT/(k − 1), con R la costante dei "
             "gas della carica, verrebbero il 5.5 % più piccoli. Per la stessa ragione Cv + R non è proprio Cp, e "
             "rend_teor resta un poco sotto 1 − (P1/P2)^((k−1)/k)."});
}

// Keeps the order of the entries, which matters to the student's work: a step there uses what
// earlier lines have left.
std::vector<SolutionLine> lines_of(std::span<const SolutionEntry> entries, const PlotData& p, int step, Facts facts)
{
    Lines out(p, step, facts);
    for (const SolutionEntry& e : entries)
        out.add(e);
    return out.take();
}

// Takes the new lines by value and moves them one by one, so passing a temporary copies no text.
void append(std::vector<SolutionLine>& to, std::vector<SolutionLine> lines)
{
    to.insert(to.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

}  // namespace

std::vector<SolutionLine> cycle_lines(const PlotData& p)
{
    std::vector<SolutionLine> lines;
    introduction(lines, p);
    // The data, then sections 1 to 3: an input that the data do not list is given at their end.
    const Inputs inputs{p.T1c, p.T3c, p.data.engine()};
    Lines out(p, 0, cycle_facts(p));
    // Counts only the headings among the entries, not the one that introduction has written. The
    // first opens the data and the second ends them, so the unlisted inputs go in just before the
    // second. A heading is counted before its facts are tested, so even one that does not stand
    // would count.
    int headings = 0;
    for (const SolutionEntry& e : cycle_entries()) {
        if (e.part == Part::heading && ++headings == 2)
            for (const int n : inputs_not_listed())
                if (input_shown(n, inputs))
                    out.given_input(n);
        out.add(e);
    }
    append(lines, out.take());
    return lines;
}

std::vector<SolutionLine> crank_step_lines(const PlotData& p, int i)
{
    // The facts of the cycle and of the step use different bits, so one set holds both and an
    // entry can ask for a mix, such as a real cycle in compression.
    return lines_of(crank_step_entries(), p, i, cycle_facts(p) | step_facts(p, i));
}

std::vector<SolutionLine> closing_lines(const PlotData& p)
{
    // Step 0 means no crank step, so the closing entries must not use the parts that read one.
    return lines_of(closing_entries(), p, 0, cycle_facts(p));
}

std::vector<SolutionLine> solution_lines(const PlotData& p, int angle)
{
    std::vector<SolutionLine> lines = cycle_lines(p);
    // Only the step at `angle` is printed. The student's sheet calls the same three builders but
    // takes every step, since the friction of the turn needs them all.
    append(lines, crank_step_lines(p, crank_step_at(p.sweep, angle).i));
    append(lines, closing_lines(p));
    return lines;
}

std::string formula_in_symbols(const SolutionLine& line)
{
    return written(line.formula, [](std::string_view name) -> std::string_view {
        const int q = quantity_named(name);
        // A name that is not a quantity, or that has no special spelling, is written as it stands
        // in the formula.
        return q >= 0 && quantity(q).in_symbols ? quantity(q).in_symbols : name;
    });
}

std::string formula_in_numbers(const SolutionLine& line)
{
    return written(line.formula, [&line](std::string_view name) {
        const int q = quantity_named(name);
        // Starts as not-a-number, so a name missing from the operands would show as "nan" in the
        // text instead of passing for a real value.
        double value = std::numeric_limits<double>::quiet_NaN();
        for (const Operand& o : line.operands)
            if (o.quantity == q)
                value = o.value;
        return line.every_digit && quantity(q).angle ? exact(value) : vp(value);
    });
}

std::string line_text(const SolutionLine& line)
{
    const std::string unit(line.unit), said(line.said), symbol(line.symbol);
    // Unit and description each bring their own leading space, so a missing one leaves no gap.
    const std::string after = (unit.empty() ? "" : " " + unit) + (said.empty() ? "" : " (" + said + ")");
    switch (line.kind) {
    case LineKind::title: return line.text;
    case LineKind::heading: return "\n" + line.text;
    case LineKind::note: return "  " + line.text;
    case LineKind::datum:
        // A datum with no symbol is prose and has no value to print.
        if (line.symbol.empty())
            return "  " + line.text;
        // A label such as "P3 = P2" takes the place of the symbol, giving "P3 = P2 = " and then
        // the value.
        return "  " + std::string(line.label.empty() ? line.symbol : line.label) + " = " + v(line.value) + after;
    case LineKind::step: break;
    }
    const bool angle = line.quantity >= 0 && quantity(line.quantity).angle;
    // The angle found gets the same long form as an angle among the operands, because six digits
    // would not give back its sine at a dead centre.
    const std::string result = line.every_digit && angle ? exact(line.value) : v(line.value);
    return "  " + symbol + " = " + formula_in_symbols(line) + " = " + formula_in_numbers(line) + " = " + result + after;
}

std::string worked_solution(const PlotData& p, int angle)
{
    std::string text;
    for (const SolutionLine& line : solution_lines(p, angle))
        text += line_text(line) + "\n";
    return text;
}

// Gathers the engine's operands in the form that a compiled formula takes, so a line's formula can
// be evaluated apart from the others. Quantities that are not operands keep the initial state of
// Values.
Values operand_values(const SolutionLine& line)
{
    Values values;
    for (const Operand& o : line.operands)
        values[o.quantity] = o.value;
    return values;
}
