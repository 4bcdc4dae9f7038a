#include "documents/student.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

double four_digits(double value)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    char text[32];  // "-1.234e-308" at most
    std::snprintf(text, sizeof text, "%.3e", value);
    return std::strtod(text, nullptr);
}

namespace {

// The quantities a student works out from the data where the solution
// writes only their values, each with its formula.
const std::vector<std::pair<int, Formula>>& worked_out()
{
    static const std::vector<std::pair<int, Formula>> all = [] {
        std::vector<std::pair<int, Formula>> list;
        for (int n = 0; n < quantity_count(); ++n)
            if (quantity(n).worked)
                list.emplace_back(n, Formula(quantity(n).worked));
        return list;
    }();
    return all;
}

// A line: a datum of the problem taken as it stands (and what the student
// works out from it), a step's formula evaluated from the student's own
// values and written down rounded.  One line is one calculation, rounded
// once.
void work_line(const SolutionLine& line, Values& w, bool exact_exponents)
{
    if (line.kind == LineKind::step) {
        w[line.quantity] = four_digits((*line.compiled)(w));
        return;
    }
    if (line.kind != LineKind::datum || !line.given)
        return;
    w[line.quantity] = line.value;
    for (const auto& [n, formula] : worked_out()) {
        const std::vector<int>& from = formula.quantities();
        if (std::find(from.begin(), from.end(), line.quantity) != from.end())
            w[n] = exact_exponents ? formula(w) : four_digits(formula(w));
    }
}

void work_through(const std::vector<SolutionLine>& lines, Values& w, bool exact_exponents)
{
    for (const SolutionLine& line : lines)
        work_line(line, w, exact_exponents);
}

}  // namespace

Sheet sheet_of(const PlotData& p)
{
    Sheet sheet{cycle_lines(p), {}, closing_lines(p)};
    for (int i = 1; i <= crank_steps; ++i)
        sheet.crank.push_back(crank_step_lines(p, i));
    return sheet;
}

StudentWork student_work(const Sheet& sheet, int angle, bool degrees, bool exact_exponents)
{
    StudentWork work;
    Values& w = work.cycle;
    work_through(sheet.lines, w, exact_exponents);

    // The crank, step by step: the one asked about, and every one for the
    // friction of the turn; each step takes what the step before found.
    for (int n = 0; n < quantity_count(); ++n)
        if (quantity(n).before)
            w[n] = 0;
    for (int i = 1; i <= crank_steps; ++i) {
        for (int n = 0; n < quantity_count(); ++n)
            if (quantity(n).step_number)
                w[n] = i;
        for (const SolutionLine& line : sheet.crank[static_cast<std::size_t>(i - 1)]) {
            work_line(line, w, exact_exponents);
            // In degrees, the angle itself, whatever the radians say.
            if (degrees && line.quantity >= 0 && quantity(line.quantity).angle)
                w[line.quantity] = i * 10 * 3.14159265358979323846 / 180;
        }
        for (int n = 0; n < quantity_count(); ++n)
            if (quantity(n).before)
                w[n] = w[quantity_of(quantity(n).step)];
        if (i * 10 == angle)
            work.step = w;
    }
    work_through(sheet.closing, w, exact_exponents);
    return work;
}
