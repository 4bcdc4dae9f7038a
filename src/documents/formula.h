// A formula of the worked solution, read once from its text and evaluated
// from values by the numbers of their quantities: + and −, then · and /,
// then ^; sin, cos, √ and ln of what follows in parentheses; a unary −; a
// number; a quantity in braces, by its symbol ("{T1} · ({P2}/{P1})^{e1}").
// The solution, the careful student and the tests evaluate formulas with it.
#pragma once

#include <string_view>
#include <vector>

#include "documents/quantities.h"

class Formula {
public:
    // The text must stay for as long as the formula: a literal of the program's.
    explicit Formula(std::string_view text);

    // In double precision, left to right as written; not a number where a
    // quantity has no value, is not in the table or the text does not read.
    double operator()(const Values& values) const;

    // The numbers of the quantities in braces, each once, in the order of
    // their first place.
    const std::vector<int>& quantities() const { return quantities_; }

private:
    friend class FormulaCompiler;

    // A step of the evaluation on a stack.
    struct Op {
        char code;  // 'n' a number, 'q' a quantity, + - * / ^, '~' negation, 's' sin, 'c' cos, 'r' √, 'l' ln
        double number = 0;
        int quantity = -1;
    };
    std::vector<Op> ops_;
    std::vector<int> quantities_;
};

// The formula of `text` evaluated from `values`, each text compiled the
// first time it is met.
double evaluate(std::string_view text, const Values& values);
