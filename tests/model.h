// The three blocks of the engine model computed for one pair of inputs, with
// helpers to read the printed report.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/crank_sweep.h"
#include "engine/engine_data.h"
#include "engine/ideal_cycle.h"

struct Model {
    EngineData data;
    IdealCycle cycle;
    CrankSweep sweep;
    std::string engine_text, cycle_text, sweep_text;

    Model(Quantity T1c, Quantity T3c)
    {
        Printed a, b, c;
        engine_data_block(data, T1c, T3c, a);
        ideal_cycle_block(cycle, data, b);
        crank_sweep_block(sweep, data, cycle, c);
        engine_text = a.str();
        cycle_text = b.str();
        sweep_text = c.str();
    }
};

// A quantity as the report writes it.
inline std::string printed(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// What the platform writes for the not-a-number of 0 / 0 and of its negation.
inline std::string nan_of_zero_over_zero()
{
    volatile double zero = 0.0;
    return printed(zero / zero);
}
inline std::string nan_negated()
{
    volatile double zero = 0.0;
    return printed(-(zero / zero));
}

// The values of one sweep row, as printed.
struct Row {
    std::string px, angolo, P, Ft, Fa, La;
};

inline std::vector<Row> rows_of(const std::string& sweep_text)
{
    std::vector<Row> rows;
    std::istringstream in(sweep_text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("px= ", 0) != 0)
            continue;
        std::istringstream fields(line);
        Row row;
        std::string label;
        fields >> label >> row.px >> label >> row.angolo >> label >> row.P >> label >> row.Ft >> label >> row.Fa >>
            label >> row.La;
        rows.push_back(row);
    }
    return rows;
}
