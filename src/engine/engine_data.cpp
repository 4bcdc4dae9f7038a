#include "engine/engine_data.h"

void engine_data(EngineData& d, Quantity T1c, Quantity T3c)
{
    d.corsa = d.V1 / d.Sup_cil * 10.0f;
    d.r = d.corsa / 2.0f;
    d.b = d.corsa * 2.5f;
    d.T1 = T1c + 273.0f;
    d.T3 = T3c + 273.0f;

    // 352.17 / T is the density of air at 1 atm in g per litre; V1 / 1000
    // turns cm³ into litres.  Specific heats 0.25 and 0.1814 cal/(g K),
    // 4.186 J/cal; specific gas constant 0.287 J/(g K).
    d.Maria = 352.17 / d.T1 * d.V1 / 1000.0;
    d.Cp = d.Maria * 0.25 * 4.186;
    d.Cv = d.Maria * 0.1814 * 4.186;
    d.R = d.Maria * 0.287;
}

void print_engine_data(const EngineData& d, Quantity T1c, Quantity T3c, Printed& out)
{
    out << " T1c = " << T1c << " P2 = " << d.P2 << " atm "
        << " T3c = " << T3c << '\n';
    out << " corsa = " << d.corsa << " mm" << '\n';
    out << " massa dell'aria = " << d.Maria << " grammi "
        << " Cp = " << d.Cp << " joule "
        << " Cv = " << d.Cv << " joule " << '\n';
    out << " R = " << d.R << " joule " << '\n';
}

void engine_data_block(EngineData& d, Quantity T1c, Quantity T3c, Printed& out)
{
    engine_data(d, T1c, T3c);
    print_engine_data(d, T1c, T3c, out);
}
