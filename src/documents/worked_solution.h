// The solution step by step, in Italian: the data it starts from, then each
// quantity of the report with its formula in symbols, the same formula
// with the stored values put in, and its result as the report prints it,
// grouped as the report's blocks are; one crank step in full, and the
// friction of the turn.
//
// The solution is a list of lines.  A step's formula is written once, with
// each quantity it takes in braces ("{T1} · ({P2}/{P1})^{e1}"): the text
// shows it with the symbols, and again with the engine's stored values put
// in; a careful student evaluates the same formula from their own values.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "documents/plot_data.h"

// Values by their symbols.  A symbol is the solution's own text, which
// stands for the whole run (a literal of the program's).
using Values = std::map<std::string_view, double, std::less<>>;

enum class LineKind {
    title,    // the solution's first line
    heading,  // a section's, after an empty line
    note,     // prose: what the lines around it mean
    datum,    // a value the solution starts from or recalls: "P1 = 1 atm (…)"
    step,     // SYMBOL = FORMULA = NUMBERS = RESULT UNIT (WHAT IT IS)
};

// A line's own words are the program's literals; a title's, a heading's,
// a note's and a datum's text may be made for the inputs.
struct SolutionLine {
    LineKind kind{};
    std::string text{};  // a title, a heading, a note, or a datum without a symbol
    std::string_view symbol{};
    std::string_view label{};    // a datum: what stands before its value, if not its symbol ("P3 = P2")
    std::string_view formula{};  // a step: the formula, its quantities in braces
    Values operands{};           // a step: the engine's value of each quantity in its formula
    double value = 0;            // the engine's stored result, or the datum's value
    std::string_view unit{}, said{};
    bool given = false;        // a datum of the problem, which a student takes as it stands
    bool every_digit = false;  // the angle alfa, in the formula and as the result, with every digit
};

// The lines for the inputs of `p`, the crank step at `angle` degrees shown
// in full (a multiple of 10 from 10 to 360).
std::vector<SolutionLine> solution_lines(const PlotData& p, int angle);

// The lines of each crank step alone, as section 4 shows it: steps 1 to 36.
std::vector<std::vector<SolutionLine>> crank_step_lines(const PlotData& p);

// The text, UTF-8, a line each: "NAME = FORMULA = NUMBERS = RESULT UNIT".
std::string worked_solution(const PlotData& p, int angle);
std::string line_text(const SolutionLine& line);

// A step's formula with its symbols, and with the engine's values.
std::string formula_in_symbols(const SolutionLine& line);
std::string formula_in_numbers(const SolutionLine& line);

// The formula evaluated in double precision from `values`, left to right
// as written: + and −, then · and /, then ^; sin, cos and √ of what
// follows in parentheses; a unary −.  Not a number where a quantity is not
// in `values` or the formula does not read.
double evaluate(std::string_view formula, const Values& values);
