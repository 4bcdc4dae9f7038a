// The engine layer (src/engine/): the model of the one engine, block by
// block (engine_data, ideal_cycle, crank_sweep), each computing its
// quantities and printing its block of the report; the cycle as one input
// varies (varied_cycle); the entropy of the charge along the cycle
// (entropy); quantity.h, the float-stored, double-evaluated quantity they
// are made of; and exercise, an exercise's inputs from its seed.  Every
// formula of the model is here.  It is the lowest layer: it includes
// nothing outside this folder.
//
// Engine data and air charge: the fixed single-cylinder engine, its
// geometry, the two temperatures in kelvin and the air charge that fills the
// cylinder at ambient conditions.
#pragma once

#include "engine/printed.h"
#include "engine/quantity.h"

// The engine's own data.  brayton studies the one engine of these defaults;
// the companion tools take each of them as a parameter.
struct Engine {
    Quantity alesaggio = 54.0f;  // bore, mm
    Quantity V1 = 100.0f;        // cylinder volume at the start of compression, cm³
    Quantity P2 = 8.0f;          // pressure at the end of compression, atm
    Quantity coeff_attr = 0.1f;  // friction coefficient between piston and wall
    Quantity Fseg = 10.0f;       // friction force of the piston rings, N
    // The real cycle: the isentropic efficiencies of the compression 1-2
    // and of the expansions 3-4 and 3-5, and the effectiveness of a
    // regenerator on the theoretical cycle.  At these values, the ideal
    // cycle of brayton.
    Quantity eta_c = 1.0f;
    Quantity eta_e = 1.0f;
    Quantity rigenerazione = 0.0f;
};

// What a cycle is computed from: the two temperatures and the engine.  The
// temperatures' defaults are those that brayton keeps where its input
// cannot be read.
struct Inputs {
    Quantity T1c = 20.0f;   // ambient temperature, °C
    Quantity T3c = 650.0f;  // maximum heating temperature, °C
    Engine engine;
};

// The engine with what follows from it: its fixed intake pressure, its
// piston area and, once the two temperatures are known, its geometry and
// its air charge.  Each of the engine's own data is held once, as the
// `Engine` it is made from.
struct EngineData : Engine {
    constexpr explicit EngineData(const Engine& engine = {}) : Engine(engine) {}

    // The engine's own data, as given.
    const Engine& engine() const { return *this; }

    const Quantity P1 = 1.0f;  // intake pressure, atm

    // Piston area, cm² (the bore is in mm), set with the fixed data.
    const Quantity Sup_cil = alesaggio / 20.0f * alesaggio / 20.0f * 3.14159;

    Quantity corsa;  // stroke, mm
    Quantity r;      // crank radius, mm
    Quantity b;      // connecting-rod length, mm
    Quantity T1;     // ambient temperature, K
    Quantity T3;     // maximum temperature, K
    Quantity Maria;  // mass of the air charge, g
    Quantity Cp;     // heat capacity of the charge at constant pressure, J/K
    Quantity Cv;     // heat capacity of the charge at constant volume, J/K
    Quantity R;      // gas constant of the charge, J/K
};

// Derives the geometry, the absolute temperatures and the air charge from
// the two inputs (°C) and prints the echo of the inputs and the data block.
void engine_data_block(EngineData& d, Quantity T1c, Quantity T3c, Printed& out);

// The block's two halves: the quantities, then their text.
void engine_data(EngineData& d, Quantity T1c, Quantity T3c);
void print_engine_data(const EngineData& d, Quantity T1c, Quantity T3c, Printed& out);
