// The engine's data as options of the companion tools: each read like a
// temperature, stored in single precision as the constant it replaces, and
// checked against the bounds that give it a meaning.
#pragma once

#include <string>

#include "engine/engine_data.h"

struct EngineOption {
    const char* name;  // on the command line; without its dashes, in the page's address
    Quantity Engine::*quantity;
    double above;      // the value must lie above this one...
    bool or_equal;     // ...or be equal to it
    const char* rule;  // what it must be, said when it is not
};

inline constexpr EngineOption engine_options[] = {
    {"--alesaggio", &Engine::alesaggio, 0, false, "un numero finito maggiore di 0"},
    {"--cilindrata", &Engine::V1, 0, false, "un numero finito maggiore di 0"},
    {"--p2", &Engine::P2, 1, false, "un numero finito maggiore di 1"},
    {"--attrito", &Engine::coeff_attr, 0, true, "un numero finito non negativo"},
    {"--fseg", &Engine::Fseg, 0, true, "un numero finito non negativo"},
};

// The option of that name, or null.
const EngineOption* engine_option(const char* name);

// Reads `text` into the option's quantity of `engine`: false, with the
// engine unchanged, if it is not a number to its last character, or if the
// value as stored is not finite or not within the option's bounds (so 1e39,
// an infinity in single precision, is refused).
bool read_engine_value(const EngineOption& option, const std::string& text, Engine& engine);
