/*
 * Finds, reads, checks and words the inputs by walking or indexing input_table, so that the
 * results follow its rows. A row number n is used as an unchecked index, so a caller has to deal
 * with the -1 of input_named first. read_input decides whether a text is accepted; input_fault
 * repeats its tests on the same text to tell what went wrong, and why_not_read turns that into a
 * message.
 */
#include "documents/inputs.h"

#include <cmath>

#include "reader/reader.h"

bool within_bounds(const InputInfo& input, double v)
{
    // An open end refuses equality and a closed one takes it: 1 fails for p2 but passes for eta-c.
    // NaN and the infinities fail isfinite whatever the bounds.
    const bool above = v > input.low.value || (input.low.closed && v == input.low.value);
    const bool below = v < input.high.value || (input.high.closed && v == input.high.value);
    return std::isfinite(v) && above && below;
}

int input_named(const std::string& name)
{
    for (int n = 0; n < input_count; ++n)
        if (name == input_table[n].name)
            return n;
    return -1;
}

Quantity input_value(const Inputs& inputs, int n)
{
    // `of` takes its argument by mutable reference, so reading from const inputs needs a copy.
    Inputs copy = inputs;
    return input_table[n].of(copy);
}

bool read_input(int n, const std::string& text, Inputs& inputs)
{
    const InputInfo& input = input_table[n];
    Quantity value;
    if (!read_whole_number(text, value) || (input.metavar && !within_bounds(input, value)))
        return false;
    input.of(inputs) = value;
    return true;
}

InputFault input_fault(int n, const std::string& text)
{
    const InputInfo& input = input_table[n];
    const WholeNumber whole = read_whole_text(text);
    if (!whole.read)
        return whole.beyond ? InputFault::beyond_double : InputFault::not_a_number;
    // The stored value is tested before the written one, to agree with read_input: 1.00000001
    // rounds to 1, which eta-c accepts, while for p2 it lands on the open bound and gives
    // stored_outside.
    const double stored = Quantity(whole.value);
    if (!input.metavar || within_bounds(input, stored))
        return InputFault::none;
    if (!within_bounds(input, whole.value))
        return InputFault::out_of_bounds;
    return stored == 0          ? InputFault::stored_as_zero
           : std::isinf(stored) ? InputFault::stored_as_infinity
                                : InputFault::stored_outside;
}

const char* input_fault_words(InputFault fault)
{
    switch (fault) {
    case InputFault::beyond_double: return "troppo grande per essere calcolato, oltre circa 1.8e308";
    case InputFault::stored_as_zero: return "troppo piccolo per essere memorizzato, in precisione singola diventa 0";
    case InputFault::stored_as_infinity:
        return "troppo grande per essere memorizzato, in precisione singola diventa infinito";
    case InputFault::stored_outside: return "in precisione singola si arrotonda fuori dai limiti";
    default: return "";
    }
}

std::string why_not_read(int n, const std::string& text)
{
    const InputInfo& input = input_table[n];
    const std::string words = input_fault_words(input_fault(n, text));
    if (!input.metavar)
        return words.empty() ? "non è un numero" : words;
    return (words.empty() ? "" : words + "; ") + "deve essere " + input.rule;
}

bool is_real(const Engine& engine)
{
    // The zero temperatures have no effect, since only the rows marked real are compared.
    const Inputs inputs{0, 0, engine}, usual;
    for (int n = 0; n < input_count; ++n)
        if (input_table[n].real && !(input_value(inputs, n) == input_value(usual, n)))
            return true;
    return false;
}

bool input_shown(int n, const Inputs& inputs, bool real_said)
{
    return !input_table[n].real || real_said || is_real(inputs.engine);
}

std::string input_prefix(int n)
{
    const InputInfo& input = input_table[n];
    return std::string(input.symbol) + (input.equals ? " = " : " ");
}

std::string input_said(int n, const std::string& value)
{
    const InputInfo& input = input_table[n];
    return input_prefix(n) + value + (*input.unit ? " " : "") + input.unit;
}

std::string input_names(const char* last_separator)
{
    std::string list;
    // With " o " as the last separator the list ends in "eta-e o rigenerazione".
    for (int n = 0; n < input_count; ++n)
        list += (n == 0 ? "" : n + 1 == input_count ? last_separator : ", ") + std::string(input_table[n].name);
    return list;
}
