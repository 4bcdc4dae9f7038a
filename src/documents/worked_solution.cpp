#include "documents/worked_solution.h"

#include <sstream>

namespace {

// A text with the minus sign (−) for each hyphen.
std::string with_minus(const std::string& text)
{
    std::string out;
    for (const char ch : text)
        out += ch == '-' ? std::string("−") : std::string(1, ch);
    return out;
}

// A number as the report writes it, with the minus sign for the hyphen
// (its exponent's too).
std::string v(double value)
{
    std::ostringstream out;
    out << value;
    return with_minus(out.str());
}

// The same, in parentheses where it is negative, so that a formula reads.
std::string vp(double value)
{
    const std::string text = v(value);
    return text.rfind("−", 0) == 0 ? "(" + text + ")" : text;
}

// A float with the digits that tell it from its neighbours, with the minus
// sign: an angle whose sine a calculator must give as the engine found it.
std::string exact(Quantity value)
{
    std::ostringstream out;
    out.precision(9);
    out << static_cast<double>(value);
    return with_minus(out.str());
}

class Steps {
public:
    void title(const std::string& text) { out_ += text + "\n"; }
    void heading(const std::string& text) { out_ += "\n" + text + "\n"; }
    void data(const std::string& text) { out_ += "  " + text + "\n"; }
    // A line of prose: what the steps around it mean.
    void note(const std::string& text) { out_ += "  " + text + "\n"; }
    void step(const std::string& name, const std::string& formula, const std::string& numbers,
              const std::string& result, const std::string& unit = "", const std::string& said = "")
    {
        out_ += "  " + name + " = " + formula + " = " + numbers + " = " + result + (unit.empty() ? "" : " " + unit) +
                (said.empty() ? "" : " (" + said + ")") + "\n";
    }
    void step(const std::string& name, const std::string& formula, const std::string& numbers, double result,
              const std::string& unit = "", const std::string& said = "")
    {
        step(name, formula, numbers, v(result), unit, said);
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

}  // namespace

std::string worked_solution(const PlotData& p, int angle)
{
    const EngineData& d = p.data;
    const IdealCycle& c = p.cycle;
    const CrankSweep& s = p.sweep;
    Steps out;
    out.title("Soluzione passo per passo del ciclo Brayton ideale, T1c = " + v(p.T1c) + " °C e T3c = " + v(p.T3c) +
              " °C");

    out.heading("I due cicli e il modello");
    out.note(
        "Il ciclo tagliato 1-2-3-4-1: compressione adiabatica 1-2, riscaldamento a pressione costante 2-3, "
        "espansione adiabatica 3-4 fino al volume V1 di partenza, ritorno 4-1 a volume costante. Il ciclo "
        "teorico 1-2-3-5-1: la stessa compressione e lo stesso riscaldamento, poi l'espansione adiabatica 3-5 "
        "fino alla pressione P1 di partenza e il ritorno 5-1 a pressione costante; la sua espansione è più "
        "lunga, e il suo lavoro più grande.");
    out.note(
        "Le adiabatiche seguono p·V^k costante con k = 1.4, l'esponente del modello, mentre i calori specifici "
        "della carica danno cp/cv 0.25/0.1814, cioè 1.378. I lavori delle adiabatiche si calcolano come Cv·ΔT, "
        "con Cv la capacità termica della carica a volume costante; come R·ΔT/(k − 1), con R la costante dei "
        "gas della carica, verrebbero il 5.5 % più piccoli. Per la stessa ragione Cv + R non è proprio Cp, e "
        "rend_teor resta un poco sotto 1 − (P1/P2)^((k−1)/k).");

    out.heading("Dati");
    out.data("alesaggio = " + v(d.alesaggio) + " mm (il diametro del cilindro)");
    out.data("V1 = " + v(d.V1) + " cm³ (la cilindrata)");
    out.data("P1 = " + v(d.P1) + " atm (l'aspirazione, alla pressione ambiente)");
    out.data("P2 = " + v(d.P2) + " atm (la fine della compressione)");
    out.data("T1c = " + v(p.T1c) + " °C (la temperatura ambiente)");
    out.data("T3c = " + v(p.T3c) + " °C (la temperatura massima)");
    out.data("k = 1.4 (l'esponente delle adiabatiche, p·V^k costante)");
    out.data("cp = 0.25 cal/(g·K) (il calore specifico a pressione costante)");
    out.data("cv = 0.1814 cal/(g·K) (il calore specifico a volume costante; cp/cv vale 1.378, non k)");
    out.data("1 cal = 4.186 J");
    out.data("Ra = 0.287 J/(g·K) (la costante specifica dei gas dell'aria)");
    out.data("densità dell'aria a 1 atm: 352.17/T g/L, con T in K");
    out.data("T = t + 273 (da °C a K)");
    out.data("π = 3.14159");
    out.data("r = corsa/2 (il raggio di manovella) e b = 2.5 · corsa (la lunghezza della biella)");
    out.data("l'angolo di manovella alfa si misura dal punto morto inferiore");
    out.data("P è la pressione relativa, sopra quella ambiente, in atm");
    out.data(
        "1 atm si prende come 1 kgf/cm², e 1 kgf come 9.81 N: la forza del gas è P · Sup_cil · 9.81 N, con "
        "Sup_cil la superficie del pistone in cm²");
    out.data("coeff_attr = " + v(s.coeff_attr) + " (l'attrito tra pistone e parete)");
    out.data("Fseg = " + v(s.Fseg) + " N (l'attrito dei segmenti)");

    out.heading("1. Il motore e la carica d'aria");
    out.step("Sup_cil", "(alesaggio/20) · (alesaggio/20) · π",
             "(" + vp(d.alesaggio) + "/20) · (" + vp(d.alesaggio) + "/20) · 3.14159", d.Sup_cil, "cm²",
             "la superficie del pistone; alesaggio/20 è il raggio in cm, dall'alesaggio in mm");
    out.step("corsa", "V1 / Sup_cil · 10", vp(d.V1) + " / " + vp(d.Sup_cil) + " · 10", d.corsa, "mm",
             "la corsa del pistone; cm³ diviso cm² dà cm, e · 10 la dà in mm");
    out.step("r", "corsa / 2", vp(d.corsa) + " / 2", d.r, "mm", "il raggio di manovella");
    out.step("b", "corsa · 2.5", vp(d.corsa) + " · 2.5", d.b, "mm", "la lunghezza della biella");
    out.step("T1", "T1c + 273", vp(p.T1c) + " + 273", d.T1, "K");
    out.step("T3", "T3c + 273", vp(p.T3c) + " + 273", d.T3, "K");
    out.step("Maria", "352.17 / T1 · V1 / 1000", "352.17 / " + vp(d.T1) + " · " + vp(d.V1) + " / 1000", d.Maria, "g",
             "la massa dell'aria nel cilindro; V1 / 1000 è il volume in litri");
    out.step("Cp", "Maria · cp · 4.186", vp(d.Maria) + " · 0.25 · 4.186", d.Cp, "J/K",
             "la capacità termica della carica a pressione costante; 4.186 J per caloria");
    out.step("Cv", "Maria · cv · 4.186", vp(d.Maria) + " · 0.1814 · 4.186", d.Cv, "J/K",
             "la capacità termica della carica a volume costante");
    out.step("R", "Maria · Ra", vp(d.Maria) + " · 0.287", d.R, "J/K", "la costante dei gas della carica");

    out.heading("2. Gli stati e i lavori del ciclo");
    out.step("T2", "T1 · (P2/P1)^((k−1)/k)", vp(d.T1) + " · (" + vp(d.P2) + "/" + vp(d.P1) + ")^0.285714", c.T2, "K",
             "la fine della compressione adiabatica 1-2");
    out.step("T2c", "T2 − 273", vp(c.T2) + " − 273", c.T2c, "°C");
    out.step("L12", "(T2 − T1) · Cv", "(" + vp(c.T2) + " − " + vp(d.T1) + ") · " + vp(d.Cv), c.L12, "J",
             "il lavoro fatto sul gas nella compressione");
    out.step("V2", "V1 · (P1/P2)^(1/k)", vp(d.V1) + " · (" + vp(d.P1) + "/" + vp(d.P2) + ")^0.714286", c.V2, "cm³");
    out.step("V3", "V2 · T3 / T2", vp(c.V2) + " · " + vp(d.T3) + " / " + vp(c.T2), c.V3, "cm³",
             "la fine del riscaldamento a pressione costante 2-3");
    if (c.V3 > d.V1)
        out.note(
            "Attenzione: V3 > V1, il riscaldamento finisce oltre il volume V1. L'«espansione» 3-4 del ciclo "
            "tagliato, fino a V1, è in realtà una compressione: T4 viene più alta di T3 e L34 negativo.");
    out.step("Q23", "(T3 − T2) · Cp", "(" + vp(d.T3) + " − " + vp(c.T2) + ") · " + vp(d.Cp), c.Q23, "J",
             "il calore fornito");
    const bool backwards = d.T3 < c.T2, undefined = heat_is_rounding(c.T2, d.T3);
    if (undefined)
        out.note(
            "Attenzione: T3 e T2 coincidono entro l'arrotondamento dei numeri: Q23 è zero ma per "
            "l'arrotondamento, e i rendimenti, che lo hanno per divisore, sono indefiniti.");
    else if (backwards)
        out.note(
            "Attenzione: T3 < T2, il «riscaldamento» 2-3 abbassa la temperatura. Il ciclo è percorso al "
            "contrario: il calore e i lavori netti vengono negativi, e i rendimenti, loro quozienti, non hanno il "
            "significato di un rendimento.");
    out.data("P3 = P2 = " + v(c.P3) + " atm (la pressione del riscaldamento)");
    out.step("T4", "T3 · (V3/V1)^(k−1)", vp(d.T3) + " · (" + vp(c.V3) + "/" + vp(d.V1) + ")^0.4", c.T4, "K");
    out.step("T4c", "T4 − 273", vp(c.T4) + " − 273", c.T4c, "°C");
    out.step("T5", "T3 · (P1/P2)^((k−1)/k)", vp(d.T3) + " · (" + vp(d.P1) + "/" + vp(d.P2) + ")^0.285714", c.T5, "K");
    out.step("T5c", "T5 − 273", vp(c.T5) + " − 273", c.T5c, "°C");
    out.step("L23", "(T3 − T2) · R", "(" + vp(d.T3) + " − " + vp(c.T2) + ") · " + vp(d.R), c.L23, "J",
             "il lavoro del gas che si dilata a pressione costante: p·ΔV, cioè R·ΔT");
    out.step("L34", "(T3 − T4) · Cv", "(" + vp(d.T3) + " − " + vp(c.T4) + ") · " + vp(d.Cv), c.L34, "J");
    out.step("L35", "(T3 − T5) · Cv", "(" + vp(d.T3) + " − " + vp(c.T5) + ") · " + vp(d.Cv), c.L35, "J");
    out.step("L51", "(T5 − T1) · R", "(" + vp(c.T5) + " − " + vp(d.T1) + ") · " + vp(d.R), c.L51, "J");
    out.step("Ltag", "L23 + L34 − L12", vp(c.L23) + " + " + vp(c.L34) + " − " + vp(c.L12), c.Ltag, "J",
             "il lavoro netto del ciclo tagliato");
    out.step("Lteor", "L23 + L35 − L12 − L51", vp(c.L23) + " + " + vp(c.L35) + " − " + vp(c.L12) + " − " + vp(c.L51),
             c.Lteor, "J", "il lavoro netto del ciclo teorico");

    out.heading("3. I rendimenti");
    if (undefined || backwards)
        out.note(undefined ? "Qui sono indefiniti: Q23 è zero ma per l'arrotondamento."
                           : "Qui non sono rendimenti: il ciclo è percorso al contrario (T3 < T2).");
    out.step("rendimento", "Ltag / Q23", vp(c.Ltag) + " / " + vp(c.Q23), c.rendimento);
    out.step("rend_teor", "Lteor / Q23", vp(c.Lteor) + " / " + vp(c.Q23), c.rend_teor);

    const CrankStep& r = crank_step_at(s, angle);
    const int i = r.i;
    const bool compression = i <= 18;
    out.heading("4. Un passo di manovella: " + std::to_string(i * 10) + "° dal punto morto inferiore (passo " +
                std::to_string(i) + " di 36, " + (compression ? "compressione" : "espansione") + ")");
    const std::string n = std::to_string(i);
    // At the dead centres the angle is written with every digit it has, so
    // that its sine, left over from the rounding of π, can be checked.
    const bool dead_centre = i % 18 == 0;
    const std::string alfa = dead_centre ? exact(r.alfa) : vp(r.alfa);
    out.step("alfa", "i · π / 18", n + " · 3.14159 / 18", alfa, "rad",
             "l'angolo dal punto morto inferiore; i è il numero del passo, da 1 a 36");
    out.step("alfag", "i / 36 · 360", n + " / 36 · 360", r.alfag, "°");
    out.step("sinalfa", "sin(alfa)", "sin(" + alfa + ")", r.sinalfa, "", "il seno dell'angolo");
    if (dead_centre)
        out.note(std::string("A ") + (i == 18 ? "180°" : "360°") +
                 " la biella è diritta: sinalfa, tgbeta, Fn e Fattr sono zero ma per l'arrotondamento di π, che "
                 "lascia alfa appena sotto " +
                 (i == 18 ? "π." : "2π."));
    out.step("ph", "r − cos(alfa) · r", vp(d.r) + " − cos(" + alfa + ") · " + vp(d.r), r.ph, "mm",
             "la parte della corsa dovuta alla manovella");
    const std::string root = "√(" + vp(d.b) + " · " + vp(d.b) + " − " + vp(d.r) + " · " + vp(d.r) + " · " +
                             vp(r.sinalfa) + " · " + vp(r.sinalfa) + ")";
    out.step("psucc", "ph − (b − √(b · b − r · r · sinalfa · sinalfa))",
             vp(r.ph) + " − (" + vp(d.b) + " − " + root + ")", r.psucc, "mm",
             "la corsa del pistone dal punto morto inferiore: ph meno quanto l'inclinazione della biella la accorcia");
    out.step("V", "(corsa − psucc) · Sup_cil / 10",
             "(" + vp(d.corsa) + " − " + vp(r.psucc) + ") · " + vp(d.Sup_cil) + " / 10", r.V, "cm³",
             "il volume del cilindro; mm per cm², diviso 10, dà cm³");
    const double pprec = i == 1 ? 0.0 : static_cast<double>(p.sweep.steps[i - 2].psucc);
    out.data("pprec = " + v(pprec) + " mm (la corsa del pistone " +
             (i == 1 ? "prima del primo passo" : "al passo precedente") + ")");
    out.step("deltap", "psucc − pprec", vp(r.psucc) + " − " + vp(pprec), r.deltap, "mm",
             "lo spostamento del pistone dal passo precedente");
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
    out.step("Ft", "P · Sup_cil · 9.81", vp(r.P) + " · " + vp(d.Sup_cil) + " · 9.81", r.Ft, "N",
             "la forza del gas sul pistone; atm come kgf/cm², e 9.81 N per kgf");
    out.step("tgbeta", "(r · sinalfa) / √(b · b − r · r · sinalfa · sinalfa)",
             "(" + vp(d.r) + " · " + vp(r.sinalfa) + ") / " + root, r.tgbeta, "",
             "la tangente dell'angolo β della biella con l'asse del cilindro");
    if (compression)
        out.step("Fn", "Ft · tgbeta", vp(r.Ft) + " · " + vp(r.tgbeta), r.Fn, "N", "la spinta del pistone sulla parete");
    else
        out.step("Fn", "−Ft · tgbeta", "−" + vp(r.Ft) + " · " + vp(r.tgbeta), r.Fn, "N",
                 "la spinta del pistone sulla parete; in espansione la biella pende dall'altra parte");
    out.step("Fattr", "Fn · coeff_attr", vp(r.Fn) + " · " + vp(s.coeff_attr), r.Fattr, "N",
             "la forza d'attrito sulla parete");
    const double before = i == 1 ? 0.0 : static_cast<double>(p.sweep.steps[i - 2].Lattr);
    out.data("Lattr_prec = " + v(before) + " J (" + (i == 1 ? "prima del primo passo" : "fino al passo precedente") +
             ")");
    if (compression)
        out.step("Lattr", "Fattr · deltap / 1000 + Lattr_prec",
                 vp(r.Fattr) + " · " + vp(r.deltap) + " / 1000 + " + vp(before), r.Lattr, "J",
                 "il lavoro d'attrito finora; N per mm, diviso 1000, dà J");
    else
        out.step("Lattr", "Lattr_prec − Fattr · deltap / 1000",
                 vp(before) + " − " + vp(r.Fattr) + " · " + vp(r.deltap) + " / 1000", r.Lattr, "J",
                 "il lavoro d'attrito finora; il pistone torna indietro, deltap è negativo");

    out.heading("5. Le perdite per attrito in un giro");
    out.data("Lattr = " + v(s.Lattr) + " J (l'attrito sulla parete dopo i 36 passi)");
    out.step("Lseg", "(Fseg · corsa + Fseg · corsa) / 1000",
             "(" + vp(s.Fseg) + " · " + vp(d.corsa) + " + " + vp(s.Fseg) + " · " + vp(d.corsa) + ") / 1000", s.Lseg,
             "J", "l'attrito dei segmenti nelle due corse; N per mm, diviso 1000, dà J");
    out.step("Lp", "Lattr + Lseg", vp(s.Lattr) + " + " + vp(s.Lseg), s.Lp, "J", "la perdita per attrito in un giro");
    return out.take();
}
