// The worked solution's lines, in one list that the solution prints and the
// careful student works: a heading, a note, a datum of the problem, a value
// recalled, or a step that finds a quantity by its formula, each written
// once, its quantities in braces ("{T1} · ({P2}/{P1})^{e1}").  A line stands
// where every fact of its `when` holds of the cycle and its crank step, and
// none of its `unless`.  The units come from the table of quantities.
#pragma once

#include <span>

#include "documents/formula.h"

// What holds of a cycle, and of one of its crank steps.
using Facts = unsigned;
namespace fact {
inline constexpr Facts real = 1u << 0;               // the cycle is a real one
inline constexpr Facts lossy_34 = 1u << 1;           // its expansion 3-4 expands, with an efficiency below 1
inline constexpr Facts expands_34 = 1u << 2;         // its expansion 3-4 expands (V3 < V1)
inline constexpr Facts regenerator = 1u << 3;        // it has a regenerator
inline constexpr Facts regenerator_heats = 1u << 4;  // its exhaust is hotter than the compressed air
inline constexpr Facts beyond_V1 = 1u << 5;          // its heating ends beyond V1
inline constexpr Facts heat_rounding = 1u << 6;      // its heat supplied is zero but for rounding
inline constexpr Facts backwards = 1u << 7;          // it runs backwards (T3 < T2)
inline constexpr Facts compression = 1u << 8;        // a crank step of the compression stroke
inline constexpr Facts held = 1u << 9;               // whose volume has not passed V2 (V3): the pressure is held
inline constexpr Facts polytropic = 1u << 10;        // whose pressure follows a polytropic with a loss
inline constexpr Facts dead_centre = 1u << 11;       // at 180° or 360°
inline constexpr Facts first_step = 1u << 12;        // the first step
inline constexpr Facts lossy_35 = 1u << 13;          // its expansion 3-5 has an efficiency below 1
}  // namespace fact

enum class Part : unsigned char {
    heading,           // a section's
    note,              // prose: what the lines around it mean
    datum,             // prose among the data
    given,             // a value of the problem, which a student takes as it stands
    recalled,          // a value found before, recalled
    step,              // SYMBOL = FORMULA = NUMBERS = RESULT UNIT (WHAT IT IS)
    crank_heading,     // the crank step's heading, with its angle
    dead_centre_note,  // at the dead centres, why the rod's angle is zero but for rounding
    pressure_datum,    // how the crank step's pressure follows from its volume
};

struct SolutionEntry {
    Part part;
    const char* symbol = "";  // of a datum given, a value recalled, a step
    const char* text = "";    // a step's formula; the words of a heading, a note or a datum; a label ("P3 = P2")
    const char* said = "";    // what a value or a step is, in parentheses
    Facts when = 0, unless = 0;
    bool every_digit = false;  // at the dead centres, the angle alfa with every digit it has
};

// The solution's sections: the data and the cycle (sections 1 to 3), one
// crank step (4), the friction of the turn, the second law and the
// engineer's numbers (5 and 6).
std::span<const SolutionEntry> cycle_entries();
std::span<const SolutionEntry> crank_step_entries();
std::span<const SolutionEntry> closing_entries();

// The formula of a step, compiled once.
const Formula& formula_of(const SolutionEntry& step);

// The number of the quantity that an entry gives, recalls or finds, in the
// table of quantities.
int entry_quantity(const SolutionEntry& entry);

// Whether `entry` stands where `facts` hold.
inline bool stands(const SolutionEntry& entry, Facts facts)
{
    return (facts & entry.when) == entry.when && (facts & entry.unless) == 0;
}
