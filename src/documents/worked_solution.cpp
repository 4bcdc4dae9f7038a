#include "documents/worked_solution.h"

#include <sstream>

namespace {

// A number as the report writes it.
std::string v(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

// The same, in parentheses where it is negative, so that a formula reads.
std::string vp(double value)
{
    const std::string text = v(value);
    return text[0] == '-' ? "(" + text + ")" : text;
}

class Steps {
public:
    void title(const std::string& text) { out_ += text + "\n"; }
    void heading(const std::string& text) { out_ += "\n" + text + "\n"; }
    void data(const std::string& text) { out_ += "  " + text + "\n"; }
    void step(const std::string& name, const std::string& formula, const std::string& numbers, double result,
              const std::string& unit = "")
    {
        out_ += "  " + name + " = " + formula + " = " + numbers + " = " + v(result) + (unit.empty() ? "" : " " + unit) +
                "\n";
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

}  // namespace

bool is_crank_angle(int angle)
{
    return angle >= 10 && angle <= 360 && angle % 10 == 0;
}

std::string worked_solution(const PlotData& p, int angle)
{
    const EngineData& d = p.data;
    const IdealCycle& c = p.cycle;
    const CrankSweep& s = p.sweep;
    Steps out;
    out.title("Soluzione passo per passo del ciclo Brayton ideale, T1c = " + v(p.T1c) + " °C e T3c = " + v(p.T3c) +
              " °C");

    out.heading("Dati");
    out.data("alesaggio = " + v(d.alesaggio) + " mm");
    out.data("V1 = " + v(d.V1) + " cm³ (la cilindrata)");
    out.data("P1 = " + v(d.P1) + " atm (l'aspirazione)");
    out.data("P2 = " + v(d.P2) + " atm (la fine della compressione)");
    out.data("k = 1.4 (il rapporto dei calori specifici)");
    out.data("cp = 0.25 cal/(g·K) (il calore specifico a pressione costante)");
    out.data("cv = 0.1814 cal/(g·K) (il calore specifico a volume costante)");
    out.data("1 cal = 4.186 J");
    out.data("R = 0.287 J/(g·K) (la costante dei gas dell'aria)");
    out.data("densità dell'aria a 1 atm: 352.17/T g/L");
    out.data("T = t + 273 (da °C a K)");
    out.data("π = 3.14159");
    out.data("coeff_attr = " + v(s.coeff_attr) + " (l'attrito tra pistone e parete)");
    out.data("Fseg = " + v(s.Fseg) + " N (l'attrito dei segmenti)");
    out.data("T1c = " + v(p.T1c) + " °C (la temperatura ambiente)");
    out.data("T3c = " + v(p.T3c) + " °C (la temperatura massima)");

    out.heading("1. Il motore e la carica d'aria");
    out.step("Sup_cil", "(alesaggio/20) · (alesaggio/20) · π",
             "(" + vp(d.alesaggio) + "/20) · (" + vp(d.alesaggio) + "/20) · 3.14159", d.Sup_cil, "cm²");
    out.step("corsa", "V1 / Sup_cil · 10", vp(d.V1) + " / " + vp(d.Sup_cil) + " · 10", d.corsa, "mm");
    out.step("r", "corsa / 2", vp(d.corsa) + " / 2", d.r, "mm");
    out.step("b", "corsa · 2.5", vp(d.corsa) + " · 2.5", d.b, "mm");
    out.step("T1", "T1c + 273", vp(p.T1c) + " + 273", d.T1, "K");
    out.step("T3", "T3c + 273", vp(p.T3c) + " + 273", d.T3, "K");
    out.step("Maria", "352.17 / T1 · V1 / 1000", "352.17 / " + vp(d.T1) + " · " + vp(d.V1) + " / 1000", d.Maria, "g");
    out.step("Cp", "Maria · cp · 4.186", vp(d.Maria) + " · 0.25 · 4.186", d.Cp, "J/K");
    out.step("Cv", "Maria · cv · 4.186", vp(d.Maria) + " · 0.1814 · 4.186", d.Cv, "J/K");
    out.step("R", "Maria · 0.287", vp(d.Maria) + " · 0.287", d.R, "J/K");

    out.heading("2. Gli stati e i lavori del ciclo");
    out.step("T2", "T1 · (P2/P1)^((k−1)/k)", vp(d.T1) + " · (" + vp(d.P2) + "/" + vp(d.P1) + ")^0.285714", c.T2, "K");
    out.step("T2c", "T2 − 273", vp(c.T2) + " − 273", c.T2c, "°C");
    out.step("L12", "(T2 − T1) · Cv", "(" + vp(c.T2) + " − " + vp(d.T1) + ") · " + vp(d.Cv), c.L12, "J");
    out.step("V2", "V1 · (P1/P2)^(1/k)", vp(d.V1) + " · (" + vp(d.P1) + "/" + vp(d.P2) + ")^0.714286", c.V2, "cm³");
    out.step("V3", "V2 · T3 / T2", vp(c.V2) + " · " + vp(d.T3) + " / " + vp(c.T2), c.V3, "cm³");
    out.step("Q23", "(T3 − T2) · Cp", "(" + vp(d.T3) + " − " + vp(c.T2) + ") · " + vp(d.Cp), c.Q23, "J");
    out.data("P3 = P2 = " + v(c.P3) + " atm (la pressione del riscaldamento)");
    out.step("T4", "T3 · (V3/V1)^(k−1)", vp(d.T3) + " · (" + vp(c.V3) + "/" + vp(d.V1) + ")^0.4", c.T4, "K");
    out.step("T4c", "T4 − 273", vp(c.T4) + " − 273", c.T4c, "°C");
    out.step("T5", "T3 · (P1/P2)^((k−1)/k)", vp(d.T3) + " · (" + vp(d.P1) + "/" + vp(d.P2) + ")^0.285714", c.T5, "K");
    out.step("T5c", "T5 − 273", vp(c.T5) + " − 273", c.T5c, "°C");
    out.step("L23", "(T3 − T2) · R", "(" + vp(d.T3) + " − " + vp(c.T2) + ") · " + vp(d.R), c.L23, "J");
    out.step("L34", "(T3 − T4) · Cv", "(" + vp(d.T3) + " − " + vp(c.T4) + ") · " + vp(d.Cv), c.L34, "J");
    out.step("L35", "(T3 − T5) · Cv", "(" + vp(d.T3) + " − " + vp(c.T5) + ") · " + vp(d.Cv), c.L35, "J");
    out.step("L51", "(T5 − T1) · R", "(" + vp(c.T5) + " − " + vp(d.T1) + ") · " + vp(d.R), c.L51, "J");
    out.step("Ltag", "L23 + L34 − L12", vp(c.L23) + " + " + vp(c.L34) + " − " + vp(c.L12), c.Ltag, "J");
    out.step("Lteor", "L23 + L35 − L12 − L51", vp(c.L23) + " + " + vp(c.L35) + " − " + vp(c.L12) + " − " + vp(c.L51),
             c.Lteor, "J");

    out.heading("3. I rendimenti");
    out.step("rendimento", "Ltag / Q23", vp(c.Ltag) + " / " + vp(c.Q23), c.rendimento);
    out.step("rend_teor", "Lteor / Q23", vp(c.Lteor) + " / " + vp(c.Q23), c.rend_teor);

    const int i = is_crank_angle(angle) ? angle / 10 : 12;
    const SweepRow& r = p.rows[i - 1];
    const bool compression = i <= 18;
    out.heading("4. Un passo di manovella: " + std::to_string(i * 10) + "° dal punto morto inferiore (passo " +
                std::to_string(i) + " di 36, " + (compression ? "compressione" : "espansione") + ")");
    const std::string n = std::to_string(i);
    out.step("alfa", "i · π / 18", n + " · 3.14159 / 18", r.alfa, "rad");
    out.step("alfag", "i / 36 · 360", n + " / 36 · 360", r.alfag, "°");
    out.step("sinalfa", "sin(alfa)", "sin(" + vp(r.alfa) + ")", r.sinalfa);
    out.step("ph", "r − cos(alfa) · r", vp(d.r) + " − cos(" + vp(r.alfa) + ") · " + vp(d.r), r.ph, "mm");
    const std::string root = "√(" + vp(d.b) + " · " + vp(d.b) + " − " + vp(d.r) + " · " + vp(d.r) + " · " +
                             vp(r.sinalfa) + " · " + vp(r.sinalfa) + ")";
    out.step("psucc", "ph − (b − √(b · b − r · r · sinalfa · sinalfa))",
             vp(r.ph) + " − (" + vp(d.b) + " − " + root + ")", r.psucc, "mm");
    out.step("V", "(corsa − psucc) · Sup_cil / 10",
             "(" + vp(d.corsa) + " − " + vp(r.psucc) + ") · " + vp(d.Sup_cil) + " / 10", r.V, "cm³");
    const double pprec = i == 1 ? 0.0 : static_cast<double>(p.rows[i - 2].psucc);
    out.data("pprec = " + v(pprec) + " mm (" + (i == 1 ? "prima del primo passo" : "la corsa del passo precedente") +
             ")");
    out.step("deltap", "psucc − pprec", vp(r.psucc) + " − " + vp(pprec), r.deltap, "mm");
    const double limit = compression ? c.V2 : c.V3;
    const bool adiabatic = r.V > limit;
    out.data(std::string(compression ? "in compressione" : "in espansione") + " V (" + v(r.V) + " cm³) " +
             (adiabatic ? "supera" : "non supera") + (compression ? " V2 (" : " V3 (") + v(limit) + " cm³): " +
             (adiabatic ? "la pressione segue l'adiabatica"
                        : "la pressione resta quella di P" + std::string(compression ? "2" : "3")));
    if (adiabatic && compression)
        out.step("P", "(V1/V)^1.4 − 1", "(" + vp(d.V1) + "/" + vp(r.V) + ")^1.4 − 1", r.P, "atm");
    else if (adiabatic)
        out.step("P", "(V3/V)^1.4 · P3 − 1", "(" + vp(c.V3) + "/" + vp(r.V) + ")^1.4 · " + vp(c.P3) + " − 1", r.P,
                 "atm");
    else if (compression)
        out.step("P", "P2 − 1", vp(d.P2) + " − 1", r.P, "atm");
    else
        out.step("P", "P3 − 1", vp(c.P3) + " − 1", r.P, "atm");
    out.step("Ft", "P · Sup_cil · 9.81", vp(r.P) + " · " + vp(d.Sup_cil) + " · 9.81", r.Ft, "N");
    out.step("tgbeta", "(r · sinalfa) / √(b · b − r · r · sinalfa · sinalfa)",
             "(" + vp(d.r) + " · " + vp(r.sinalfa) + ") / " + root, r.tgbeta);
    if (compression)
        out.step("Fn", "Ft · tgbeta", vp(r.Ft) + " · " + vp(r.tgbeta), r.Fn, "N");
    else
        out.step("Fn", "−Ft · tgbeta", "−" + vp(r.Ft) + " · " + vp(r.tgbeta), r.Fn, "N");
    out.step("Fattr", "Fn · coeff_attr", vp(r.Fn) + " · " + vp(s.coeff_attr), r.Fattr, "N");
    const double before = i == 1 ? 0.0 : static_cast<double>(p.rows[i - 2].Lattr);
    out.data("Lattr_prec = " + v(before) + " J (" + (i == 1 ? "prima del primo passo" : "fino al passo precedente") +
             ")");
    if (compression)
        out.step("Lattr", "Fattr · deltap / 1000 + Lattr_prec",
                 vp(r.Fattr) + " · " + vp(r.deltap) + " / 1000 + " + vp(before), r.Lattr, "J");
    else
        out.step("Lattr", "Lattr_prec − Fattr · deltap / 1000",
                 vp(before) + " − " + vp(r.Fattr) + " · " + vp(r.deltap) + " / 1000", r.Lattr, "J");

    out.heading("5. Le perdite per attrito in un giro");
    out.data("Lattr = " + v(s.Lattr) + " J (l'attrito sulla parete dopo i 36 passi)");
    out.step("Lseg", "(Fseg · corsa + Fseg · corsa) / 1000",
             "(" + vp(s.Fseg) + " · " + vp(d.corsa) + " + " + vp(s.Fseg) + " · " + vp(d.corsa) + ") / 1000", s.Lseg,
             "J");
    out.step("Lp", "Lattr + Lseg", vp(s.Lattr) + " + " + vp(s.Lseg), s.Lp, "J");
    return out.take();
}
