// The inputs of the companion tools, in one table: the two temperatures and
// the engine's data, each with its names, its unit, its bounds and the
// words that say it.  The command line's arguments and help, the page's
// fields and address, the names a comparison takes, the lines that say the
// inputs in the figures and the columns of an exercise key are all made
// from it, in its order; a new input is a new row.
#pragma once

#include <cstddef>
#include <string>

#include "engine/engine_data.h"
#include "engine/quantity.h"

// One end of the values an input may take: the value, and whether the
// input may be equal to it.
struct Bound {
    double value;
    bool closed;
};

struct InputInfo {
    const char* name;    // the option without its dashes, the page's field and address key, a comparison's name
    const char* symbol;  // how the documents name it: "P2", "alesaggio"
    bool equals;         // said "P2 = 8 atm" (else "alesaggio 54 mm")
    const char* unit;    // "atm"; "" for a pure number
    Quantity& (*of)(Inputs& inputs);  // the value it sets
    // An engine option (else a temperature, an argument that any number is):
    const char* metavar;             // its value in the help ("ATM"), or null for a temperature
    const char* described;           // what it is, as the help says it
    const char* help_bounds;         // its bounds, as the help says them
    const char* rule;                // what its value must be, as a message says it
    Bound low, high;                 // its value is finite and lies within these
    bool friction;                   // said only by the documents of the friction
    bool real = false;               // of the real cycle: said only for a real one (input_shown)
    const char* quantity = nullptr;  // its symbol in the solution's formulas, where that is not `symbol`
};

inline constexpr double unbounded = 1e300;

// clang-format off
inline constexpr InputInfo input_table[] = {
    {"T1c", "T1c", true, "°C", [](Inputs& in) -> Quantity& { return in.T1c; },
     nullptr, "", "", "", {}, {}, false},
    {"T3c", "T3c", true, "°C", [](Inputs& in) -> Quantity& { return in.T3c; },
     nullptr, "", "", "", {}, {}, false},
    {"p2", "P2", true, "atm", [](Inputs& in) -> Quantity& { return in.engine.P2; },
     "ATM", "pressione di fine compressione", "maggiore di 1, la pressione di aspirazione",
     "un numero finito maggiore di 1", {1, false}, {unbounded, false}, false},
    {"alesaggio", "alesaggio", false, "mm", [](Inputs& in) -> Quantity& { return in.engine.alesaggio; },
     "MM", "alesaggio", "maggiore di 0",
     "un numero finito maggiore di 0", {0, false}, {unbounded, false}, false},
    {"cilindrata", "cilindrata", false, "cm³", [](Inputs& in) -> Quantity& { return in.engine.V1; },
     "CM3", "cilindrata V1", "maggiore di 0",
     "un numero finito maggiore di 0", {0, false}, {unbounded, false}, false, false, "V1"},
    {"attrito", "coeff_attr", true, "", [](Inputs& in) -> Quantity& { return in.engine.coeff_attr; },
     "COEFF", "coefficiente d'attrito pistone-parete", "non negativo",
     "un numero finito non negativo", {0, true}, {unbounded, false}, true},
    {"fseg", "Fseg", true, "N", [](Inputs& in) -> Quantity& { return in.engine.Fseg; },
     "N", "forza d'attrito dei segmenti", "non negativa",
     "un numero finito non negativo", {0, true}, {unbounded, false}, true},
    {"eta-c", "eta_c", true, "", [](Inputs& in) -> Quantity& { return in.engine.eta_c; },
     "ETA", "rendimento isentropico della compressione 1-2", "da 0.5 a 1",
     "un numero finito da 0.5 a 1", {0.5, true}, {1, true}, false, true},
    {"eta-e", "eta_e", true, "", [](Inputs& in) -> Quantity& { return in.engine.eta_e; },
     "ETA", "rendimento isentropico delle espansioni 3-4 e 3-5", "da 0.5 a 1",
     "un numero finito da 0.5 a 1", {0.5, true}, {1, true}, false, true},
    {"rigenerazione", "rigenerazione", true, "", [](Inputs& in) -> Quantity& { return in.engine.rigenerazione; },
     "EPS", "efficacia del rigeneratore sul ciclo teorico 1-2-3-5-1", "da 0 a 1",
     "un numero finito da 0 a 1", {0, true}, {1, true}, false, true},
};
// clang-format on
inline constexpr int input_count = sizeof input_table / sizeof input_table[0];

// The number of the input called `name` in the table, or -1.
int input_named(const std::string& name);

// The value of input `n` in `inputs`.
Quantity input_value(const Inputs& inputs, int n);

// Whether `value` may be the value of the engine option `input`: finite and
// within its bounds, each open or closed.
bool within_bounds(const InputInfo& input, double value);

// Reads `text` into input `n` of `inputs`, as brayton reads a number, to
// its last character: false, with `inputs` unchanged, if it does not read,
// or, for an engine option, if the value as stored is not finite or not
// within its bounds (so 1e39, an infinity in single precision, is refused).
bool read_input(int n, const std::string& text, Inputs& inputs);

// Why a text does not read as input `n`, for a message.
enum class InputFault {
    none,                // it reads
    not_a_number,        // not a number, or not only one
    beyond_double,       // a number beyond the range of double
    out_of_bounds,       // an engine option's value outside its bounds
    stored_as_zero,      // within them, but 0 in single precision, which they exclude
    stored_as_infinity,  // within them, but an infinity in single precision
    stored_outside,      // within them, but rounded onto or past a bound in single precision
};
InputFault input_fault(int n, const std::string& text);

// The words of a fault beyond the input's rule, for a message; empty for
// a text that is no number and for a value outside the bounds, which the
// rule says.
const char* input_fault_words(InputFault fault);

// Why `text` does not read as input `n`, for a message: "deve essere …"
// (an engine option), "non è un numero" (a temperature), after the words
// of a fault beyond the rule.
std::string why_not_read(int n, const std::string& text);

// The symbol of input `n` in the solution's formulas ("V1" for the
// cylinder volume).
inline const char* input_quantity(int n)
{
    return input_table[n].quantity ? input_table[n].quantity : input_table[n].symbol;
}

// Whether the engine's cycle is a real one: an input of the real cycle
// away from its usual value (an efficiency below 1, a regenerator).
bool is_real(const Engine& engine);

// Whether the documents say input `n` of `inputs`: every input but those
// of the real cycle in an ideal one (so that an ideal cycle's documents
// stay as they were), unless `real_said` (a real cycle beside it).
bool input_shown(int n, const Inputs& inputs, bool real_said = false);

// The input as the documents say it: "P2 = 8 atm", with `value` as it is
// to be shown; what stands before the value ("P2 = ", "alesaggio ").
std::string input_said(int n, const std::string& value);
std::string input_prefix(int n);

// The names of the inputs, for a message: "T1c, T3c, p2, …, fseg".
std::string input_names(const char* last_separator = ", ");
