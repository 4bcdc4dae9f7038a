// Crank-angle friction sweep: follows the piston through one turn of the
// crank in steps of 10°, compression stroke then expansion stroke, and
// estimates the friction of the piston on the wall and of the rings.
#pragma once

#include <array>

#include "engine/engine_data.h"
#include "engine/ideal_cycle.h"
#include "engine/printed.h"
#include "engine/quantity.h"

// One step of the crank, as the sweep stores it.
struct CrankStep {
    int i = 0;           // step, 1 to 36
    bool compression{};  // the first half-turn, steps 1 to 18
    Quantity alfa;       // crank angle from bottom dead centre, rad
    Quantity alfag;      // the same angle, degrees
    Quantity sinalfa;    // sine of the angle
    Quantity ph;         // the crank's share of the travel, mm
    Quantity psucc;      // travel from bottom dead centre, mm
    Quantity V;          // cylinder volume, cm³
    Quantity deltap;     // travel since the previous step, mm
    Quantity P;          // gauge pressure of the gas, atm
    Quantity Ft;         // gas force on the piston, N
    Quantity tgbeta;     // tangent of the connecting-rod angle
    Quantity Fn;         // side thrust on the wall, N
    Quantity Fattr;      // friction force on the wall, N
    Quantity Lattr;      // friction work on the wall so far, J
};

inline constexpr int crank_steps = 36;

struct CrankSweep {
    Quantity coeff_attr;  // friction coefficient between piston and wall
    Quantity Fseg;        // friction force of the rings, N

    std::array<CrankStep, crank_steps> steps;

    Quantity pprec;  // travel at the previous step, mm
    Quantity Lattr;  // friction work on the wall so far, J
    Quantity Lseg;   // friction work of the rings, J
    Quantity Lp;     // total friction loss, J
};

// Runs the 36 steps of the crank for the engine `d` and its cycle `c`,
// printing one row per step, then the friction totals.
void crank_sweep_block(CrankSweep& s, const EngineData& d, const IdealCycle& c, Printed& out);

// The block's two halves: the quantities, then their text, in which the
// 36 rows, a line each, follow the friction coefficient's line and an
// empty one.
void crank_sweep(CrankSweep& s, const EngineData& d, const IdealCycle& c);
void print_crank_sweep(const CrankSweep& s, Printed& out);
inline constexpr int lines_before_crank_rows = 2;

// A crank step is named everywhere by its angle in degrees, from bottom
// dead centre: a multiple of 10 from 10 to 360.
inline constexpr int usual_crank_angle = 120;  // the step shown where none is chosen

// Whether `angle` is a crank step's angle.
constexpr bool is_crank_angle(int angle)
{
    return angle >= 10 && angle <= 360 && angle % 10 == 0;
}

// The step's number, 1 to 36, of the crank step at `angle` degrees; an
// angle that is not a step's stands for the usual step.
constexpr int crank_step_number(int angle)
{
    return (is_crank_angle(angle) ? angle : usual_crank_angle) / 10;
}

// The crank step at `angle` degrees, by the same rule.
inline const CrankStep& crank_step_at(const CrankSweep& s, int angle)
{
    return s.steps[static_cast<std::size_t>(crank_step_number(angle) - 1)];
}
