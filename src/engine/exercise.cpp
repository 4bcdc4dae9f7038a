#include "engine/exercise.h"

#include <cmath>

#include "engine/ideal_cycle.h"

namespace {

// The inputs that the digits of `n` give.
ExerciseInputs numbered(std::uint64_t n, int level)
{
    const std::uint64_t choices[] = {51, 101, 36, 13, 61, 61};
    int digit[6] = {};
    for (int d = 0; d < 6; ++d) {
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

}  // namespace

bool working_cycle(const ExerciseInputs& in)
{
    EngineData data(in.engine);
    IdealCycle cycle;
    engine_data(data, in.T1c, in.T3c);
    ideal_cycle(cycle, data);
    return data.T3 > cycle.T2 && cycle.V3 < data.V1;
}

ExerciseInputs exercise_inputs(std::uint32_t seed, int level)
{
    const std::uint64_t choices[] = {51, 101, 36, 13, 61, 61};
    const int digits = level >= 3 ? 6 : level == 2 ? 4 : 3;
    std::uint64_t exercises = 1;
    for (int d = 0; d < digits; ++d)
        exercises *= choices[d];
    // One step of the generator; one that is not a working cycle is skipped
    // for the next step's, and so on.
    auto next = [exercises](std::uint64_t x) { return (x * 4320934015ULL + 40503) % exercises; };
    std::uint64_t n = next(seed);
    ExerciseInputs in = numbered(n, level);
    while (!working_cycle(in)) {
        n = next(n);
        in = numbered(n, level);
    }
    return in;
}
