#include "documents/round.h"

#include <cmath>

namespace {

// The power of ten at or below `raw`, and raw's mantissa against it.
double power_below(double raw)
{
    return std::pow(10.0, std::floor(std::log10(raw)));
}

}  // namespace

double round_step_at_most(double limit)
{
    const double power = power_below(limit);
    const double mantissa = limit / power;
    return (mantissa >= 5 ? 5 : mantissa >= 2 ? 2 : 1) * power;
}

double round_step_nearest(double raw)
{
    const double power = power_below(raw);
    const double mantissa = raw / power;
    return (mantissa >= 7.07 ? 10 : mantissa >= 3.16 ? 5 : mantissa >= 1.41 ? 2 : 1) * power;
}
