#include "engine/varied_cycle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using gas::k;

// The top of a range: `usual`, or 1.5 times the given value where that is
// larger and finite, within the float range.
double top_of_range(double usual, double given)
{
    if (std::isfinite(given) && 1.5 * given > usual)
        return std::fmin(1.5 * given, std::numeric_limits<float>::max());
    return usual;
}

// The top of the parabola that fits best the values of `f` across
// `middle` ± `half`, or the end of the span it lies beyond; `middle` where
// they do not bend down.
template <class F>
double parabola_top(double middle, double half, F f)
{
    constexpr int points = 10;
    // Least squares of a·t² + b·t + c over t from −1 to 1.
    double s[5] = {}, sy[3] = {};
    for (int n = -points / 2; n <= points / 2; ++n) {
        const double t = 2.0 * n / points, y = f(middle + t * half);
        if (!std::isfinite(y))
            continue;
        double power = 1;  // t to the k
        for (int k = 0; k < 5; ++k, power *= t) {
            s[k] += power;
            if (k < 3)
                sy[k] += power * y;
        }
    }
    // The normal equations, solved by Cramer's rule.
    const double m[3][3] = {{s[4], s[3], s[2]}, {s[3], s[2], s[1]}, {s[2], s[1], s[0]}};
    auto det = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    double ma[3][3], mb[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            ma[r][c] = c == 0 ? sy[2 - r] : m[r][c];
            mb[r][c] = c == 1 ? sy[2 - r] : m[r][c];
        }
    const double a = det(ma) / det(m), b = det(mb) / det(m), top = -b / (2 * a);
    return a < 0 ? middle + std::clamp(top, -1.0, 1.0) * half : middle;
}

// The top of `f` near `top`, within `low` to `high`, from a scan in steps
// of `step`: the top of the parabola that fits its values best round it,
// which the stored values' rounding does not move as it moves the single
// best of them; in spans each an eighth of the one before, as a curve that
// is no parabola moves it less the narrower the span, down to a thirty-
// second of a step, where the rounding would start to move it more.
template <class F>
double refined_top(double low, double high, double step, double top, F f)
{
    // A span whose top lies at its end moves on before it narrows.
    double span = 2 * step;
    for (int round = 0; round < 12 && span > step / 40; ++round) {
        const double half = std::fmin(span, std::fmin(high - top, top - low)), next = parabola_top(top, half, f);
        if (std::fabs(next - top) < 0.99 * half)
            span /= 8;
        top = next;
    }
    return top;
}

// Which of a real cycle's largest values over the compression pressure.
enum class Largest { cut_work, theoretical_efficiency, regenerated_efficiency };

// That value of a cycle; −∞ where it has none (no efficiency where no heat
// is supplied, no regenerated one where the regenerator gives nothing).
double value_of(const IdealCycle& c, const Engine& e, Largest which)
{
    if (which == Largest::cut_work)
        return c.Ltag;
    if (!(c.Q23 > 0))
        return -HUGE_VAL;
    if (which == Largest::regenerated_efficiency)
        return regenerates(e, c) ? static_cast<double>(c.rend_rig) : -HUGE_VAL;
    return c.rend_teor;
}

// A real cycle over the logarithm of the compression pressure, from just
// above P1 to where the compression alone would reach T3, at each of 49
// pressures; no cycles where that range is empty.
struct PressureScan {
    double low = 0, high = 0, step = 0;
    std::vector<IdealCycle> cycles;
};

PressureScan scan_over_P2(const EngineData& d, Quantity T1c, Quantity T3c)
{
    constexpr int steps = 48;
    const double T1 = d.T1, T3 = d.T3, top_T2s = T1 + d.eta_c * (T3 - T1);
    PressureScan s;
    s.low = std::log(d.P1 * 1.0001);
    s.high = std::log(d.P1 * std::pow(top_T2s / T1, 1 / gas::e1));
    s.step = (s.high - s.low) / steps;
    if (s.low < s.high)
        for (int n = 0; n <= steps; ++n)
            s.cycles.push_back(cycle_at(std::exp(s.low + n * s.step), T1c, T3c, d.engine()));
    return s;
}

// The compression pressure of a real cycle's largest cut-cycle work, its
// largest theoretical efficiency or its largest regenerated efficiency:
// the best of the scan, refined; not a number where it lies at P1.
double largest_over_P2(const PressureScan& s, const EngineData& d, Quantity T1c, Quantity T3c, Largest which)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::size_t best = 0;
    double best_value = -HUGE_VAL;
    for (std::size_t n = 0; n < s.cycles.size(); ++n)
        if (const double value = value_of(s.cycles[n], d.engine(), which); value > best_value) {
            best_value = value;
            best = n;
        }
    if (best == 0 || !std::isfinite(best_value))
        return nan;
    const double y = refined_top(s.low, s.high, s.step, s.low + static_cast<double>(best) * s.step, [&](double y) {
        return value_of(cycle_at(std::exp(y), T1c, T3c, d.engine()), d.engine(), which);
    });
    return std::exp(y);
}

}  // namespace

IdealCycle cycle_at(double P2, Quantity T1c, Quantity T3c, Engine engine)
{
    engine.P2 = P2;
    return ideal_cycle_of(T1c, T3c, engine);
}

RangeLimits temperature_limits(double T2c, double T3c)
{
    if (!std::isfinite(T2c))
        return {Range::not_finite};
    const double low = T2c + 20, high = top_of_range(2000, T3c);
    if (!(low < high))
        return {Range::empty};
    return {Range::made, low, high};
}

RangeLimits pressure_limits(double T1, double T3, double P2)
{
    if (!std::isfinite(T1) || !std::isfinite(T3))
        return {Range::not_finite};
    // The adiabatic compression from 1 atm at T1 reaches T3 − 20 K at this
    // pressure; beyond it the heating would be small, then negative.
    const double low = 1.1, limit = std::pow((T3 - 20) / T1, k / (k - 1)), top = top_of_range(30, P2);
    const double high = limit < top ? limit : top;
    if (!(low < limit) || !(low < high))
        return {Range::empty};
    return {Range::made, low, high};
}

BestPressures best_pressures(const EngineData& d, Quantity T1c, Quantity T3c)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double T1 = d.T1, T3 = d.T3, Cv = d.Cv, R = d.R;
    BestPressures best;
    const bool warmer = std::isfinite(T1) && std::isfinite(T3) && T1 > 0 && T3 > T1;
    // With the losses, x = (P2/P1)^e1 = sqrt(ηc ηe T3/T1), where the slope
    // of Lteor ∝ ηe T3 (1 − 1/x) − T1 (x − 1)/ηc is zero; none above P1
    // where ηc ηe T3 ≤ T1.
    const double losses = static_cast<double>(d.eta_c) * d.eta_e;
    if (losses == 1)
        best.P2_teor = warmer ? d.P1 * std::pow(d.T3 / d.T1, 1 / (2 * gas::e1)) : nan;
    else
        best.P2_teor = warmer && losses * T3 > T1 ? d.P1 * std::pow(std::sqrt(losses * T3 / T1), 1 / gas::e1) : nan;
    best.Lteor = warmer ? static_cast<double>(cycle_at(best.P2_teor, T1c, T3c, d.engine()).Lteor) : nan;

    // With x = (P2/P1)^((k−1)/k), Ltag = R (T3 − T1 x) + Cv (T3 − T3^k /
    // (T1^(k−1) x^k)) − Cv T1 (x − 1), whose slope is zero where x^(k+1) = k
    // Cv / (Cv + R) · (T3/T1)^k, that is where T4 = T2 (Cv + R) / (k Cv): the
    // only maximum, the curve bending down everywhere.  Not a number where
    // it lies at or below P1.
    const double x = std::pow(k * Cv / (Cv + R) * std::pow(T3 / T1, k), 1 / (k + 1));
    const bool above = std::isfinite(x) && x > 1 && T1 > 0;
    best.P2_tag = above ? d.P1 * std::pow(x, k / (k - 1)) : nan;
    best.P2_rend = best.rend_teor = best.P2_rig = best.rend_rig = nan;
    const bool lossy = d.eta_c != 1 || d.eta_e != 1;
    const PressureScan scan = warmer && (lossy || d.rigenerazione != 0) ? scan_over_P2(d, T1c, T3c) : PressureScan{};
    if (lossy) {  // no closed form with the losses
        best.P2_tag = warmer ? largest_over_P2(scan, d, T1c, T3c, Largest::cut_work) : nan;
        best.P2_rend = warmer ? largest_over_P2(scan, d, T1c, T3c, Largest::theoretical_efficiency) : nan;
        best.rend_teor = std::isfinite(static_cast<double>(best.P2_rend))
                             ? static_cast<double>(cycle_at(best.P2_rend, T1c, T3c, d.engine()).rend_teor)
                             : nan;
    }
    if (d.rigenerazione != 0 && warmer) {  // the regenerated efficiency, largest at a low pressure
        best.P2_rig = largest_over_P2(scan, d, T1c, T3c, Largest::regenerated_efficiency);
        const IdealCycle at = cycle_at(best.P2_rig, T1c, T3c, d.engine());
        best.rend_rig = regenerates(d, at) ? static_cast<double>(at.rend_rig) : nan;
    }
    best.Ltag = above ? static_cast<double>(cycle_at(best.P2_tag, T1c, T3c, d.engine()).Ltag) : nan;
    return best;
}

double T3c_beyond_V1(const EngineData& d)
{
    return d.P2 * d.T1 - 273;
}

double P2_beyond_V1(const EngineData& d)
{
    return d.T3 / d.T1;
}

double P2_regenerator_limit(const EngineData& d)
{
    const double T1 = d.T1, T3 = d.T3, eta_c = d.eta_c, eta_e = d.eta_e;
    const double a = T1 / eta_c, b = T1 - T1 / eta_c - (1 - eta_e) * T3, c = -eta_e * T3;
    const double x = (-b + std::sqrt(b * b - 4 * a * c)) / (2 * a);
    return std::isfinite(x) && x > 1 ? d.P1 * std::pow(x, 1 / gas::e1) : std::numeric_limits<double>::quiet_NaN();
}
