// What a careful student gets, working an exercise by hand through the
// worked solution: each result rounded to 4 significant digits before it is
// used again, the data as they are given; the sine and cosine of a crank
// angle taken either of the angle in radians as the solution computes it
// (rounded as well), or of the angle in degrees.  The exercises ask only
// what such a student answers within half the usual tolerance, whichever
// way they take the angle.
#pragma once

#include <vector>

#include "documents/plot_data.h"
#include "documents/quantities.h"
#include "documents/worked_solution.h"

// The student's values, by the numbers of the quantities: those of the
// cycle and of the friction of the turn, and those of the crank step asked
// about.
struct StudentWork {
    Values cycle, step;
};

// What the student works from: the worked solution of an exercise, its
// data and cycle, every crank step, and what follows the turn.
struct Sheet {
    std::vector<SolutionLine> lines;
    std::vector<std::vector<SolutionLine>> crank;
    std::vector<SolutionLine> closing;
};
Sheet sheet_of(const PlotData& p);

// The work on the sheet, each line in turn (every crank step's, for the
// friction of the turn), the crank step at `angle` degrees kept; the
// angle's sine and cosine taken in degrees or of the radians; the
// adiabatics' exponents worked out from k rounded to 4 digits, or as they
// are (`exact_exponents`).
StudentWork student_work(const Sheet& sheet, int angle, bool degrees, bool exact_exponents = false);

// `value` rounded to 4 significant digits, as a calculator shows it.
double four_digits(double value);
