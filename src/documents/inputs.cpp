#include "documents/inputs.h"

#include <cmath>

#include "reader/reader.h"

bool within_bounds(const InputInfo& input, double v)
{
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
    for (int n = 0; n < input_count; ++n)
        list += (n == 0 ? "" : n + 1 == input_count ? last_separator : ", ") + std::string(input_table[n].name);
    return list;
}
