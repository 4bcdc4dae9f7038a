#include "engine/crank_sweep.h"

#include <cmath>

namespace {

enum class Stroke { compression, expansion };

// One step of the crank.  On compression the gas follows the adiabatic from
// ambient conditions until the volume reaches V2, then the pressure is held
// at P2; on expansion it is held at P3 until the volume passes V3, then
// follows the adiabatic from state 3.
void step(CrankSweep& s, Stroke stroke, const EngineData& d, const IdealCycle& c, std::ostream& out,
          const StepObserver& after_step)
{
    const bool compression = stroke == Stroke::compression;

    s.alfa = s.i * 3.14159 / 18;
    s.alfag = s.i / 36.0 * 360;
    s.sinalfa = std::sin(s.alfa);
    s.ph = d.r - std::cos(s.alfa) * d.r;
    // Slider-crank: the rod's correction to the crank's share of the travel.
    s.psucc = s.ph - (d.b - std::sqrt(d.b * d.b - d.r * d.r * s.sinalfa * s.sinalfa));
    s.V = (d.corsa - s.psucc) * d.Sup_cil / 10.0f;
    s.deltap = s.psucc - s.pprec;
    s.pprec = s.psucc;

    if (compression)
        s.P = std::pow(d.V1 / s.V, 1.4) - 1;
    else
        s.P = std::pow(c.V3 / s.V, 1.4) * c.P3 - 1;
    // A gauge pressure in atm is kgf/cm²; 9.81 turns kgf into N.  An
    // unordered comparison (a not-a-number) counts as not greater.
    const Quantity& limit = compression ? c.V2 : c.V3;
    const Quantity& held = compression ? d.P2 : c.P3;
    if (s.V > limit) {
        s.Ft = s.P * d.Sup_cil * 9.81;
    } else {
        s.Ft = (held - 1) * d.Sup_cil * 9.81;
        s.P = held - 1;
    }

    s.tgbeta = (d.r * s.sinalfa) / std::sqrt(d.b * d.b - d.r * d.r * s.sinalfa * s.sinalfa);
    // On expansion the rod leans the other way and the piston moves back, so
    // the thrust and the travel change sign and the friction work still grows.
    if (compression)
        s.Fn = s.Ft * s.tgbeta;
    else
        s.Fn = (-s.Ft) * s.tgbeta;
    s.Fattr = s.Fn * s.coeff_attr;
    if (compression)
        s.Lattr = s.Fattr * s.deltap / 1000.0f + s.Lattr;  // N mm / 1000 = J
    else
        s.Lattr = s.Lattr - s.Fattr * s.deltap / 1000.0f;

    out << "px= " << s.psucc << " angolo= " << s.alfag << " P= " << s.P << " Ft= " << s.Ft << " Fa= " << s.Fattr
        << " La= " << s.Lattr << '\n';
    if (after_step)
        after_step(s);
}

}  // namespace

void crank_sweep_block(CrankSweep& s, const EngineData& d, const IdealCycle& c, std::ostream& out,
                       const StepObserver& after_step)
{
    s.pprec = 0;
    s.Lattr = 0;
    s.coeff_attr = d.engine.coeff_attr;  // 0.1 in the usual engine
    out << " coeff_attr = " << s.coeff_attr << '\n' << '\n';
    s.Fseg = d.engine.Fseg;  // 10 N in the usual engine

    for (s.i = 1; s.i <= 18; ++s.i)
        step(s, Stroke::compression, d, c, out, after_step);
    for (s.i = 19; s.i <= 36; ++s.i)
        step(s, Stroke::expansion, d, c, out, after_step);

    s.Lseg = (s.Fseg * d.corsa + s.Fseg * d.corsa) / 1000.0f;  // two strokes, J
    s.Lp = s.Lattr + s.Lseg;
    out << '\n' << " Lseg= " << s.Lseg << " Lp = " << s.Lp << '\n' << '\n';
}
