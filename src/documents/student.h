// What a careful student gets, working an exercise by hand through the
// worked solution: each result rounded to 4 significant digits before it is
// used again, the data as they are given; the sine and cosine of a crank
// angle taken either of the angle in radians as the solution computes it
// (rounded as well), or of the angle in degrees.  The exercises ask only
// what such a student answers within half the usual tolerance, whichever
// way they take the angle.
#pragma once

#include "documents/plot_data.h"

// Every quantity an exercise may ask, as the student finds it; those of the
// crank at the exercise's step.
struct StudentWork {
    double corsa, Maria, Cp, Cv, R, T2c, V2, V3, L12, T4c, T5c, L23, L34, L35, L51, Q23, Ltag, rendimento, Lteor,
        rend_teor, Lseg, Lp;
    double P, Ft, Fa;
};

// The work on the inputs of `p` (its temperatures and its engine), the
// crank step at `angle` degrees, the angle's sine and cosine taken in
// degrees or of the radians.
StudentWork student_work(const PlotData& p, int angle, bool degrees);

// `value` rounded to 4 significant digits, as a calculator shows it.
double four_digits(double value);
