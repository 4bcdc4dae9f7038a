// The cycle as one input varies: the ranges of the maximum temperature and
// of the compression pressure over which it is followed, the compression
// pressures of the largest net works, and where along each input the
// heating ends beyond the full volume.
#pragma once

#include "engine/engine_data.h"
#include "engine/ideal_cycle.h"
#include "engine/quantity.h"

// Whether a range of the varied input could be made.
enum class Range { made, not_finite, empty };

// A range's ends, where it could be made.
struct RangeLimits {
    Range why = Range::made;
    double low = 0, high = 0;
};

// The cycle of `engine` for the two temperatures (°C) with the compression
// pressure P2 (atm) in place of the engine's.
IdealCycle cycle_at(double P2, Quantity T1c, Quantity T3c, Engine engine);

// The maximum temperatures (°C) from 20 °C above the end of compression
// `T2c` up to 2000 °C, or to 1.5 times `T3c` where that is larger and finite.
RangeLimits temperature_limits(double T2c, double T3c);

// The compression pressures (atm) from 1.1 atm up to 30 atm, or to 1.5
// times `P2` where that is larger, below the pressure at which the
// compression alone would bring the air from `T1` to 20 K under `T3` (K).
RangeLimits pressure_limits(double T1, double T3, double P2);

// The compression pressures (atm) at which the net works are largest, and
// those works (J), each from its formula: for the theoretical cycle P2 =
// P1 (T3/T1)^(1/(2 e1)), where T2 = sqrt(T1 T3); for the cut cycle x^(k+1)
// = k Cv/(Cv + R) (T3/T1)^k, with x = (P2/P1)^e1, where T4 = T2 (Cv + R)/(k
// Cv).  Not a number where there is none (T3 not above T1; for the cut
// cycle, none above P1).  They may lie beyond the ranges.  With the losses
// of a real cycle, the theoretical one where (P2/P1)^e1 = sqrt(ηc ηe
// T3/T1), none where ηc ηe T3 ≤ T1; the cut one found by a search.
struct BestPressures {
    Quantity P2_teor, Lteor, P2_tag, Ltag;
    // For a real cycle, the compression pressure of the largest theoretical
    // efficiency, which the losses make, and that efficiency; not a number
    // for an ideal one.  With a regenerator, the same of the regenerated
    // efficiency.  Each found by a search, to within 0.1 % of the pressure.
    Quantity P2_rend, rend_teor;
    Quantity P2_rig, rend_rig;
};

// The compression pressure (atm) above which a regenerator has nothing to
// give, where T5 = T2: with x = (P2/P1)^e1, (T1/ηc) x² + (T1 − T1/ηc −
// (1 − ηe) T3) x − ηe T3 = 0.  Not a number where there is none.
double P2_regenerator_limit(const EngineData& d);
BestPressures best_pressures(const EngineData& d, Quantity T1c, Quantity T3c);

// Where along each input the heating ends beyond V1: V3/V1 = T3/(T1·P2),
// so above this maximum temperature (°C) at the engine's P2...
double T3c_beyond_V1(const EngineData& d);
// ...and below this compression pressure (atm) at the engine's T3.
double P2_beyond_V1(const EngineData& d);
