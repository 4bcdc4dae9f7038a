#include "engine/crank_sweep.h"

#include <cmath>

namespace {

enum class Stroke { compression, expansion };

// One step of the crank.  On compression the gas follows the adiabatic (or,
// for a real cycle, the polytropic) from ambient conditions until the
// volume reaches V2, then the pressure is held at P2; on expansion it is
// held at P3 until the volume passes V3, then follows the adiabatic (the
// polytropic) from state 3.
void step(CrankSweep& s, CrankStep& t, Stroke stroke, const EngineData& d, const IdealCycle& c)
{
    const bool compression = stroke == Stroke::compression;
    t.compression = compression;

    t.alfa = t.i * 3.14159 / 18;
    t.alfag = t.i / 36.0 * 360;
    t.sinalfa = std::sin(t.alfa);
    t.ph = d.r - std::cos(t.alfa) * d.r;
    // Slider-crank: the rod's correction to the crank's share of the travel.
    t.psucc = t.ph - (d.b - std::sqrt(d.b * d.b - d.r * d.r * t.sinalfa * t.sinalfa));
    t.V = (d.corsa - t.psucc) * d.Sup_cil / 10.0f;
    t.deltap = t.psucc - s.pprec;
    s.pprec = t.psucc;

    // The polytropics through the real ends; with an efficiency of 1, the
    // adiabatic's k itself.
    if (compression)
        t.P = std::pow(d.V1 / t.V, compression_exponent(d, c)) - 1;
    else
        t.P = std::pow(c.V3 / t.V, expansion_exponent(d, c)) * c.P3 - 1;
    // A gauge pressure in atm is kgf/cm²; 9.81 turns kgf into N.  An
    // unordered comparison (a not-a-number) counts as not greater.
    const Quantity& limit = compression ? c.V2 : c.V3;
    const Quantity& held = compression ? d.P2 : c.P3;
    if (t.V > limit) {
        t.Ft = t.P * d.Sup_cil * 9.81;
    } else {
        t.Ft = (held - 1) * d.Sup_cil * 9.81;
        t.P = held - 1;
    }

    t.tgbeta = (d.r * t.sinalfa) / std::sqrt(d.b * d.b - d.r * d.r * t.sinalfa * t.sinalfa);
    // On expansion the rod leans the other way and the piston moves back, so
    // the thrust and the travel change sign and the friction work still grows.
    if (compression)
        t.Fn = t.Ft * t.tgbeta;
    else
        t.Fn = (-t.Ft) * t.tgbeta;
    t.Fattr = t.Fn * s.coeff_attr;
    if (compression)
        s.Lattr = t.Fattr * t.deltap / 1000.0f + s.Lattr;  // N mm / 1000 = J
    else
        s.Lattr = s.Lattr - t.Fattr * t.deltap / 1000.0f;
    t.Lattr = s.Lattr;
}

}  // namespace

void crank_sweep(CrankSweep& s, const EngineData& d, const IdealCycle& c)
{
    s.pprec = 0;
    s.Lattr = 0;
    s.coeff_attr = d.coeff_attr;  // 0.1 in the usual engine
    s.Fseg = d.Fseg;              // 10 N in the usual engine

    for (int i = 1; i <= crank_steps; ++i) {
        CrankStep& t = s.steps[static_cast<std::size_t>(i - 1)];
        t.i = i;
        step(s, t, i <= crank_steps / 2 ? Stroke::compression : Stroke::expansion, d, c);
    }

    s.Lseg = (s.Fseg * d.corsa + s.Fseg * d.corsa) / 1000.0f;  // two strokes, J
    s.Lp = s.Lattr + s.Lseg;
}

void print_crank_sweep(const CrankSweep& s, Printed& out)
{
    out << " coeff_attr = " << s.coeff_attr << '\n' << '\n';
    for (const CrankStep& t : s.steps)
        out << "px= " << t.psucc << " angolo= " << t.alfag << " P= " << t.P << " Ft= " << t.Ft << " Fa= " << t.Fattr
            << " La= " << t.Lattr << '\n';
    out << '\n' << " Lseg= " << s.Lseg << " Lp = " << s.Lp << '\n' << '\n';
}

void crank_sweep_block(CrankSweep& s, const EngineData& d, const IdealCycle& c, Printed& out)
{
    crank_sweep(s, d, c);
    print_crank_sweep(s, out);
}
