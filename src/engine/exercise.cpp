#include "engine/exercise.h"

#include <cmath>

ExerciseInputs exercise_inputs(std::uint32_t seed, int level)
{
    const std::uint64_t choices[] = {51, 101, 36, 13, 61, 61};
    const int digits = level >= 3 ? 6 : level == 2 ? 4 : 3;
    std::uint64_t exercises = 1;
    for (int d = 0; d < digits; ++d)
        exercises *= choices[d];
    std::uint64_t n = (static_cast<std::uint64_t>(seed) * 4320934015ULL + 40503) % exercises;
    int digit[6] = {};
    for (int d = 0; d < digits; ++d) {
        digit[d] = static_cast<int>(n % choices[d]);
        n /= choices[d];
    }
    ExerciseInputs in;
    in.T1c = -10 + digit[0];
    in.T3c = 500 + 10 * digit[1];
    in.angle = 10 * (1 + digit[2]);
    if (level >= 2)
        in.engine.P2 = 4 + digit[3];
    if (level >= 3) {
        const int bore = 40 + digit[4];
        const double ratio = (70 + digit[5]) / 100.0;
        in.engine.alesaggio = bore;
        in.engine.V1 = std::round(3.14159 / 4 * bore * bore * ratio * bore / 1000);
    }
    return in;
}
