#include "engine/exercise.h"

#include <cmath>

#include "engine/ideal_cycle.h"

namespace {

// The choices of each digit: T1c, T3c, the angle, P2, the bore and the
// stroke's ratio (level 3), or the efficiencies and the regenerator (level 4).
constexpr std::uint64_t choices[] = {51, 101, 36, 13, 61, 61};
constexpr std::uint64_t real_choices[] = {21, 21, 82};

// The inputs that the digits of `n` give.
ExerciseInputs numbered(std::uint64_t n, int level)
{
    int digit[6] = {};
    for (int d = 0; d < (level == 4 ? 4 : 6); ++d) {
        digit[d] = static_cast<int>(n % choices[d]);
        n /= choices[d];
    }
    ExerciseInputs in;
    in.T1c = -10 + digit[0];
    in.T3c = 500 + 10 * digit[1];
    in.angle = 10 * (1 + digit[2]);
    if (level >= 2)
        in.engine.P2 = 4 + digit[3];
    if (level == 3) {
        const int bore = 40 + digit[4];
        const double ratio = (70 + digit[5]) / 100.0;
        in.engine.alesaggio = bore;
        in.engine.V1 = std::round(3.14159 / 4 * bore * bore * ratio * bore / 1000);
    }
    if (level == 4) {
        int real[3] = {};
        for (int d = 0; d < 3; ++d) {
            real[d] = static_cast<int>(n % real_choices[d]);
            n /= real_choices[d];
        }
        in.engine.eta_c = (75 + real[0]) / 100.0;
        in.engine.eta_e = (75 + real[1]) / 100.0;
        in.engine.rigenerazione = real[2] < 41 ? 0.0 : (50 + real[2] - 41) / 100.0;
    }
    return in;
}

// The number of exercises of a level.
std::uint64_t exercises_of(int level)
{
    const int digits = level == 3 ? 6 : level >= 2 ? 4 : 3;
    std::uint64_t count = 1;
    for (int d = 0; d < digits; ++d)
        count *= choices[d];
    if (level == 4)
        for (const std::uint64_t c : real_choices)
            count *= c;
    return count;
}

}  // namespace

bool working_cycle(const ExerciseInputs& in, int level)
{
    EngineData data(in.engine);
    IdealCycle cycle;
    engine_data(data, in.T1c, in.T3c);
    ideal_cycle(cycle, data);
    if (!(data.T3 > cycle.T2 && cycle.V3 < data.V1))
        return false;
    if (level != 4)
        return true;
    // A real cycle's net works clearly positive, and a regenerator only
    // where it has heat to give.
    return cycle.Ltag > 0.05 * cycle.Q23 && cycle.Lteor > 0.05 * cycle.Q23 &&
           (in.engine.rigenerazione == 0 || regenerator_gives(cycle));
}

ExerciseInputs exercise_inputs(std::uint32_t seed, int level)
{
    const std::uint64_t exercises = exercises_of(level);
    // One step of the generator; one that is not a working cycle is skipped
    // for the next step's, and so on.
    auto next = [exercises](std::uint64_t x) { return (x * 4320934015ULL + 40503) % exercises; };
    std::uint64_t n = next(seed);
    ExerciseInputs in = numbered(n, level);
    while (!working_cycle(in, level)) {
        n = next(n);
        in = numbered(n, level);
    }
    return in;
}
