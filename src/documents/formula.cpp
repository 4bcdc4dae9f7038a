/*
 * Compiles a text formula into postfix steps and runs them on a small stack. Each parsing method
 * consumes its part of the text and emits operands before their operator, so 2 · 3 + 4 becomes 2,
 * 3, *, 4, +. Precedence comes from the call order: sum calls product, product calls power, power
 * calls unary. Text that does not fit puts a NaN among the steps instead of raising an error.
 */
#include "documents/formula.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>

// Reads a formula by recursive descent into the steps of its evaluation:
// + and −, then · and /, then ^, then a unary −, a function or
// parentheses, a quantity or a number.
class FormulaCompiler {
public:
    FormulaCompiler(std::string_view text, Formula& formula) : text_(text), ops_(formula.ops_) {}

    void compile()
    {
        sum();
        skip();
        // The extra operand leaves more than one value on the stack at the end, so the result is
        // NaN even if nothing combines with it.
        if (at_ != text_.size())
            ops_.push_back({'n', std::numeric_limits<double>::quiet_NaN()});  // does not read: not a number
    }

private:
    void skip()
    {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }
    // Skips blanks even when the token does not match, which is why number() can start at once on
    // a digit.
    bool next_is(std::string_view token)
    {
        skip();
        if (text_.substr(at_, token.size()) != token)
            return false;
        at_ += token.size();
        return true;
    }
    void sum()
    {
        product();
        for (;;) {
            // The minus sign is the multibyte − and not the ASCII hyphen, hence tokens as strings
            // and a one-character code for the step.
            const char code = next_is("+") ? '+' : next_is("−") ? '-' : '\0';
            if (!code)
                return;
            product();
            ops_.push_back({code});
        }
    }
    void product()
    {
        power();
        for (;;) {
            const char code = next_is("·") ? '*' : next_is("/") ? '/' : '\0';
            if (!code)
                return;
            power();
            ops_.push_back({code});
        }
    }
    void power()
    {
        unary();
        // At most one exponent is read: in 2^3^2 the second ^ stays unread and compile() makes the
        // result NaN. The sign binds tighter, so −2^2 is 4.
        if (next_is("^")) {
            unary();
            ops_.push_back({'^'});
        }
    }
    void unary();
    void number();

    std::string_view text_;
    std::vector<Formula::Op>& ops_;
    std::size_t at_ = 0;
};

void FormulaCompiler::unary()
{
    if (next_is("−")) {
        unary();
        ops_.push_back({'~'});
        return;
    }
    // Each name includes its parenthesis, and a plain "(" has no code since grouping needs no
    // step.
    for (const auto& [name, code] : {std::pair{"(", '\0'}, {"sin(", 's'}, {"cos(", 'c'}, {"√(", 'r'}, {"ln(", 'l'}}) {
        if (next_is(name)) {
            sum();
            if (!next_is(")"))
                ops_.push_back({'n', std::numeric_limits<double>::quiet_NaN()});
            if (code)
                ops_.push_back({code});
            return;
        }
    }
    if (next_is("{")) {
        // With no closing brace the name runs to the end of the text, and at_ is clamped there.
        const std::size_t close = std::min(text_.find('}', at_), text_.size());
        ops_.push_back({'q', 0, quantity_named(text_.substr(at_, close - at_))});
        at_ = std::min(close + 1, text_.size());
        return;
    }
    number();
}

void FormulaCompiler::number()
{
    const std::size_t start = at_;
    while (at_ < text_.size() && ((text_[at_] >= '0' && text_[at_] <= '9') || text_[at_] == '.'))
        ++at_;
    ops_.push_back({'n', at_ == start ? std::numeric_limits<double>::quiet_NaN()
                                      : std::strtod(std::string(text_.substr(start, at_ - start)).c_str(), nullptr)});
}

Formula::Formula(std::string_view text)
{
    FormulaCompiler(text, *this).compile();
    for (const Op& op : ops_)
        if (op.code == 'q' && op.quantity >= 0 &&
            std::find(quantities_.begin(), quantities_.end(), op.quantity) == quantities_.end())
            quantities_.push_back(op.quantity);
}

namespace {

double apply(char code, double b)
{
    return code == '~'   ? -b
           : code == 's' ? std::sin(b)
           : code == 'c' ? std::cos(b)
           : code == 'l' ? std::log(b)
                         : std::sqrt(b);
}

double apply(char code, double a, double b)
{
    return code == '+' ? a + b : code == '-' ? a - b : code == '*' ? a * b : code == '/' ? a / b : std::pow(a, b);
}

}  // namespace

double Formula::operator()(const Values& values) const
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double stack[32];  // deeper than any formula of the solution nests
    std::size_t depth = 0;
    for (const Op& op : ops_) {
        if (op.code == 'n' || op.code == 'q') {
            if (depth == std::size(stack))
                return nan;
            stack[depth++] = op.code == 'n' ? op.number : op.quantity < 0 ? nan : values[op.quantity];
            continue;
        }
        const bool unary = op.code == '~' || op.code == 's' || op.code == 'c' || op.code == 'r' || op.code == 'l';
        if (depth < (unary ? 1u : 2u))
            return nan;
        if (unary) {
            stack[depth - 1] = apply(op.code, stack[depth - 1]);
        } else {
            // The right operand is on top, so it becomes b; the order matters for -, / and ^.
            --depth;
            stack[depth - 1] = apply(op.code, stack[depth - 1], stack[depth]);
        }
    }
    return depth == 1 ? stack[0] : nan;
}

double evaluate(std::string_view text, const Values& values)
{
    // The transparent comparison finds a string_view without building a string; the key is a copy,
    // so text need not outlive the call.
    static std::map<std::string, Formula, std::less<>> compiled;
    auto found = compiled.find(text);
    if (found == compiled.end())
        found = compiled.emplace(std::string(text), Formula(text)).first;
    return found->second(values);
}
