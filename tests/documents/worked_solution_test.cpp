// The worked solution: each step's formula, evaluated again from the
// stored values it shows, gives the stored result; the text shows each
// step as its formula with its symbols and with those values; every result
// is the report's own; and the check itself catches a planted fault.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "documents/plot_data.h"
#include "documents/worked_solution.h"
#include "kit.h"
#include "model.h"
#include "solution_reader.h"

namespace {

// Whether the step's formula, evaluated in double precision from the
// values it shows (by this test's reader and by the program's), gives its
// stored result: the same float, or one a float's rounding away where the
// engine groups the same product otherwise.
bool gives_its_result(const SolutionLine& step)
{
    const double mine = OwnFormula(step.formula)(step.operands), theirs = evaluate(step.formula, operand_values(step));
    if (!std::isfinite(step.value))
        return !std::isfinite(mine) && std::isnan(mine) == std::isnan(step.value) &&
               std::isnan(theirs) == std::isnan(mine);
    const double close = 3e-7 * std::fabs(step.value) + 1e-300;
    return std::fabs(mine - step.value) <= close && std::fabs(theirs - step.value) <= close;
}

// The steps whose formula misses their result; how many were checked.
std::vector<std::string> wrong_steps(const std::vector<SolutionLine>& lines, int& checked)
{
    std::vector<std::string> wrong;
    checked = 0;
    for (const SolutionLine& line : lines) {
        if (line.kind != LineKind::step)
            continue;
        if (!gives_its_result(line))
            wrong.push_back(line_text(line));
        ++checked;
    }
    return wrong;
}

// Every formula of the solution, on every sample of the kit and on every
// crank step: a new input's samples reach every formula that should take it.
TEST(WorkedSolution, EachFormulaGivesItsResultFromItsValues)
{
    for (const kit::Sample& s : kit::all()) {
        const PlotData p = plot_data(s.inputs.T1c, s.inputs.T3c, s.inputs.engine);
        int checked = 0;
        const std::vector<std::string> wrong = wrong_steps(solution_lines(p, s.angle), checked);
        EXPECT_TRUE(wrong.empty()) << s.said << ": " << wrong.front();
        EXPECT_GE(checked, 40) << s.said;
        // And every crank step's, as the careful student works them.
        for (int i = 1; i <= crank_steps; ++i) {
            const std::vector<std::string> step = wrong_steps(crank_step_lines(p, i), checked);
            EXPECT_TRUE(step.empty()) << s.said << ": " << step.front();
            EXPECT_GE(checked, 10) << s.said;
        }
    }
}

// Every quantity a formula takes is given among the data, or found or
// recalled by a line before it (the crank step's number is the step's
// own; the adiabatics' exponents are written out from k): a student can
// work the sheet from the top.
TEST(WorkedSolution, EachQuantityIsGivenOrFoundBeforeItIsUsed)
{
    for (const kit::Sample& s : kit::all()) {
        const PlotData p = plot_data(s.inputs.T1c, s.inputs.T3c, s.inputs.engine, false);
        std::set<int> known;
        for (int n = 0; n < quantity_count(); ++n)
            if (quantity(n).step_number || quantity(n).worked)
                known.insert(n);
        auto work = [&](const std::vector<SolutionLine>& lines) {
            for (const SolutionLine& line : lines) {
                for (const Operand& o : line.operands)
                    EXPECT_TRUE(known.count(o.quantity))
                        << s.said << ": " << quantity(o.quantity).symbol << " taken by " << line.symbol
                        << " before it is given or found";
                if (line.quantity >= 0)
                    known.insert(line.quantity);
            }
        };
        work(cycle_lines(p));
        const std::set<int> before_the_crank = known;
        work(crank_step_lines(p, crank_step_number(s.angle)));
        known = before_the_crank;
        work(closing_lines(p));
    }
}

// The text is the list: each line as its kind writes it, a step's formula
// with its symbols and again with the values, each value with the digits
// of the report.
TEST(WorkedSolution, TheTextIsTheListOfLines)
{
    const PlotData p = plot_data(20, 650);
    const std::vector<SolutionLine> lines = solution_lines(p, 120);
    std::string text;
    for (const SolutionLine& line : lines)
        text += line_text(line) + "\n";
    EXPECT_EQ(worked_solution(p, 120), text);
    const SolutionLine* T2 = step_named(lines, "T2");
    ASSERT_NE(T2, nullptr);
    EXPECT_EQ(line_text(*T2),
              "  T2 = T1 · (P2/P1)^((k−1)/k) = 293 · (8/1)^0.285714 = 530.754 K "
              "(la fine della compressione adiabatica 1-2)");
    const std::vector<SolutionLine> cold = solution_lines(plot_data(-20, 650), 180);
    EXPECT_EQ(formula_in_numbers(*step_named(cold, "T2c")), "458.296 − 273");
    EXPECT_EQ(formula_in_numbers(*step_named(cold, "T1")), "(−20) + 273");
    EXPECT_EQ(line_text(*step_named(cold, "sinalfa")),
              "  sinalfa = sin(alfa) = sin(3.14159011841) = 2.53518e−06 "
              "(il seno dell'angolo)");
    EXPECT_EQ(formula_in_symbols(*step_named(cold, "T4")), "T3 · (V3/V1)^(k−1)");
}

TEST(WorkedSolution, APlantedFaultIsCaught)
{
    const std::vector<SolutionLine> lines = solution_lines(plot_data(20, 650), 120);
    int checked = 0;
    ASSERT_TRUE(wrong_steps(lines, checked).empty());
    struct Fault {
        const char* step;
        const char* formula;  // a formula of its own, or the same with a value changed
        const char* operand;
        double factor;
    };
    for (const Fault& f : {Fault{"Cp", "{Maria} · {cp} · 4.2", "", 1},
                           {"Q23", "", "Cp", 1.001},
                           {"P", "({V1}/{V})^1.4 + 1", "", 1},
                           {"sinalfa", "", "alfa", 1.0001},
                           {"Ltag", "{L23} + {L34} + {L12}", "", 1}}) {
        std::vector<SolutionLine> planted = lines;
        for (SolutionLine& line : planted)
            if (line.kind == LineKind::step && line.symbol == f.step) {
                if (*f.formula)
                    line.formula = f.formula;
                else
                    for (Operand& o : line.operands)
                        o.value *= quantity(o.quantity).symbol == std::string(f.operand) ? f.factor : 1;
            }
        EXPECT_EQ(wrong_steps(planted, checked).size(), 1u) << f.step;
    }
}

// Each result is written as the report writes it.
TEST(WorkedSolution, EveryResultIsTheReports)
{
    for (const kit::Sample& s : kit::all()) {
        const PlotData p = plot_data(s.inputs.T1c, s.inputs.T3c, s.inputs.engine);
        const std::vector<SolutionLine> lines = solution_lines(p, s.angle);
        const std::string report = report_of(p);
        // The crank step's row of the report, for the quantities of a crank step.
        const std::string row = "angolo= " + std::to_string(s.angle) + " ";
        const std::size_t at = report.rfind("px= ", report.find(row));
        const std::string crank_row = report.substr(at, report.find('\n', at) - at);
        int compared = 0;
        for (const QuantityInfo& q : quantities()) {
            const SolutionLine* step = step_named(lines, q.symbol);
            const std::string& text = q.shown == ShownFor::crank ? crank_row : report;
            const std::size_t label = q.report ? text.find(q.report) : std::string::npos;
            if (!step || label == std::string::npos)
                continue;  // not found by a step, or not printed
            const std::size_t from = label + std::string(q.report).size();
            EXPECT_EQ(printed(step->value), text.substr(from, text.find_first_of(" \n", from) - from))
                << s.said << ": " << q.symbol;
            ++compared;
        }
        EXPECT_GE(compared, 25) << s.said;
    }
}

// The solution reads as a handout: each symbol named where it first
// appears, each conversion said where it is made, the two cycles and the
// model's exponent explained, one minus sign, and the odd inputs said.
TEST(WorkedSolution, ReadsAsAHandout)
{
    const std::string text = worked_solution(plot_data(20, 650), 120);
    // The first line with each symbol as a word says what it is.
    for (const auto& [symbol, words] : {std::pair{"Maria", "la massa dell'aria"},
                                        {"Sup_cil", "la superficie del pistone"},
                                        {"r", "il raggio di manovella"},
                                        {"b", "la lunghezza della biella"},
                                        {"ph", "la parte della corsa dovuta alla manovella"},
                                        {"psucc", "la corsa del pistone dal punto morto"},
                                        {"pprec", "la corsa del pistone al passo precedente"},
                                        {"deltap", "lo spostamento del pistone"},
                                        {"tgbeta", "la tangente dell'angolo β della biella"},
                                        {"Ra", "la costante specifica dei gas"},
                                        {"R", "la costante dei gas della carica"},
                                        {"alfa", "si misura dal punto morto inferiore"}}) {
        std::size_t at = 0;
        const std::string s = symbol;
        auto letter = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
        while ((at = text.find(s, at)) != std::string::npos &&
               ((at > 0 && letter(text[at - 1])) || (at + s.size() < text.size() && letter(text[at + s.size()]))))
            at += s.size();
        ASSERT_NE(at, std::string::npos) << symbol;
        const std::size_t start = text.rfind('\n', at) + 1;
        EXPECT_NE(text.substr(start, text.find('\n', at) - start).find(words), std::string::npos)
            << symbol << " first appears without its words";
    }
    for (const char* said : {"i è il numero del passo", "alesaggio/20 è il raggio in cm", "· 10 la dà in mm",
                             "V1 / 1000 è il volume in litri", "diviso 10, dà cm³", "9.81 N per kgf",
                             "N per mm, diviso 1000, dà J", "Il ciclo tagliato 1-2-3-4-1: compressione adiabatica",
                             "Il ciclo teorico 1-2-3-5-1", "k = 1.4, l'esponente del modello",
                             "cp/cv 0.25/0.1814, cioè 1.378", "Ra = 0.287 J/(g·K)", "R = Maria · Ra = "})
        EXPECT_NE(text.find(said), std::string::npos) << said;
    EXPECT_EQ(text.find("R = 0.287"), std::string::npos) << "R is the charge's, Ra the air's";
    // A hyphen only joins two states ("1-2"); every minus is the minus sign.
    for (const auto& [T1c, T3c, angle, engine] : {std::tuple{20.0f, 650.0f, 120, Engine{}},
                                                  {20.0f, 200.0f, 330, Engine{}},
                                                  {-8.2f, 1917.0f, 180, Engine{}},
                                                  {-10.0f, 900.0f, 200, Engine{54, 100, 12, 0.1f, 10}}}) {
        const std::string t = worked_solution(plot_data(T1c, T3c, engine), angle);
        for (std::size_t at = t.find('-'); at != std::string::npos; at = t.find('-', at + 1))
            EXPECT_TRUE(at > 0 && std::isdigit(static_cast<unsigned char>(t[at - 1])) &&
                        std::isdigit(static_cast<unsigned char>(t[at + 1])))
                << T1c << " " << T3c << ": a hyphen in '" << t.substr(at < 20 ? 0 : at - 20, 40) << "'";
        EXPECT_NE(t.find("−"), std::string::npos);
    }
}

TEST(WorkedSolution, SaysTheOddInputsWhereTheyMatter)
{
    Engine low;
    low.P2 = 2;
    struct Case {
        float T1c, T3c;
        Engine engine;
        int angle;
        std::vector<std::string> said, not_said;
    };
    const Case cases[] = {
        {20, 650, {}, 120, {}, {"Attenzione", "A 180°"}},
        {20, 200, {}, 120, {"Attenzione: T3 < T2", "percorso al contrario", "Qui non sono rendimenti"}, {"V3 > V1"}},
        {20, 650, low, 120, {"Attenzione: V3 > V1", "è in realtà una compressione"}, {"T3 < T2"}},
        {20, 257.754f, {}, 120, {"Q23 è zero ma per l'arrotondamento", "Qui sono indefiniti"}, {"T3 < T2"}},
        {20,
         650,
         {},
         180,
         {"A 180° la biella è diritta: sinalfa, tgbeta, Fn e Fattr sono zero ma per l'arrotondamento di π",
          "sin(3.14159011841)", "= 3.14159011841 rad"},
         {"sin(3.14159)"}},
        {20, 650, {}, 360, {"A 360° la biella è diritta", "sin(6.28318023682)"}, {}},
        {20,
         650,
         {54, 100, 3, 0.1f, 10, 0.85f, 0.9f, 0.7f},
         120,
         {"Soluzione passo per passo del ciclo Brayton reale", "La 3-4 non espande (V3 ≥ V1): eta_e non vale",
          "T4 = T4s = ", "Tx = T2 + rigenerazione · (T5 − T2)",
          "P4 = P3 · (V3/V1)^1.4 = ", "n_e = 1.4 (l'esponente dell'adiabatica: la 3-4 non espande"},
         {"P4 = P3 · V3 / V1"}},
        {20,
         650,
         {54, 100, 25, 0.1f, 10, 0.8f, 0.8f, 0.6f},
         250,
         {"Il rigeneratore non dà calore", "P = (V3/V)^n_e · P3 − 1", "n_e = ln(P3/P4) / ln(V1/V3)"},
         {"Tx = "}},
    };
    for (const Case& c : cases) {
        const std::string text = worked_solution(plot_data(c.T1c, c.T3c, c.engine), c.angle);
        for (const std::string& s : c.said)
            EXPECT_NE(text.find(s), std::string::npos) << c.T1c << " " << c.T3c << ": " << s;
        for (const std::string& s : c.not_said)
            EXPECT_EQ(text.find(s), std::string::npos) << c.T1c << " " << c.T3c << ": " << s;
    }
}

// At the dead centres a calculator given the written angle gives the
// written sine: the angle has the digits that needs.
TEST(WorkedSolution, TheWrittenAngleGivesTheWrittenSine)
{
    for (const auto& [T1c, engine] : {std::pair{20.0f, Engine{}}, {-5.0f, Engine{40, 60, 16, 0.1f, 10}}})
        for (const int angle : {180, 360, 90, 10}) {
            const std::vector<SolutionLine> lines = solution_lines(plot_data(T1c, 650, engine), angle);
            const SolutionLine* sine = step_named(lines, "sinalfa");
            ASSERT_NE(sine, nullptr);
            const std::string numbers = formula_in_numbers(*sine);  // "sin(3.14159011841)"
            const double alfa = std::strtod(numbers.substr(4).c_str(), nullptr);
            char written[32], calculated[32];
            std::snprintf(written, sizeof written, "%g", sine->value);
            std::snprintf(calculated, sizeof calculated, "%g", std::sin(alfa));
            EXPECT_STREQ(calculated, written) << angle << ": " << numbers;
        }
}

}  // namespace
