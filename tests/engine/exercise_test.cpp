// The inputs of the exercises, drawn from their seeds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>

#include "engine/exercise.h"

namespace {

// The inputs of the exercises: in their ranges, and different for
// different seeds.
TEST(Exercise, EachSeedItsOwnInputsInTheirRanges)
{
    for (const int level : {1, 2, 3}) {
        // The set starts empty at each level, so inputs must differ between seeds of one level but
        // may recur at another.
        std::set<std::tuple<double, double, int, double, double, double>> seen;
        for (std::uint32_t n = 0; n < 1000; ++n) {
            // n = 500 gives largest_seed itself and n = 999 gives largest_seed - 499; the halves
            // must not overlap, or a repeated seed would count as a duplicate.
            const std::uint32_t seed = n < 500 ? n : largest_seed - (n - 500);  // both ends
            const ExerciseInputs in = exercise_inputs(seed, level);
            const double T1c = in.T1c, T3c = in.T3c, P2 = in.engine.P2, D = in.engine.alesaggio, V1 = in.engine.V1;
            const std::string at = "level " + std::to_string(level) + ", seed " + std::to_string(seed);
            EXPECT_TRUE(T1c >= -10 && T1c <= 40 && T1c == std::round(T1c)) << at;
            EXPECT_TRUE(T3c >= 500 && T3c <= 1500 && std::fmod(T3c, 10) == 0) << at;
            EXPECT_TRUE(in.angle >= 10 && in.angle <= 360 && in.angle % 10 == 0) << at;
            if (level == 1)
                EXPECT_EQ(P2, 8) << at;
            else
                EXPECT_TRUE(P2 >= 4 && P2 <= 16 && P2 == std::round(P2)) << at;
            if (level < 3) {
                EXPECT_TRUE(D == 54 && V1 == 100) << at;
            } else {
                // V1 in cm³ times 1000 is mm³, over the bore area in mm²: the usual 54 and 100
                // give about 43.66 mm, a stroke to bore ratio of 0.81.
                const double stroke = V1 * 1000 / (3.14159 / 4 * D * D);  // mm
                EXPECT_TRUE(D >= 40 && D <= 100 && D == std::round(D) && V1 == std::round(V1)) << at;
                EXPECT_TRUE(stroke / D > 0.68 && stroke / D < 1.32) << at << ": the stroke " << stroke;
            }
            // The insertion reports false when an equal tuple is already there, which means two
            // seeds drew the same inputs.
            EXPECT_TRUE(seen.insert({T1c, T3c, in.angle, P2, D, V1}).second) << at << ": the inputs of another seed";
        }
    }
    // The documented generator: the first seeds' inputs.
    const ExerciseInputs one = exercise_inputs(1, 1), two = exercise_inputs(2, 1);
    // The range checks above would still pass if the generator drew other values; these fixed ones
    // fail as soon as a seed's inputs change.
    EXPECT_EQ(static_cast<double>(one.T1c), 18);
    EXPECT_EQ(static_cast<double>(one.T3c), 790);
    EXPECT_EQ(one.angle, 260);
    EXPECT_EQ(static_cast<double>(two.T1c), 37);
}

}  // namespace
