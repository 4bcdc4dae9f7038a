#include "engine/ideal_cycle.h"

#include <cmath>

using gas::e1;
using gas::e2;
using gas::e3;

void ideal_cycle(IdealCycle& c, const EngineData& d)
{
    c.T2 = std::pow(d.P2 / d.P1, e1) * d.T1;
    c.T2c = c.T2 - 273.0f;
    c.L12 = (c.T2 - d.T1) * d.Cv;
    c.V2 = std::pow(d.P1 / d.P2, e2) * d.V1;
    c.V3 = c.V2 * d.T3 / c.T2;
    c.Q23 = (d.T3 - c.T2) * d.Cp;
    c.P3 = d.P2;
    c.T4 = std::pow(c.V3 / d.V1, e3) * d.T3;
    c.T4c = c.T4 - 273.0f;
    c.T5 = std::pow(d.P1 / d.P2, e1) * d.T3;
    c.T5c = c.T5 - 273.0f;

    // Adiabatic works are Cv times the change of temperature, works at
    // constant pressure R times it (p dV = m R dT).
    c.L23 = (d.T3 - c.T2) * d.R;
    c.L34 = (d.T3 - c.T4) * d.Cv;
    c.L35 = (d.T3 - c.T5) * d.Cv;
    c.L51 = (c.T5 - d.T1) * d.R;

    c.Ltag = c.L23 + c.L34 - c.L12;
    c.rendimento = c.Ltag / c.Q23;
    c.Lteor = c.L23 + c.L35 - c.L12 - c.L51;
    c.rend_teor = c.Lteor / c.Q23;
}

void print_ideal_cycle(const IdealCycle& c, std::ostream& out)
{
    out << " T2c = " << c.T2c << " C " << '\n';
    out << " V2 = " << c.V2 << " V3 = " << c.V3 << " L12 = " << c.L12 << " joule " << '\n';
    out << " T4c = " << c.T4c << " T5c = " << c.T5c << '\n';
    out << " L23 = " << c.L23 << " joule"
        << " L34 = " << c.L34 << " joule"
        << " L35 = " << c.L35 << " joule"
        << " L51 = " << c.L51 << " joule" << '\n';
    out << " Q23 = " << c.Q23 << " joule " << '\n';
    out << " Ltag = " << c.Ltag << " rend = " << c.rendimento << '\n';
    out << " Lteor = " << c.Lteor << " rend_teor = " << c.rend_teor << '\n';
}

void ideal_cycle_block(IdealCycle& c, const EngineData& d, std::ostream& out)
{
    ideal_cycle(c, d);
    print_ideal_cycle(c, out);
}

std::array<CycleState, 5> cycle_states(const EngineData& d, const IdealCycle& c, Quantity T1c, Quantity T3c)
{
    const Quantity P4 = std::pow(c.V3 / d.V1, gas::k) * c.P3;
    const Quantity V5 = std::pow(c.P3 / d.P1, 1 / gas::k) * c.V3;
    return {{{d.P1, d.V1, d.T1, T1c},
             {d.P2, c.V2, c.T2, c.T2c},
             {c.P3, c.V3, d.T3, T3c},
             {P4, d.V1, c.T4, c.T4c},
             {d.P1, V5, c.T5, c.T5c}}};
}

bool heating_ends_beyond_V1(const EngineData& d, const IdealCycle& c)
{
    return c.V3 > d.V1;
}

IdealCycle ideal_cycle_of(Quantity T1c, Quantity T3c, const Engine& engine)
{
    EngineData data(engine);
    IdealCycle cycle;
    engine_data(data, T1c, T3c);
    ideal_cycle(cycle, data);
    return cycle;
}
