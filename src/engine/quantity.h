// Quantity: the storage type of every named quantity of the engine model.
//
// A quantity is kept in single precision and rounded each time it is
// stored, but it reads as a double.  An expression built from quantities and
// double constants is therefore evaluated in double precision from the
// stored floats: float arithmetic cannot slip in through `a * b`, and only
// the named stores round to float.
#pragma once

#include <cfloat>
#include <limits>

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "the engine model needs IEEE single and double precision");

// Last line of defence: the build forces IEEE arithmetic after any flags a
// user adds, so these only fire if that override has been defeated.
#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__) ||                               \
    defined(__ASSOCIATIVE_MATH__) || defined(__RECIPROCAL_MATH__) || defined(__NO_SIGNED_ZEROS__) ||                   \
    defined(_M_FP_FAST)
#error "built with fast floating-point math: the printed digits would be wrong"
#endif
// Double expressions must be evaluated in double (0) or float ones in
// double (1); wider or unpredictable evaluation (the x87 unit) changes the
// digits wherever the compiler happens to spill a register.
#if !defined(FLT_EVAL_METHOD) || (FLT_EVAL_METHOD != 0 && FLT_EVAL_METHOD != 1)
#error "floating point is evaluated wider than declared (x87?): build with SSE2 arithmetic, -msse2 -mfpmath=sse"
#endif
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(_MSC_VER)
#pragma fp_contract(off)
#endif

class Quantity {
public:
    constexpr Quantity() = default;
    // Rounds to the nearest float; beyond the float range that is an infinity.
    constexpr Quantity(double value) : stored_(static_cast<float>(value)) {}
    constexpr operator double() const { return stored_; }

private:
    float stored_ = 0.0f;
};
