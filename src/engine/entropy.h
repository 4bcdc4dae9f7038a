// The cycle on the temperature–entropy plane: the entropy of the charge,
// measured from state 1, along each path of both cycles, from the heat
// that the report's formulas give each phase (dS = dQ/T).
#pragma once

#include <vector>

#include "engine/engine_data.h"
#include "engine/ideal_cycle.h"
#include "engine/quantity.h"

// One drawn point of a path: its name ("1-2", "2-3", "3-4", "4-1", "3-5",
// "5-1"), the entropy (J/K) and the temperature (K).
struct EntropyPoint {
    const char* tratto;
    Quantity S, T;
};

// The points of every path, path after path in that order:
// - the adiabatics 1-2, 3-4 and 3-5 exchange no heat: two points each, at
//   one entropy;
// - the heating 2-3 and the return 5-1, at constant pressure: S = Cp ln(T/T2)
//   and S = Cp ln(T/T1), so that S3 = Cp ln(T3/T2), the area under 2-3 is
//   Q23, and the theoretical cycle closes at state 1 (T3/T2 = T5/T1);
// - the return 4-1 of the cut cycle, at constant volume: S proportional to
//   ln(T/T1), from S4 = S3 back to 0.  With the report's Cv it would not
//   come back to state 1: the charge's Cp/Cv is 1.378, while its adiabatics
//   take k = 1.4.
// For a real cycle, the real ends stand right of the ideal ones by the
// entropy the losses make: S2 = Cp ln(T2/T2s) on the isobar P2, S5 = Cp
// ln(T5/T1) on P1, 4 on the drawn isochore; the heating runs from 2 along
// S = Cp ln(T/T2s).  Then the ideal adiabatics "1-2s", "3-4s" and "3-5s",
// two points each, and where a regenerator gives heat its states "x" (on
// 2-3) and "y" (on 5-1), a point each.  Where `real` is false (an ideal
// cycle, whose ends are the ideal ones), neither.
std::vector<EntropyPoint> entropy_paths(const EngineData& d, const IdealCycle& c, bool real);

// The points of the curved paths, each end included.
inline constexpr int entropy_curve_points = 65;
