// Ideal cycle: adiabatic compression 1-2, heating at constant pressure 2-3,
// then either adiabatic expansion to the full volume (3-4, the cut cycle) or
// to ambient pressure with a return at constant pressure (3-5-1, the
// theoretical cycle).
#pragma once

#include <array>
#include <ostream>

#include "engine/engine_data.h"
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

struct IdealCycle {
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
};

// Computes the cycle of the engine `d` and prints its block.
void ideal_cycle_block(IdealCycle& c, const EngineData& d, std::ostream& out);

// The block's two halves: the quantities, then their text.
void ideal_cycle(IdealCycle& c, const EngineData& d);
void print_ideal_cycle(const IdealCycle& c, std::ostream& out);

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

// Whether the heating ends beyond the full volume (V3 > V1), so that the
// cut cycle's "expansion" 3-4 compresses.
bool heating_ends_beyond_V1(const EngineData& d, const IdealCycle& c);

// The cycle of `engine` for the two inputs (°C), as the report computes it.
IdealCycle ideal_cycle_of(Quantity T1c, Quantity T3c, const Engine& engine);
