// The exercises are fair: a student who works through the worked solution
// by hand, rounding each result to 4 significant digits, taking the sine
// and cosine of the crank's angle in radians or in degrees, is right at the
// usual tolerance on every question an exercise asks, on a thousand seeds
// of each level; no exercise is a cycle that does not work; few questions
// are left out.  The student here is a model of its own: it reads the
// formulas from the worked solution's text and evaluates them, with a
// rounding of its own, from its own rounded results.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "documents/plot_data.h"
#include "documents/questions.h"
#include "documents/worked_solution.h"
#include "engine/exercise.h"

namespace careful_student {

// The student's values, by the number of their name (slot).
std::map<std::string, int>& slots()
{
    static std::map<std::string, int> all;
    return all;
}
int slot(const std::string& name)
{
    return slots().emplace(name, static_cast<int>(slots().size())).first->second;
}

class Values {
public:
    double& operator[](const std::string& name) { return at(slot(name)); }
    double& at(int n)
    {
        if (n >= static_cast<int>(v_.size()))
            v_.resize(static_cast<std::size_t>(n) + 1, std::nan(""));
        return v_[static_cast<std::size_t>(n)];
    }
    double get(int n) const
    {
        if (n >= static_cast<int>(v_.size()) || std::isnan(v_[static_cast<std::size_t>(n)]))
            throw std::runtime_error("the student does not know a value it needs");
        return v_[static_cast<std::size_t>(n)];
    }

private:
    std::vector<double> v_;
};

// A formula of the solution, in its symbols, compiled once: + − · / ^,
// sin, cos, √, parentheses, numbers and names.
class Formula {
public:
    explicit Formula(const std::string& text) : text_(text)
    {
        root_ = sum();
        skip();
        if (at_ != text_.size())
            throw std::runtime_error("cannot read '" + text_ + "' at " + std::to_string(at_));
    }
    double operator()(const Values& v, bool degrees, double angle) const { return eval(*root_, v, degrees, angle); }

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
    Ptr unary()
    {
        if (next_is("−"))
            return node('n', unary());
        for (const auto& [f, op] : {std::pair{"sin(", 's'}, {"cos(", 'c'}, {"√(", 'r'}}) {
            if (next_is(f)) {
                Ptr inside = sum();
                if (!next_is(")"))
                    throw std::runtime_error("no ) in '" + text_ + "'");
                return node(op, std::move(inside));
            }
        }
        if (next_is("(")) {
            Ptr inside = sum();
            if (!next_is(")"))
                throw std::runtime_error("no ) in '" + text_ + "'");
            return inside;
        }
        skip();
        if (next_is("π")) {
            Ptr n = node('v');
            n->slot = slot("π");
            return n;
        }
        const std::size_t start = at_;
        if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            while (at_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.'))
                ++at_;
            Ptr n = node('0');
            n->number = std::stod(text_.substr(start, at_ - start));
            return n;
        }
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_'))
            ++at_;
        if (at_ == start)
            throw std::runtime_error("nothing to read in '" + text_ + "' at " + std::to_string(at_));
        Ptr n = node('v');
        n->slot = slot(text_.substr(start, at_ - start));
        return n;
    }
    static double eval(const Node& n, const Values& v, bool degrees, double angle)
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
        }
        // In degrees a student takes the sine of the angle itself, whatever the radians say.
        const double x = degrees ? angle * std::numbers::pi / 180 : e(n.a);
        return n.op == 's' ? std::sin(x) : std::cos(x);
    }

    std::string text_;
    std::size_t at_ = 0;
    Ptr root_;
};

// 4 significant digits, by powers of ten (the program rounds by printf).
double four(double x)
{
    if (!std::isfinite(x) || x == 0)
        return x;
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 3);
    return std::round(x / unit) * unit;
}

// The steps of a solution: name, and the formula in its symbols.
std::vector<std::pair<std::string, std::string>> formulas(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        const std::size_t first = line.find(" = ");
        const std::size_t second = first == std::string::npos ? first : line.find(" = ", first + 3);
        if (second == std::string::npos || line.find(" = ", second + 3) == std::string::npos)
            continue;  // a datum, not a step
        out.push_back({line.substr(line.find_first_not_of(' '), first - line.find_first_not_of(' ')),
                       line.substr(first + 3, second - first - 3)});
    }
    return out;
}

// What the student reads in the solution: the steps of the cycle, and those
// of a crank step on each stroke, with each way the pressure goes.
struct Step {
    std::string name;
    int slot;  // of its name
    Formula formula;
};
using Steps = std::vector<Step>;
struct Sheet {
    Steps cycle;                         // sections 1 to 3, in order
    std::map<std::string, Steps> crank;  // by stroke and pressure
    Steps friction;                      // section 5
};

Sheet read_sheet()
{
    Sheet sheet;
    const PlotData usual = plot_data(20, 650, Engine{}, false);
    // 10° adiabatic and 150° held on compression, 200° held and 300° adiabatic on expansion.
    for (const auto& [angle, kind] : {std::pair{10, "compressione adiabatica"},
                                      {150, "compressione mantenuta"},
                                      {200, "espansione mantenuta"},
                                      {300, "espansione adiabatica"}}) {
        const std::string text = worked_solution(usual, angle);
        const std::size_t crank = text.find("\n4. "), friction = text.find("\n5. ");
        if (sheet.cycle.empty()) {
            for (const auto& [name, f] : formulas(text.substr(0, crank)))
                sheet.cycle.push_back({name, slot(name), Formula(f)});
            for (const auto& [name, f] : formulas(text.substr(friction)))
                sheet.friction.push_back({name, slot(name), Formula(f)});
        }
        for (const auto& [name, f] : formulas(text.substr(crank, friction - crank)))
            sheet.crank[kind].push_back({name, slot(name), Formula(f)});
    }
    return sheet;
}

constexpr const char* crank_asked[] = {"P", "Ft", "Fattr"};

// The student's answers: every result of the sheet, rounded.
Values work(const Sheet& sheet, const PlotData& p, int angle, bool degrees)
{
    const Engine& e = p.data.engine();
    Values v;
    for (const auto& [name, value] : {std::pair<const char*, double>{"alesaggio", e.alesaggio},
                                      {"V1", e.V1},
                                      {"P1", 1},
                                      {"P2", e.P2},
                                      {"T1c", p.T1c},
                                      {"T3c", p.T3c},
                                      {"k", 1.4},
                                      {"cp", 0.25},
                                      {"cv", 0.1814},
                                      {"Ra", 0.287},
                                      {"π", 3.14159},
                                      {"coeff_attr", e.coeff_attr},
                                      {"Fseg", e.Fseg}})
        v[name] = value;
    for (const Step& step : sheet.cycle)
        v.at(step.slot) = four(step.formula(v, false, 0));
    v["P3"] = v["P2"];  // a datum of the sheet
    double asked[3] = {};
    double pprec = 0, Lattr = 0;
    for (int i = 1; i <= 36; ++i) {
        Values s = v;
        s["i"] = i;
        s["pprec"] = pprec;
        s["Lattr_prec"] = Lattr;
        const bool compression = i <= 18;
        // The steps up to V, then the pressure as the sheet says: adiabatic while V exceeds V2 (V3).
        const Steps& adiabatic = sheet.crank.at(compression ? "compressione adiabatica" : "espansione adiabatica");
        std::size_t at = 0;
        for (; at < adiabatic.size() && adiabatic[at].name != "P"; ++at)
            s.at(adiabatic[at].slot) = four(adiabatic[at].formula(s, degrees, 10.0 * i));
        const bool over = s["V"] > (compression ? v["V2"] : v["V3"]);
        const Steps& rest = sheet.crank.at(std::string(compression ? "compressione " : "espansione ") +
                                           (over ? "adiabatica" : "mantenuta"));
        // The same steps before P, whichever way the pressure goes.
        for (std::size_t n = at; n < rest.size(); ++n)
            s.at(rest[n].slot) = four(rest[n].formula(s, degrees, 10.0 * i));
        pprec = s["psucc"];
        Lattr = s["Lattr"];
        if (10 * i == angle)
            for (int n = 0; n < 3; ++n)
                asked[n] = s[crank_asked[n]];
    }
    v["Lattr"] = Lattr;
    for (const Step& step : sheet.friction)
        v.at(step.slot) = four(step.formula(v, false, 0));
    for (int n = 0; n < 3; ++n)
        v[crank_asked[n]] = asked[n];
    return v;
}

TEST(CarefulStudent, IsRightOnEveryQuestionAskedAndEveryExerciseIsAWorkingCycle)
{
    const Sheet sheet = read_sheet();
    ASSERT_EQ(sheet.cycle.size(), 28u);
    for (const int level : {1, 2, 3}) {
        int asked = 0, left_out = 0;
        for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
            const ExerciseInputs in = exercise_inputs(seed, level);
            const PlotData p = plot_data(in.T1c, in.T3c, in.engine, false);
            const std::string at = "level " + std::to_string(level) + ", seed " + std::to_string(seed);
            ASSERT_TRUE(p.data.T3 > p.cycle.T2 && p.cycle.V3 < p.data.V1) << at << ": not a working cycle";
            const CarefulWork careful = careful_work(p, in.angle);
            const Values radians = work(sheet, p, in.angle, false), degrees = work(sheet, p, in.angle, true);
            for (const Question& q : questions()) {
                if (!fair_question(q, p, in.angle, careful)) {
                    ++left_out;
                    continue;
                }
                ++asked;
                EXPECT_FALSE(q.crank && std::string(q.name) == "Fa" && in.angle % 180 == 0) << at;
                const double key = q.value(p, in.angle);
                for (const Values* student : {&radians, &degrees}) {
                    const double answer = student->get(slot(q.step));
                    EXPECT_LE(std::fabs(answer - key), 0.01 * std::fabs(key))
                        << at << ": " << q.name << " " << answer << " against the key's " << key
                        << (student == &radians ? " (radians)" : " (degrees)");
                }
            }
        }
        // All 25 questions asked of a class of a thousand.
        EXPECT_LE(left_out, 0.15 * (asked + left_out)) << "level " << level;
        EXPECT_GT(asked, 0);
    }
}

// A question is left out where the careful student would miss it: P, Ft and
// Fa at 10°, where P is a small difference of nearly equal numbers; Fa at
// the dead centres, zero but for the rounding of π.
TEST(CarefulStudent, WhatIsLeftOutIsWhatTheStudentCannotAnswer)
{
    const PlotData p = plot_data(20, 650, Engine{}, false);
    auto fair = [&](const char* name, int angle) {
        for (const Question& q : questions())
            if (name == std::string(q.name))
                return fair_question(q, p, angle, careful_work(p, angle));
        return false;
    };
    for (const char* name : {"P", "Ft", "Fa"})
        EXPECT_FALSE(fair(name, 10)) << name;
    for (const int angle : {180, 360})
        EXPECT_FALSE(fair("Fa", angle)) << angle;
    for (const auto& [name, angle] : {std::pair{"P", 120}, {"Ft", 180}, {"Fa", 250}, {"P", 350}, {"Ft", 360}})
        EXPECT_TRUE(fair(name, angle)) << name << " " << angle;
    for (const char* name : {"T2c", "V3", "L12", "Q23", "T4c", "Ltag", "rendimento", "rend_teor", "Lp"})
        EXPECT_TRUE(fair(name, 120)) << name;
}

}  // namespace careful_student
