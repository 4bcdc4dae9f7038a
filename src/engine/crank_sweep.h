// Crank-angle friction sweep: follows the piston through one turn of the
// crank in steps of 10°, compression stroke then expansion stroke, and
// estimates the friction of the piston on the wall and of the rings.
#pragma once

#include <functional>
#include <ostream>

#include "engine/engine_data.h"
#include "engine/ideal_cycle.h"
#include "engine/quantity.h"

struct CrankSweep {
    Quantity coeff_attr;  // friction coefficient between piston and wall
    Quantity Fseg;        // friction force of the rings, N

    // One step of the crank; overwritten on every step.
    int i = 0;         // step, 1 to 36
    Quantity alfa;     // crank angle from bottom dead centre, rad
    Quantity alfag;    // the same angle, degrees
    Quantity sinalfa;  // sine of the angle
    Quantity ph;       // the crank's share of the travel, mm
    Quantity psucc;    // travel from bottom dead centre, mm
    Quantity V;        // cylinder volume, cm³
    Quantity deltap;   // travel since the previous step, mm
    Quantity P;        // gauge pressure of the gas, atm
    Quantity Ft;       // gas force on the piston, N
    Quantity tgbeta;   // tangent of the connecting-rod angle
    Quantity Fn;       // side thrust on the wall, N
    Quantity Fattr;    // friction force on the wall, N

    Quantity pprec;  // travel at the previous step, mm
    Quantity Lattr;  // friction work on the wall so far, J
    Quantity Lseg;   // friction work of the rings, J
    Quantity Lp;     // total friction loss, J
};

// Called after each step, with that step's quantities in `s`.
using StepObserver = std::function<void(const CrankSweep& s)>;

// Runs the 36 steps of the crank for the engine `d` and its cycle `c`,
// printing one row per step, then the friction totals.
void crank_sweep_block(CrankSweep& s, const EngineData& d, const IdealCycle& c, std::ostream& out,
                       const StepObserver& after_step = {});
