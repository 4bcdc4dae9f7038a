// The inputs of an exercise, drawn from a seed, so that a teacher gives each
// student their own numbers and the same seed always gives the same ones,
// in brayton-plot and in the page alike.
//
// The generator numbers every possible exercise of a level and draws one by
// a step of a linear congruential generator, which takes different seeds
// to different exercises:
//   n = (seed · 4320934015 + 40503) mod M,
// where M is the number of exercises of the level; n is then read as the
// digits of a number in mixed radix, lowest first:
//   1. T1c, a whole number of °C from -10 to 40 (51 values);
//   2. T3c, a multiple of 10 °C from 500 to 1500 (101 values);
//   3. the angle of the crank step asked about, a multiple of 10° from 10 to
//      360 (36 values);
//   4. from level 2 on, P2, a whole number of atm from 4 to 16 (13 values;
//      else 8);
//   5. at level 3, the bore, a whole number of mm from 40 to 100 (61 values),
//      and 6. the ratio of the stroke to the bore, from 0.70 to 1.30 in steps
//      of 0.01 (61 values), which give the cylinder volume
//      3.14159/4 · D² · (ratio · D) / 1000, rounded to a whole cm³ (else the
//      bore 54 mm and the volume 100 cm³).
// So M is 185436 at level 1, 13 times that at level 2 and 61 · 61 times more
// at level 3.  Level 4 is level 2's, then the real cycle's digits: ηc and
// ηe from 0.75 to 0.95 in steps of 0.01 (21 values each), and the
// regenerator's effectiveness, none for 41 of its 82 values and 0.50 to
// 0.90 for the others; M is 21 · 21 · 82 times level 2's.  A real cycle is
// an exercise only where both its net works are at least 5 % of the heat
// supplied, and a regenerator only where the exhaust is hotter than the
// compressed air (T5 > T2).
//
// Only working cycles are exercises: the heating 2-3 must raise the
// temperature (T3 > T2) and end short of the full volume (V3 < V1, else the
// "expansion" 3-4 of the cut cycle would compress).  Where the digits of n
// give another cycle, the generator takes one more step from n,
//   n' = (n · 4320934015 + 40503) mod M,
// and so on until it finds a working one, so that a seed gives the same
// exercise everywhere.  Level 1 has no such cycle; at levels 2 and 3 about
// one in thirteen is skipped (a low P2 under a high T3/T1: V3/V1 is
// T3/(T1·P2)).  Seeds that differ by less than M give different exercises,
// but for the rare skipped one whose next step is another seed's exercise.
// The multiplier has the digits 19, 43, 17, 5, 23, 29 in that radix, and
// no factor in common with any M: the next seed moves T1c by 19 °C, T3c by
// 430 °C and the angle by 170° (and a carry), round their ranges.
#pragma once

#include <cstdint>

#include "engine/crank_sweep.h"
#include "engine/engine_data.h"
#include "engine/quantity.h"

inline constexpr std::uint32_t largest_seed = 2147483647;  // seeds run from 0 to this

// The cycle's inputs, and the crank step asked about.
struct ExerciseInputs : Inputs {
    int angle = usual_crank_angle;  // degrees
};

inline constexpr int largest_level = 4;

// The inputs for `seed` at `level` (1 to 4).
ExerciseInputs exercise_inputs(std::uint32_t seed, int level);

// Whether the inputs give a working cycle: T3 > T2 and V3 < V1, as the
// engine stores them; for the real cycle of level 4, net works clearly
// positive and a regenerator only where it has heat to give.
bool working_cycle(const ExerciseInputs& in, int level);
