#include "documents/student.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

double four_digits(double value)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    char text[32];  // "-1.234e-308" at most
    std::snprintf(text, sizeof text, "%.3e", value);
    return std::strtod(text, nullptr);
}

namespace {

// A line: a datum of the problem taken as it stands, a step's formula
// evaluated from the student's own values and written down rounded.  One
// line is one calculation, rounded once.
void work_line(const SolutionLine& line, Values& w, bool exact_exponents)
{
    if (line.kind == LineKind::datum && line.given)
        w[line.symbol] = line.value;
    else if (line.kind == LineKind::step)
        w[line.symbol] = four_digits(evaluate(line.formula, w));
    if (line.kind == LineKind::datum && line.symbol == "k") {
        // The exponents of the adiabatics, worked out from k.
        const double k = line.value;
        w["e1"] = exact_exponents ? (k - 1) / k : four_digits((k - 1) / k);
        w["e2"] = exact_exponents ? 1 / k : four_digits(1 / k);
        w["e3"] = k - 1;
    }
}

template <class Lines>
void work_through(const Lines& from, const Lines& to, Values& w, bool exact_exponents)
{
    for (auto line = from; line != to; ++line)
        work_line(*line, w, exact_exponents);
}

}  // namespace

Sheet sheet_of(const PlotData& p, int angle)
{
    return {solution_lines(p, angle), crank_step_lines(p)};
}

StudentWork student_work(const Sheet& sheet, int angle, bool degrees, bool exact_exponents)
{
    StudentWork work;
    Values& w = work.cycle;
    const std::vector<SolutionLine>& lines = sheet.lines;
    const auto crank = std::find_if(lines.cbegin(), lines.cend(), [](const SolutionLine& l) {
        return l.kind == LineKind::heading && l.text.rfind("4. ", 0) == 0;
    });
    const auto friction = std::find_if(crank, lines.cend(), [](const SolutionLine& l) {
        return l.kind == LineKind::heading && l.text.rfind("5. ", 0) == 0;
    });
    work_through(lines.cbegin(), crank, w, exact_exponents);

    // The crank, step by step: the one asked about, and every one for the
    // friction of the turn.
    w["pprec"] = 0;
    w["Lattr_prec"] = 0;
    for (int i = 1; i <= crank_steps; ++i) {
        w["i"] = i;
        for (const SolutionLine& line : sheet.crank[static_cast<std::size_t>(i - 1)]) {
            work_line(line, w, exact_exponents);
            // In degrees, the angle itself, whatever the radians say.
            if (degrees && line.symbol == "alfa")
                w["alfa"] = i * 10 * 3.14159265358979323846 / 180;
        }
        w["pprec"] = w["psucc"];
        w["Lattr_prec"] = w["Lattr"];
        if (i * 10 == angle)
            work.step = w;
    }
    work_through(friction, lines.cend(), w, exact_exponents);
    return work;
}
