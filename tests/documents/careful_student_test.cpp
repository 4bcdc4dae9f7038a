// The exercises are fair: a student who works through the worked solution
// by hand, rounding each result to 4 significant digits, taking the sine
// and cosine of the crank's angle in radians or in degrees, is right at the
// usual tolerance on every question an exercise asks, on a thousand seeds
// of each level; no exercise is a cycle that does not work; few questions
// are left out.  The student here is a model of its own: it reads the
// formulas of the worked solution's lines with the tests' own reader and
// evaluates them, with a rounding of its own, from its own rounded results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "documents/plot_data.h"
#include "documents/questions.h"
#include "documents/worked_solution.h"
#include "engine/exercise.h"
#include "kit.h"
#include "solution_reader.h"

namespace careful_student {

// 4 significant digits, by powers of ten (the program rounds by printf).
double four(double x)
{
    if (!std::isfinite(x) || x == 0)
        return x;
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 3);
    return std::round(x / unit) * unit;
}

// A formula, compiled the first time it is read.
const OwnFormula& compiled(std::string_view text)
{
    static std::map<std::string, OwnFormula, std::less<>> read;
    const auto found = read.find(text);
    return found != read.end() ? found->second : read.try_emplace(std::string(text), text).first->second;
}

// A line of the sheet: a datum of the problem as it stands, a step's
// formula evaluated from the student's own values and written down
// rounded; the exponents of the adiabatics worked out from k.
void work_line(const SolutionLine& line, Slots& v, bool degrees, double angle)
{
    if (line.kind == LineKind::datum && line.given)
        v[line.symbol] = line.value;
    else if (line.kind == LineKind::step)
        v[line.symbol] = four(compiled(line.formula)(v, degrees, angle));
    if (line.kind == LineKind::datum && line.symbol == "k") {
        const double k = line.value;
        v["e1"] = (k - 1) / k;
        v["e2"] = 1 / k;
        v["e3"] = k - 1;
    }
}

// The student's answers: every result of the exercise's worked solution
// (its lines, and those of every crank step), rounded.
Slots work(const Sheet& sheet, int angle, bool degrees)
{
    Slots v;
    for (const SolutionLine& line : sheet.lines)
        work_line(line, v, false, 0);
    std::map<std::string, double> asked;  // the crank step's questions, at the step asked about
    double pprec = 0, Lattr = 0;
    int i = 0;
    for (const std::vector<SolutionLine>& step : sheet.crank) {
        ++i;
        v["i"] = i;
        v["pprec"] = pprec;
        v["Lattr_prec"] = Lattr;
        for (const SolutionLine& line : step)
            work_line(line, v, degrees, 10.0 * i);
        pprec = v["psucc"];
        Lattr = v["Lattr"];
        if (10 * i == angle)
            for (const Question& q : questions())
                if (q.crank)
                    asked[q.step] = v[q.step];
    }
    v["Lattr"] = Lattr;
    for (const SolutionLine& line : sheet.closing)
        work_line(line, v, false, 0);
    for (const auto& [step, value] : asked)
        v[step] = value;
    return v;
}

TEST(CarefulStudent, IsRightOnEveryQuestionAskedAndEveryExerciseIsAWorkingCycle)
{
    // The sheet: every step of the solution, which the student works, each to a number.
    const Sheet usual = sheet_of(plot_data(20, 650));
    const Slots worked = work(usual, 120, false);
    for (const std::vector<SolutionLine>* part : {&usual.lines, &usual.crank.back(), &usual.closing})
        for (const SolutionLine& line : *part) {
            if (line.kind == LineKind::step) {
                ASSERT_TRUE(std::isfinite(worked.get(slot(line.symbol)))) << line.symbol;
            }
        }
    for (const int level : {1, 2, 3}) {
        int asked = 0, left_out = 0;
        for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
            const ExerciseInputs in = exercise_inputs(seed, level);
            const PlotData p = plot_data(in.T1c, in.T3c, in.engine, false);
            const std::string at = "level " + std::to_string(level) + ", seed " + std::to_string(seed);
            ASSERT_TRUE(p.data.T3 > p.cycle.T2 && p.cycle.V3 < p.data.V1) << at << ": not a working cycle";
            const Sheet sheet = sheet_of(p);
            const CarefulWork careful = careful_work(p, sheet, in.angle);
            const Slots radians = work(sheet, in.angle, false), degrees = work(sheet, in.angle, true);
            for (const Question& q : questions()) {
                if (q.real)
                    continue;  // of the real cycle, which these levels do not ask
                if (!fair_question(q, p, in.angle, careful)) {
                    ++left_out;
                    continue;
                }
                ++asked;
                EXPECT_FALSE(q.crank && std::string(q.name) == "Fa" && in.angle % 180 == 0) << at;
                const double key = q.value(p, in.angle);
                for (const Slots* student : {&radians, &degrees}) {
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

// On every sample of the kit, odd cycles among them: each question that an
// exercise of its inputs would ask is answered right by a student of the
// test's own.
TEST(CarefulStudent, IsRightOnEveryQuestionItWouldBeAskedOfTheKit)
{
    int asked = 0;
    for (const kit::Sample& s : kit::all()) {
        const PlotData p = plot_data(s.inputs.T1c, s.inputs.T3c, s.inputs.engine, false);
        const Sheet sheet = sheet_of(p);
        const CarefulWork careful = careful_work(p, sheet, s.angle);
        const Slots radians = work(sheet, s.angle, false), degrees = work(sheet, s.angle, true);
        for (const Question& q : questions()) {
            if (!fair_question(q, p, s.angle, careful))
                continue;
            ++asked;
            const double key = q.value(p, s.angle);
            for (const Slots* student : {&radians, &degrees})
                EXPECT_LE(std::fabs(student->get(slot(q.step)) - key), 0.01 * std::fabs(key))
                    << s.said << ": " << q.name << (student == &radians ? " (radians)" : " (degrees)");
        }
    }
    EXPECT_GT(asked, 1000);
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

// Level 4, the real cycle: working cycles whose net works are clearly
// positive, a regenerator only where it has heat to give; the careful
// student right on every question asked, and most of them asked.
TEST(CarefulStudent, IsRightOnTheRealCycleAtLevel4)
{
    std::map<std::string, int> asked, seen;
    int regenerated = 0;
    for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
        const ExerciseInputs in = exercise_inputs(seed, 4);
        const PlotData p = plot_data(in.T1c, in.T3c, in.engine, false);
        const std::string at = "seed " + std::to_string(seed);
        const Engine& e = in.engine;
        ASSERT_TRUE(e.eta_c >= 0.75f && e.eta_c <= 0.95f && e.eta_e >= 0.75f && e.eta_e <= 0.95f) << at;
        ASSERT_TRUE(e.rigenerazione == 0 || (e.rigenerazione >= 0.5f && e.rigenerazione <= 0.9f)) << at;
        ASSERT_TRUE(p.data.T3 > p.cycle.T2 && p.cycle.V3 < p.data.V1) << at << ": not a working cycle";
        ASSERT_TRUE(p.cycle.Ltag > 0.05 * p.cycle.Q23 && p.cycle.Lteor > 0.05 * p.cycle.Q23) << at;
        ASSERT_TRUE(e.rigenerazione == 0 || p.cycle.T5 > p.cycle.T2) << at << ": a regenerator with nothing to give";
        regenerated += e.rigenerazione != 0;
        const Sheet sheet = sheet_of(p);
        const CarefulWork careful = careful_work(p, sheet, in.angle);
        const Slots radians = work(sheet, in.angle, false), degrees = work(sheet, in.angle, true);
        std::vector<const Question*> list;
        std::string bad;
        bool repeated = false;
        ASSERT_TRUE(questions_named(default_questions_of(4), list, bad, repeated));
        for (const Question* q : list) {
            const bool can = !q->regenerated || e.rigenerazione != 0;
            seen[q->name] += can;
            if (!fair_question(*q, p, in.angle, careful))
                continue;
            ASSERT_TRUE(can) << at << ": " << q->name << " asked without a regenerator";
            ++asked[q->name];
            const double key = q->value(p, in.angle);
            for (const Slots* student : {&radians, &degrees})
                EXPECT_LE(std::fabs(student->get(slot(q->step)) - key), 0.01 * std::fabs(key)) << at << ": " << q->name;
        }
    }
    // About half of the exercises regenerated; every question asked of nine
    // in ten of the exercises that have it.
    EXPECT_GT(regenerated, 350);
    EXPECT_LT(regenerated, 650);
    for (const auto& [name, count] : seen)
        EXPECT_GE(asked[name], 0.9 * count) << name;
}

}  // namespace careful_student
