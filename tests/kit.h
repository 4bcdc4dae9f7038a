// One kit of sample inputs for every test that samples or randomises its
// cases, made from the table of inputs, so that a new input is tested by
// each of them without a change to any test: for every input, the usual
// inputs with that one at its usual value, at both bounds (just inside an
// open one; the ends of its samples where it has no bound) and at values
// between; the inputs of the real cycle together; and random combinations
// of all the inputs, each within its samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "documents/comparison.h"
#include "documents/inputs.h"
#include "documents/number_text.h"
#include "engine/crank_sweep.h"

namespace kit {

struct Sample {
    Inputs inputs;
    int angle;         // a crank step, for the tests that show one
    std::string said;  // for a message: its inputs, and why it is in the kit
};

// The inputs as brayton-plot's arguments, to draw them again: each engine
// option, then the temperatures.
inline std::string arguments_of(const Inputs& inputs)
{
    std::string options, temperatures;
    for (int n = 0; n < input_count; ++n) {
        const std::string value = shortest_text(input_value(inputs, n));
        if (input_table[n].metavar)
            options += "--" + std::string(input_table[n].name) + " " + value + " ";
        else
            temperatures += " " + value;
    }
    return options + "--" + temperatures;
}

// A crank step for the `n`-th sample: they go round the turn, the dead
// centres among them.
inline int angle_of(std::size_t n)
{
    return static_cast<int>(10 * (1 + (n * 7 + 17) % crank_steps));
}

inline Sample sample(const Inputs& inputs, std::size_t n, const std::string& why)
{
    return {inputs, angle_of(n), arguments_of(inputs) + " (" + why + ")"};
}

// The ends of input `n` that a sample takes: its bounds, just inside an
// open one by a millionth of its samples' range; where it has none (a
// temperature) or none that is finite, the ends of its samples.
inline double low_end(const InputInfo& input)
{
    if (!input.metavar)
        return input.samples.low;
    const double step = 1e-6 * (input.samples.high - input.samples.low);
    return input.low.closed ? input.low.value : input.low.value + step;
}
inline double high_end(const InputInfo& input)
{
    if (!input.metavar || input.high.value >= unbounded)
        return input.samples.high;
    const double step = 1e-6 * (input.samples.high - input.samples.low);
    return input.high.closed ? input.high.value : input.high.value - step;
}

// Each input alone: at its usual value, at its ends and between them.
inline std::vector<Sample> each_input()
{
    std::vector<Sample> samples = {sample(Inputs{}, 0, "i valori usuali")};
    for (int n = 0; n < input_count; ++n) {
        const InputInfo& input = input_table[n];
        const double low = low_end(input), high = high_end(input);
        std::vector<double> values = {low, input.samples.low, (input.samples.low + input.samples.high) / 2,
                                      input.samples.high, high};
        values.erase(std::unique(values.begin(), values.end()), values.end());
        for (const double value : values) {
            Inputs in;
            input.of(in) = value;
            samples.push_back(sample(in, samples.size(), std::string(input.name) + " da solo"));
        }
    }
    return samples;
}

// The inputs of the real cycle together: at their lower ends, within their
// samples, at their upper ends.
inline std::vector<Sample> real_cycle()
{
    std::vector<Sample> samples;
    for (const double where : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        Inputs in;
        for (int n = 0; n < input_count; ++n) {
            const InputInfo& input = input_table[n];
            if (!input.real)
                continue;
            const double low = where == 0 ? low_end(input) : input.samples.low;
            const double high = where == 1 ? high_end(input) : input.samples.high;
            input.of(in) = where == 0 ? low : where == 1 ? high : low + where * (high - low);
        }
        samples.push_back(sample(in, samples.size(), "il ciclo reale"));
    }
    return samples;
}

// `count` combinations of every input, each drawn within its samples from
// `seed`; in every other one the inputs of the real cycle keep their usual
// values (an ideal cycle).
inline std::vector<Sample> random(int count, unsigned seed)
{
    std::mt19937 generator(seed);
    std::vector<Sample> samples;
    for (int k = 0; k < count; ++k) {
        Inputs in;
        for (int n = 0; n < input_count; ++n) {
            const InputInfo& input = input_table[n];
            std::uniform_real_distribution<double> within(input.samples.low, input.samples.high);
            const double value = within(generator);
            if (!input.real || k % 2 == 1)
                input.of(in) = value;
        }
        samples.push_back(sample(in, static_cast<std::size_t>(k), "a caso"));
    }
    return samples;
}

// The odd real cycles a teacher meets: the textbook's, without and with a
// regenerator, each loss alone, a regenerator alone, one with nothing to
// give, the lowest efficiencies, a cut cycle whose 3-4 compresses, one
// that crosses itself.
inline std::vector<Sample> odd_real()
{
    struct Odd {
        double T1c, T3c, P2, eta_c, eta_e, epsilon;
    };
    const Odd odd[] = {{27, 1027, 8, 0.8, 0.85, 0}, {27, 1027, 8, 0.8, 0.85, 0.8}, {20, 650, 8, 0.8, 1, 0},
                       {20, 650, 8, 1, 0.8, 0},     {20, 1200, 8, 1, 1, 0.7},      {20, 650, 25, 0.85, 0.9, 0.7},
                       {20, 900, 8, 0.5, 0.5, 1},   {20, 650, 3, 0.85, 0.9, 0.7},  {-8.2, 1917, 8, 0.75, 0.95, 0.5}};
    std::vector<Sample> samples;
    for (const Odd& o : odd) {
        Inputs in{o.T1c, o.T3c, Engine{}};
        in.engine.P2 = o.P2;
        in.engine.eta_c = o.eta_c;
        in.engine.eta_e = o.eta_e;
        in.engine.rigenerazione = o.epsilon;
        samples.push_back(sample(in, samples.size(), "un ciclo reale insolito"));
    }
    return samples;
}

// The whole kit: each input alone, the real cycle, and `count` random ones.
inline std::vector<Sample> all(int count = 40, unsigned seed = 2028)
{
    std::vector<Sample> samples = each_input();
    for (const auto& more : {real_cycle(), random(count, seed)})
        samples.insert(samples.end(), more.begin(), more.end());
    return samples;
}

}  // namespace kit
