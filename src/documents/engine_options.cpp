/*
 * Looks up an engine option by its exact name and stores a value only after it passes the bounds.
 */
#include "documents/engine_options.h"

#include <cmath>
#include <cstring>

#include "reader/reader.h"

const EngineOption* engine_option(const char* name)
{
    for (const EngineOption& o : engine_options)
        if (std::strcmp(name, o.name) == 0)
            return &o;
    return nullptr;
}

bool read_engine_value(const EngineOption& option, const std::string& text, Engine& engine)
{
    Quantity value;
    if (!read_whole_number(text, value))
        return false;
    // Checked after rounding to storage: a p2 of 1.00000001 becomes 1 and is refused.
    const double v = value;
    if (!std::isfinite(v) || !(v > option.above || (option.or_equal && v == option.above)))
        return false;
    engine.*option.quantity = value;
    return true;
}
