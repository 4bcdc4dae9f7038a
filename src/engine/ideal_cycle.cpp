#include "engine/ideal_cycle.h"

#include <cmath>

using gas::e1;
using gas::e2;
using gas::e3;

namespace {

// The real ends of the compression and of the expansions, from the ideal
// ones: T2 = T1 + (T2s − T1)/ηc, T4 and T5 = T3 − ηe (T3 − T4s, T5s).  An
// efficiency of 1 leaves the ideal end as it is; so does one of expansion
// where the cut cycle's "expansion" 3-4 compresses.
void compression(IdealCycle& c, const EngineData& d)
{
    c.T2s = std::pow(d.P2 / d.P1, e1) * d.T1;
    c.V2s = std::pow(d.P1 / d.P2, e2) * d.V1;
    c.T2 = c.T2s;
    c.V2 = c.V2s;
    c.n_c = gas::k;
    if (d.eta_c != 1) {
        c.T2 = d.T1 + (c.T2s - d.T1) / d.eta_c;
        c.V2 = c.V2s * c.T2 / c.T2s;  // the state equation at P2
        c.n_c = std::log(d.P2 / d.P1) / std::log(d.V1 / c.V2);
    }
    c.T2c = c.T2 - 273.0f;
    c.L12 = (c.T2 - d.T1) * d.Cv;
}

// The ends of the adiabatic from state 3: its pressure at V1 and its volume
// at P1.
double adiabatic_P4(const EngineData& d, const IdealCycle& c)
{
    return std::pow(c.V3 / d.V1, gas::k) * c.P3;
}
double adiabatic_V5(const EngineData& d, const IdealCycle& c)
{
    return std::pow(c.P3 / d.P1, 1 / gas::k) * c.V3;
}

// Whether the expansion 3-4 loses work.
bool lossy_34(const EngineData& d, const IdealCycle& c)
{
    return d.eta_e != 1 && expansion_34_expands(c, d.T3);
}

void expansions(IdealCycle& c, const EngineData& d)
{
    c.T4s = std::pow(c.V3 / d.V1, e3) * d.T3;
    c.T4 = c.T4s;
    c.P4 = adiabatic_P4(d, c);
    c.n_e = gas::k;
    if (lossy_34(d, c)) {
        c.T4 = d.T3 - d.eta_e * (d.T3 - c.T4s);
        c.P4 = c.P3 * c.V3 / d.V1 * c.T4 / d.T3;  // the state equation at V1
        c.n_e = std::log(c.P3 / c.P4) / std::log(d.V1 / c.V3);
    }
    c.T4c = c.T4 - 273.0f;
    c.T5s = std::pow(d.P1 / d.P2, e1) * d.T3;
    c.T5 = c.T5s;
    c.V5 = adiabatic_V5(d, c);
    c.n_35 = gas::k;
    if (d.eta_e != 1) {
        c.T5 = d.T3 - d.eta_e * (d.T3 - c.T5s);
        c.V5 = c.V3 * c.P3 / d.P1 * c.T5 / d.T3;  // the state equation at P1
        c.n_35 = std::log(c.P3 / d.P1) / std::log(c.V5 / c.V3);
    }
    c.T5c = c.T5 - 273.0f;
}

// The regenerator heats the compressed air with the exhaust of the
// theoretical cycle, where that is hotter: Tx = T2 + ε (T5 − T2).
void regenerator(IdealCycle& c, const EngineData& d)
{
    c.Tx = c.T2;
    c.Ty = c.T5;
    c.Q_rig = 0.0f;
    c.Q_est = c.Q23;
    if (regenerates(d, c)) {
        c.Tx = c.T2 + d.rigenerazione * (c.T5 - c.T2);
        c.Ty = c.T5 - d.rigenerazione * (c.T5 - c.T2);
        c.Q_rig = (c.Tx - c.T2) * d.Cp;
        c.Q_est = (d.T3 - c.Tx) * d.Cp;
    }
    c.rend_rig = c.Lteor / c.Q_est;
}

// The entropy that the compression and the expansions generate, from the
// ideal end to the real one along the isobar or the isochore that joins
// them, and the work each loses, T1 times it; the back-work ratios, the
// specific net works (J per g are kJ per kg) and the efficiencies beside
// Carnot's.
void second_law(IdealCycle& c, const EngineData& d)
{
    c.Sgen12 = d.Cp * std::log(c.T2 / c.T2s);
    c.Sgen34 = d.Cv * std::log(c.T4 / c.T4s);
    c.Sgen35 = d.Cp * std::log(c.T5 / c.T5s);
    c.Lirr12 = d.T1 * c.Sgen12;
    c.Lirr34 = d.T1 * c.Sgen34;
    c.Lirr35 = d.T1 * c.Sgen35;
    c.rcomp_tag = c.L12 / c.L34;
    c.rcomp_teor = c.L12 / c.L35;
    c.l_tag = c.Ltag / d.Maria;
    c.l_teor = c.Lteor / d.Maria;
    c.rend_carnot = 1 - d.T1 / d.T3;
    c.rend_II_tag = c.rendimento / c.rend_carnot;
    c.rend_II_teor = c.rend_teor / c.rend_carnot;
    c.rend_II_rig = c.rend_rig / c.rend_carnot;
}

}  // namespace

bool expansion_34_expands(const IdealCycle& c, double T3)
{
    return c.T4s < T3;
}

double compression_exponent(const EngineData& d, const IdealCycle& c)
{
    return d.eta_c == 1 ? gas::k : static_cast<double>(c.n_c);
}

double expansion_exponent(const EngineData& d, const IdealCycle& c)
{
    return lossy_34(d, c) ? static_cast<double>(c.n_e) : gas::k;
}

bool regenerator_gives(const IdealCycle& c)
{
    return c.T5 > c.T2;
}

bool regenerates(const Engine& e, const IdealCycle& c)
{
    return e.rigenerazione != 0 && regenerator_gives(c);
}

void ideal_cycle(IdealCycle& c, const EngineData& d)
{
    compression(c, d);
    c.V3 = c.V2 * d.T3 / c.T2;
    c.Q23 = (d.T3 - c.T2) * d.Cp;
    c.P3 = d.P2;
    expansions(c, d);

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

    // What the losses cost: the extra work of a hotter compression and the
    // heating's work lost by starting hotter; the expansion 3-5's lost work
    // and the return's extra work; the expansion 3-4's lost work.
    c.Lc = (c.T2 - c.T2s) * (d.Cv + d.R);
    c.Le = (c.T5 - c.T5s) * (d.Cv + d.R);
    c.Le4 = (c.T4 - c.T4s) * d.Cv;
    regenerator(c, d);
    second_law(c, d);
}

void print_ideal_cycle(const IdealCycle& c, Printed& out)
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

void print_real_cycle(const IdealCycle& c, const EngineData& d, Printed& out)
{
    out << " T2s = " << c.T2s << " K T4s = " << c.T4s << " K T5s = " << c.T5s << " K" << '\n';
    out << " n_c = " << c.n_c << " n_e = " << c.n_e << " n_35 = " << c.n_35 << '\n';
    out << " Lc = " << c.Lc << " joule Le = " << c.Le << " joule Le4 = " << c.Le4 << " joule" << '\n';
    if (d.eta_e != 1 && !expansion_34_expands(c, d.T3))
        out << " 3-4 non espande (V3 >= V1): eta_e non vale per 3-4, T4 = T4s" << '\n';
    if (d.rigenerazione == 0)
        return;
    if (!regenerator_gives(c))
        out << " il rigeneratore non da' calore: lo scarico T5 non e' piu' caldo dell'aria compressa T2" << '\n';
    out << " Tx = " << c.Tx << " K Ty = " << c.Ty << " K Q_rig = " << c.Q_rig << " joule Q_est = " << c.Q_est
        << " joule rend_rig = " << c.rend_rig << '\n';
}

void ideal_cycle_block(IdealCycle& c, const EngineData& d, Printed& out)
{
    ideal_cycle(c, d);
    print_ideal_cycle(c, out);
}

std::array<CycleState, 5> cycle_states(const EngineData& d, const IdealCycle& c, Quantity T1c, Quantity T3c)
{
    return {{{d.P1, d.V1, d.T1, T1c},
             {d.P2, c.V2, c.T2, c.T2c},
             {c.P3, c.V3, d.T3, T3c},
             {c.P4, d.V1, c.T4, c.T4c},
             {d.P1, c.V5, c.T5, c.T5c}}};
}

std::vector<NamedState> real_states(const EngineData& d, const IdealCycle& c)
{
    const Quantity P4s = adiabatic_P4(d, c), V5s = adiabatic_V5(d, c);
    std::vector<NamedState> states = {{"2s", {d.P2, c.V2s, c.T2s, c.T2s - 273.0f}},
                                      {"4s", {P4s, d.V1, c.T4s, c.T4s - 273.0f}},
                                      {"5s", {d.P1, V5s, c.T5s, c.T5s - 273.0f}}};
    if (regenerates(d, c)) {
        const Quantity Vx = c.V2 * c.Tx / c.T2, Vy = c.V5 * c.Ty / c.T5;  // along the isobars
        states.push_back({"x", {d.P2, Vx, c.Tx, c.Tx - 273.0f}});
        states.push_back({"y", {d.P1, Vy, c.Ty, c.Ty - 273.0f}});
    }
    return states;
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
