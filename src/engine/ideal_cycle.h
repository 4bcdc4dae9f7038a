// Ideal cycle: adiabatic compression 1-2, heating at constant pressure 2-3,
// then either adiabatic expansion to the full volume (3-4, the cut cycle) or
// to ambient pressure with a return at constant pressure (3-5-1, the
// theoretical cycle).
#pragma once

#include <array>
#include <vector>

#include "engine/engine_data.h"
#include "engine/printed.h"
#include "engine/quantity.h"

// The model's ratio of specific heats, the exponent of its adiabatics
// (p·V^k constant), and the three exponents taken from it, in double
// precision.
namespace gas {
inline constexpr double k = 1.4;
inline constexpr double e1 = (k - 1) / k;
inline constexpr double e2 = 1 / k;
inline constexpr double e3 = k - 1;
}  // namespace gas

// The cycle, ideal or real.  With efficiencies below 1 the compression
// and the expansions end hotter than their ideal ends 2s, 4s and 5s, which
// the adiabatics reach; the report's quantities are the real ones.
struct IdealCycle {
    Quantity T2s, V2s;    // the ideal end of compression, K and cm³
    Quantity T2, T2c;     // end of compression, K and °C
    Quantity V2;          // volume at the end of compression, cm³
    Quantity V3;          // volume at the end of heating, cm³
    Quantity P3;          // pressure during heating, atm
    Quantity T4, T4c;     // after expansion to V1, K and °C
    Quantity T5, T5c;     // after expansion to P1, K and °C
    Quantity L12;         // work of compression, J
    Quantity L23;         // work of the gas while heated, J
    Quantity L34;         // work of expansion to V1, J
    Quantity L35;         // work of expansion to P1, J
    Quantity L51;         // work of the return at constant pressure, J
    Quantity Q23;         // heat supplied, J
    Quantity Ltag;        // net work of the cut cycle, J
    Quantity rendimento;  // efficiency of the cut cycle
    Quantity Lteor;       // net work of the theoretical cycle, J
    Quantity rend_teor;   // efficiency of the theoretical cycle

    // The real cycle beyond the report's quantities.
    Quantity T4s, T5s;  // the ideal ends of the expansions 3-4 and 3-5, K
    Quantity P4;        // pressure at the end of the expansion 3-4, atm
    Quantity V5;        // volume at the end of the expansion 3-5, cm³
    Quantity n_c, n_e;  // exponents of the polytropics 1-2 and 3-4 through the real ends
    Quantity n_35;      // exponent of the polytropic 3-5 through the real ends
    Quantity Lc;        // net work the compression's losses cost, J
    Quantity Le;        // net work the expansion 3-5's losses cost, J
    Quantity Le4;       // work the expansion 3-4's losses cost, J
    // The regenerator: the air leaving it for the heater and the exhaust
    // leaving it (K), the heat it recovers and the heat still supplied (J),
    // and the theoretical cycle's efficiency with it.
    Quantity Tx, Ty, Q_rig, Q_est, rend_rig;

    // The second law and an engineer's numbers: the entropy that each
    // irreversible change generates (J/K, 0 for the ideal cycle) and the
    // work it loses, T1 times that entropy (J); each cycle's back-work ratio
    // (the compression's work over the expansion's) and net work per unit
    // of mass (kJ/kg); Carnot's efficiency between T1 and T3, and each
    // cycle's efficiency as a fraction of it.
    Quantity Sgen12, Sgen34, Sgen35;
    Quantity Lirr12, Lirr34, Lirr35;
    Quantity rcomp_tag, rcomp_teor;
    Quantity l_tag, l_teor;
    Quantity rend_carnot, rend_II_tag, rend_II_teor, rend_II_rig;
};

// Whether the expansion 3-4 expands (V3 < V1, so T4s < T3), so that an
// efficiency of expansion applies to it.
bool expansion_34_expands(const IdealCycle& c, double T3);

// The exponents of the compression and of the expansion from state 3 as
// the crank sweep and the p–V diagram follow them: n_c and n_e where
// there is a loss, else the adiabatic's k itself, in double precision.
double compression_exponent(const EngineData& d, const IdealCycle& c);
double expansion_exponent(const EngineData& d, const IdealCycle& c);

// Whether the exhaust of the theoretical cycle is hotter than the
// compressed air (T5 > T2), so that a regenerator has something to give;
// and whether the engine `e` has a regenerator that gives it.
bool regenerator_gives(const IdealCycle& c);
bool regenerates(const Engine& e, const IdealCycle& c);

// Computes the cycle of the engine `d` and prints its block.
void ideal_cycle_block(IdealCycle& c, const EngineData& d, Printed& out);

// The block's two halves: the quantities, then their text.
void ideal_cycle(IdealCycle& c, const EngineData& d);
void print_ideal_cycle(const IdealCycle& c, Printed& out);

// The block of a real cycle, after the cycle's own and the line of its
// inputs, in the report's style: the ideal ends, the exponents, what the
// losses cost and, with a regenerator, what it gives; and where an
// efficiency or the regenerator does not apply, why.
void print_real_cycle(const IdealCycle& c, const EngineData& d, Printed& out);

// A state of the cycle: its pressure (atm), volume (cm³) and temperature
// (K, and °C as the report gives it).
struct CycleState {
    Quantity P, V, T, Tc;
};

// The five states: 1 the intake, 2 the end of compression, 3 the end of
// heating, 4 after the expansion to V1, 5 after the expansion to P1; the
// inputs T1c and T3c (°C) are the temperatures of 1 and 3.  Beyond the
// report's quantities, the pressure at 4 and the volume at 5, each from the
// adiabatic through state 3, stored like the others.
std::array<CycleState, 5> cycle_states(const EngineData& d, const IdealCycle& c, Quantity T1c, Quantity T3c);

// A state named beyond the five: "2s", "4s", "5s", "x", "y".
struct NamedState {
    const char* name;
    CycleState state;
};

// The ideal ends of a real cycle's compression and expansions: 2s at P2 on
// the adiabatic from 1, 4s at V1 and 5s at P1 on the adiabatic from 3; and
// where a regenerator gives heat, x, where the air leaves it for the
// heater (at P2), and y, where the exhaust leaves it (at P1).
std::vector<NamedState> real_states(const EngineData& d, const IdealCycle& c);

// Whether the heating ends beyond the full volume (V3 > V1), so that the
// cut cycle's "expansion" 3-4 compresses.
bool heating_ends_beyond_V1(const EngineData& d, const IdealCycle& c);

// The cycle of `engine` for the two inputs (°C), as the report computes it.
IdealCycle ideal_cycle_of(Quantity T1c, Quantity T3c, const Engine& engine);
