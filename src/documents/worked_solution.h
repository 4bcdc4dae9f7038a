// The solution step by step, in Italian: the data it starts from, then each
// quantity of the report with its formula in symbols, the same formula
// with the stored values put in, and its result as the report prints it,
// grouped as the report's blocks are; one crank step in full, and the
// friction of the turn.
//
// The solution is a list of lines, made from the list of its steps
// (solution_steps.h): each step's formula is written once, with each
// quantity it takes in braces ("{T1} · ({P2}/{P1})^{e1}"), and the text
// shows it with the symbols, and again with the engine's stored values put
// in; a careful student evaluates the same formula from their own values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "documents/formula.h"
#include "documents/plot_data.h"
#include "documents/quantities.h"

enum class LineKind {
    title,    // the solution's first line
    heading,  // a section's, after an empty line
    note,     // prose: what the lines around it mean
    datum,    // a value the solution starts from or recalls: "P1 = 1 atm (…)"
    step,     // SYMBOL = FORMULA = NUMBERS = RESULT UNIT (WHAT IT IS)
};

// A quantity of a step's formula, and the engine's stored value of it.
struct Operand {
    int quantity;
    double value;
};

// A line's own words are the program's literals; a title's, a heading's,
// a note's and a datum's text may be made for the inputs.
struct SolutionLine {
    LineKind kind{};
    std::string text{};  // a title, a heading, a note, or a datum without a symbol
    std::string_view symbol{};
    int quantity = -1;                  // a datum's or a step's, by its number in the table of quantities
    std::string_view label{};           // a datum: what stands before its value, if not its symbol ("P3 = P2")
    std::string_view formula{};         // a step: the formula, its quantities in braces
    const Formula* compiled = nullptr;  // a step: the same, read
    std::vector<Operand> operands{};    // a step: each quantity of its formula, once, with the engine's value
    double value = 0;                   // the engine's stored result, or the datum's value
    std::string_view unit{}, said{};
    bool given = false;        // a datum of the problem, which a student takes as it stands
    bool every_digit = false;  // the angle alfa, in the formula and as the result, with every digit
};

// The lines for the inputs of `p`, the crank step at `angle` degrees shown
// in full (a multiple of 10 from 10 to 360).
std::vector<SolutionLine> solution_lines(const PlotData& p, int angle);

// Its parts: the title, the data and sections 1 to 3; crank step `i` (1
// to 36) alone, as section 4 shows it; the friction of the turn, the
// second law and the engineer's numbers (5 and 6).
std::vector<SolutionLine> cycle_lines(const PlotData& p);
std::vector<SolutionLine> crank_step_lines(const PlotData& p, int i);
std::vector<SolutionLine> closing_lines(const PlotData& p);

// The text, UTF-8, a line each: "NAME = FORMULA = NUMBERS = RESULT UNIT".
std::string worked_solution(const PlotData& p, int angle);
std::string line_text(const SolutionLine& line);

// A step's formula with its symbols, and with the engine's values.
std::string formula_in_symbols(const SolutionLine& line);
std::string formula_in_numbers(const SolutionLine& line);

// The operands of a step as values by quantity, for evaluating its formula.
Values operand_values(const SolutionLine& line);
