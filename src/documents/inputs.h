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

// The values that the tests draw an input from, within its bounds.
struct Samples {
    double low, high;
};

struct InputInfo {
    const char* name;       // the option without its dashes, the page's field and address key, a comparison's name
    const char* symbol;     // how the documents name it: "P2", "alesaggio"
    bool equals = true;     // said "P2 = 8 atm" (else "alesaggio 54 mm")
    const char* unit = "";  // "atm"; "" for a pure number
    Quantity& (*of)(Inputs& inputs);  // the value it sets
    // An engine option (else a temperature, an argument that any number is):
    const char* metavar = nullptr;   // its value in the help ("ATM"), or null for a temperature
    const char* described = "";      // what it is, as the help says it
    const char* help_bounds = "";    // its bounds, as the help says them
    const char* rule = "";           // what its value must be, as a message says it
    Bound low{}, high{};             // its value is finite and lies within these
    bool friction = false;           // said only by the documents of the friction
    bool real = false;               // of the real cycle: said only for a real one (input_shown)
    const char* quantity = nullptr;  // its symbol in the solution's formulas, where that is not `symbol`
    Samples samples;                 // the values that the tests draw it from
};

inline constexpr double unbounded = 1e300;

// clang-format off
inline constexpr InputInfo input_table[] = {
    {.name = "T1c", .symbol = "T1c", .unit = "°C", .of = [](Inputs& in) -> Quantity& { return in.T1c; },
     .samples = {-30, 45}},
    {.name = "T3c", .symbol = "T3c", .unit = "°C", .of = [](Inputs& in) -> Quantity& { return in.T3c; },
     .samples = {300, 2500}},
    {.name = "p2", .symbol = "P2", .unit = "atm", .of = [](Inputs& in) -> Quantity& { return in.engine.P2; },
     .metavar = "ATM", .described = "pressione di fine compressione",
     .help_bounds = "maggiore di 1, la pressione di aspirazione", .rule = "un numero finito maggiore di 1",
     .low = {1, false}, .high = {unbounded, false}, .samples = {2, 20}},
    {.name = "alesaggio", .symbol = "alesaggio", .equals = false, .unit = "mm",
     .of = [](Inputs& in) -> Quantity& { return in.engine.alesaggio; },
     .metavar = "MM", .described = "alesaggio", .help_bounds = "maggiore di 0",
     .rule = "un numero finito maggiore di 0", .low = {0, false}, .high = {unbounded, false}, .samples = {30, 120}},
    {.name = "cilindrata", .symbol = "cilindrata", .equals = false, .unit = "cm³",
     .of = [](Inputs& in) -> Quantity& { return in.engine.V1; },
     .metavar = "CM3", .described = "cilindrata V1", .help_bounds = "maggiore di 0",
     .rule = "un numero finito maggiore di 0", .low = {0, false}, .high = {unbounded, false}, .quantity = "V1",
     .samples = {20, 1000}},
    {.name = "attrito", .symbol = "coeff_attr", .of = [](Inputs& in) -> Quantity& { return in.engine.coeff_attr; },
     .metavar = "COEFF", .described = "coefficiente d'attrito pistone-parete", .help_bounds = "non negativo",
     .rule = "un numero finito non negativo", .low = {0, true}, .high = {unbounded, false}, .friction = true,
     .samples = {0, 0.3}},
    {.name = "fseg", .symbol = "Fseg", .unit = "N", .of = [](Inputs& in) -> Quantity& { return in.engine.Fseg; },
     .metavar = "N", .described = "forza d'attrito dei segmenti", .help_bounds = "non negativa",
     .rule = "un numero finito non negativo", .low = {0, true}, .high = {unbounded, false}, .friction = true,
     .samples = {0, 60}},
    {.name = "eta-c", .symbol = "eta_c", .of = [](Inputs& in) -> Quantity& { return in.engine.eta_c; },
     .metavar = "ETA", .described = "rendimento isentropico della compressione 1-2", .help_bounds = "da 0.5 a 1",
     .rule = "un numero finito da 0.5 a 1", .low = {0.5, true}, .high = {1, true}, .real = true,
     .samples = {0.75, 0.95}},
    {.name = "eta-e", .symbol = "eta_e", .of = [](Inputs& in) -> Quantity& { return in.engine.eta_e; },
     .metavar = "ETA", .described = "rendimento isentropico delle espansioni 3-4 e 3-5", .help_bounds = "da 0.5 a 1",
     .rule = "un numero finito da 0.5 a 1", .low = {0.5, true}, .high = {1, true}, .real = true,
     .samples = {0.75, 0.95}},
    {.name = "rigenerazione", .symbol = "rigenerazione",
     .of = [](Inputs& in) -> Quantity& { return in.engine.rigenerazione; },
     .metavar = "EPS", .described = "efficacia del rigeneratore sul ciclo teorico 1-2-3-5-1", .help_bounds = "da 0 a 1",
     .rule = "un numero finito da 0 a 1", .low = {0, true}, .high = {1, true}, .real = true, .samples = {0.5, 0.9}},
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
