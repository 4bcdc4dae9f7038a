// The tests' own reader of the worked solution's formulas, apart from the
// one the program uses: a formula compiled once from its text (+ − · / ^,
// sin, cos, √, ln, parentheses, numbers and quantities in braces) and
// evaluated from values by their symbols; in degrees, sin and cos take the
// angle given instead of what the formula has inside them.
#pragma once

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "documents/worked_solution.h"

// A number for each symbol, the first time it is met: a formula finds its
// values by number.
inline int slot(std::string_view name)
{
    static std::map<std::string, int, std::less<>> all;
    const auto found = all.find(name);
    return found != all.end() ? found->second : all.emplace(name, static_cast<int>(all.size())).first->second;
}

// Values by the numbers of their symbols; a value not known is a NaN.
class Slots {
public:
    double& operator[](std::string_view name) { return at(slot(name)); }
    double& at(int n)
    {
        if (n >= static_cast<int>(v_.size()))
            v_.resize(static_cast<std::size_t>(n) + 1, std::nan(""));
        return v_[static_cast<std::size_t>(n)];
    }
    double get(int n) const
    {
        if (n >= static_cast<int>(v_.size()) || std::isnan(v_[static_cast<std::size_t>(n)]))
            throw std::runtime_error("no value for a quantity a formula needs");
        return v_[static_cast<std::size_t>(n)];
    }

private:
    std::vector<double> v_;
};

class OwnFormula {
public:
    explicit OwnFormula(std::string_view text) : text_(text)
    {
        root_ = sum();
        skip();
        if (at_ != text_.size())
            throw std::runtime_error("cannot read '" + text_ + "' at " + std::to_string(at_));
    }
    double operator()(const Slots& v, bool degrees = false, double angle = 0) const
    {
        return eval(*root_, v, degrees, angle);
    }
    double operator()(const std::vector<Operand>& operands) const
    {
        Slots v;
        for (const Operand& o : operands)
            v[quantity(o.quantity).symbol] = o.value;
        return eval(*root_, v, false, 0);
    }

private:
    struct Node {
        char op;  // + − (as '-'), · (as '*'), /, ^, n (negation), s (sin), c (cos), r (√), 0 (a number), v (a value)
        double number = 0;
        int slot = 0;
        std::unique_ptr<Node> a, b;
    };
    using Ptr = std::unique_ptr<Node>;

    static Ptr node(char op, Ptr a = nullptr, Ptr b = nullptr)
    {
        auto n = std::make_unique<Node>();
        n->op = op;
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }
    void skip()
    {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }
    bool next_is(const char* token)
    {
        skip();
        if (text_.compare(at_, std::strlen(token), token) != 0)
            return false;
        at_ += std::strlen(token);
        return true;
    }
    Ptr sum()
    {
        Ptr r = product();
        for (;;) {
            if (next_is("+"))
                r = node('+', std::move(r), product());
            else if (next_is("−"))
                r = node('-', std::move(r), product());
            else
                return r;
        }
    }
    Ptr product()
    {
        Ptr r = power();
        for (;;) {
            if (next_is("·"))
                r = node('*', std::move(r), power());
            else if (next_is("/"))
                r = node('/', std::move(r), power());
            else
                return r;
        }
    }
    Ptr power()
    {
        Ptr base = unary();
        return next_is("^") ? node('^', std::move(base), unary()) : std::move(base);
    }
    Ptr inside(char op)
    {
        Ptr r = sum();
        if (!next_is(")"))
            throw std::runtime_error("no ) in '" + text_ + "'");
        return op ? node(op, std::move(r)) : std::move(r);
    }
    Ptr unary()
    {
        if (next_is("−"))
            return node('n', unary());
        for (const auto& [f, op] : {std::pair{"sin(", 's'}, {"cos(", 'c'}, {"√(", 'r'}, {"ln(", 'l'}, {"(", '\0'}})
            if (next_is(f))
                return inside(op);
        if (next_is("{")) {
            const std::size_t close = text_.find('}', at_);
            if (close == std::string::npos)
                throw std::runtime_error("no } in '" + text_ + "'");
            Ptr n = node('v');
            n->slot = slot(text_.substr(at_, close - at_));
            at_ = close + 1;
            return n;
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.'))
            ++at_;
        if (at_ == start)
            throw std::runtime_error("nothing to read in '" + text_ + "' at " + std::to_string(at_));
        Ptr n = node('0');
        n->number = std::stod(text_.substr(start, at_ - start));
        return n;
    }
    static double eval(const Node& n, const Slots& v, bool degrees, double angle)
    {
        auto e = [&](const Ptr& p) { return eval(*p, v, degrees, angle); };
        switch (n.op) {
        case '0': return n.number;
        case 'v': return v.get(n.slot);
        case '+': return e(n.a) + e(n.b);
        case '-': return e(n.a) - e(n.b);
        case '*': return e(n.a) * e(n.b);
        case '/': return e(n.a) / e(n.b);
        case '^': return std::pow(e(n.a), e(n.b));
        case 'n': return -e(n.a);
        case 'r': return std::sqrt(e(n.a));
        case 'l': return std::log(e(n.a));
        }
        // In degrees a student takes the sine of the angle itself, whatever the radians say.
        const double x = degrees ? angle * std::numbers::pi / 180 : e(n.a);
        return n.op == 's' ? std::sin(x) : std::cos(x);
    }

    std::string text_;
    std::size_t at_ = 0;
    Ptr root_;
};

// The step of the lines that finds `symbol`, or null.
inline const SolutionLine* step_named(const std::vector<SolutionLine>& lines, const std::string& symbol)
{
    for (const SolutionLine& line : lines)
        if (line.kind == LineKind::step && line.symbol == symbol)
            return &line;
    return nullptr;
}
