/*
 * Turns stored values into locale-free text with std::to_chars, working on the float so that 0.1
 * does not print as 0.10000000149011612.
 */
#include "documents/number_text.h"

#include <charconv>
#include <cmath>

std::string table_field(Quantity value)
{
    const float stored = static_cast<float>(static_cast<double>(value));
    if (!std::isfinite(stored))
        return "";
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, stored).ptr);
}

std::string shortest_text(Quantity value)
{
    // table_field would give an infinity empty text.
    if (std::isinf(value))
        return value > 0 ? "1e39" : "-1e39";
    return table_field(value);
}
