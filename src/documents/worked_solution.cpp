#include "documents/worked_solution.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "documents/inputs.h"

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
    char text[32];  // "-1.23457e-308" at most: the stream's default, six significant digits
    std::snprintf(text, sizeof text, "%g", value);
    return with_minus(text);
}

// The same, in parentheses where it is negative, so that a formula reads.
std::string vp(double value)
{
    const std::string text = v(value);
    return text.rfind("−", 0) == 0 ? "(" + text + ")" : text;
}

// An angle with as many digits as a calculator needs to give its sine as
// the engine found it (at the dead centres, where the sine is what the
// rounding of π leaves, up to 13), with the minus sign.
std::string exact(double value)
{
    char text[32], sine[32], wanted[32];
    std::snprintf(wanted, sizeof wanted, "%g", static_cast<double>(static_cast<float>(std::sin(value))));
    for (int digits = 9; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        std::snprintf(sine, sizeof sine, "%g",
                      static_cast<double>(static_cast<float>(std::sin(std::strtod(text, nullptr)))));
        if (std::string(sine) == wanted)
            break;
    }
    return with_minus(text);
}

// The quantities in braces in a formula, each once.
std::vector<std::string_view> quantities(std::string_view formula)
{
    std::vector<std::string_view> names;
    for (std::size_t at = formula.find('{'); at != std::string::npos; at = formula.find('{', at + 1)) {
        const std::string_view name = formula.substr(at + 1, formula.find('}', at) - at - 1);
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

// A formula with each quantity in braces written by `write`.
template <class Write>
std::string written(std::string_view formula, Write write)
{
    std::string out;
    std::size_t at = 0;
    for (std::size_t open; (open = formula.find('{', at)) != std::string::npos;) {
        const std::size_t close = formula.find('}', open);
        out += formula.substr(at, open - at);
        out += write(formula.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    out += formula.substr(at);
    return out;
}

// The lines as a solution makes them, the engine's values at hand by their
// symbols: those of a crank step, say, then those of the cycle.
class Lines {
public:
    explicit Lines(const Values& engine, const Values* then = nullptr) : engine_(engine), then_(then) {}

    void title(const std::string& text) { add({.kind = LineKind::title, .text = text}); }
    void heading(const std::string& text) { add({.kind = LineKind::heading, .text = text}); }
    void note(const std::string& text) { add({.kind = LineKind::note, .text = text}); }
    // A datum that is prose, or a value with its symbol: given by the
    // problem, or recalled from what was found before.
    void datum(const std::string& text) { add({.kind = LineKind::datum, .text = text}); }
    void given(std::string_view symbol, double value, std::string_view unit = "", std::string_view said = "")
    {
        add({.kind = LineKind::datum, .symbol = symbol, .value = value, .unit = unit, .said = said, .given = true});
    }
    void recalled(std::string_view label, std::string_view symbol, std::string_view unit, std::string_view said,
                  bool given = false)
    {
        add({.kind = LineKind::datum,
             .symbol = symbol,
             .label = label,
             .value = value(symbol),
             .unit = unit,
             .said = said,
             .given = given});
    }
    void step(std::string_view symbol, std::string_view formula, std::string_view unit = "", std::string_view said = "",
              bool every_digit = false)
    {
        SolutionLine line{.kind = LineKind::step,
                          .symbol = symbol,
                          .formula = formula,
                          .value = value(symbol),
                          .unit = unit,
                          .said = said,
                          .every_digit = every_digit};
        for (const std::string_view name : quantities(formula))
            line.operands[name] = value(name);
        add(std::move(line));
    }
    std::vector<SolutionLine> take() { return std::move(lines_); }

private:
    void add(SolutionLine line) { lines_.push_back(std::move(line)); }
    double value(std::string_view symbol) const
    {
        const auto found = engine_.find(symbol);
        return found != engine_.end() ? found->second : (then_ ? *then_ : engine_).at(symbol);
    }

    const Values& engine_;
    const Values* then_;
    std::vector<SolutionLine> lines_;
};

// The engine's stored values of the cycle, by the symbols of the solution,
// and the constants its formulas take.
Values cycle_values(const PlotData& p)
{
    const EngineData& d = p.data;
    const IdealCycle& c = p.cycle;
    return {{"alesaggio", d.alesaggio},
            {"V1", d.V1},
            {"P1", d.P1},
            {"P2", d.P2},
            {"T1c", p.T1c},
            {"T3c", p.T3c},
            {"π", 3.14159},
            {"cp", 0.25},
            {"cv", 0.1814},
            {"Ra", 0.287},
            {"e1", gas::e1},
            {"e2", gas::e2},
            {"e3", gas::e3},
            {"Sup_cil", d.Sup_cil},
            {"corsa", d.corsa},
            {"r", d.r},
            {"b", d.b},
            {"T1", d.T1},
            {"T3", d.T3},
            {"Maria", d.Maria},
            {"Cp", d.Cp},
            {"Cv", d.Cv},
            {"R", d.R},
            {"T2", c.T2},
            {"T2c", c.T2c},
            {"L12", c.L12},
            {"V2", c.V2},
            {"V3", c.V3},
            {"Q23", c.Q23},
            {"P3", c.P3},
            {"T4", c.T4},
            {"T4c", c.T4c},
            {"T5", c.T5},
            {"T5c", c.T5c},
            {"L23", c.L23},
            {"L34", c.L34},
            {"L35", c.L35},
            {"L51", c.L51},
            {"Ltag", c.Ltag},
            {"Lteor", c.Lteor},
            {"rendimento", c.rendimento},
            {"rend_teor", c.rend_teor},
            {"coeff_attr", p.sweep.coeff_attr},
            {"Fseg", p.sweep.Fseg},
            {"eta_c", d.eta_c},
            {"eta_e", d.eta_e},
            {"rigenerazione", d.rigenerazione},
            {"T2s", c.T2s},
            {"V2s", c.V2s},
            {"T4s", c.T4s},
            {"T5s", c.T5s},
            {"P4", c.P4},
            {"n_c", c.n_c},
            {"n_e", c.n_e},
            {"Lc", c.Lc},
            {"Le", c.Le},
            {"Le4", c.Le4},
            {"Tx", c.Tx},
            {"Ty", c.Ty},
            {"Q_rig", c.Q_rig},
            {"Q_est", c.Q_est},
            {"rend_rig", c.rend_rig}};
}

// The quantities of crank step `i` and of the step before.
Values crank_values(const PlotData& p, int i)
{
    Values e;
    const CrankStep& t = p.sweep.steps[static_cast<std::size_t>(i - 1)];
    const CrankStep* before = i > 1 ? &p.sweep.steps[static_cast<std::size_t>(i - 2)] : nullptr;
    for (const auto& [name, value] : {std::pair<const char*, double>{"i", i},
                                      {"alfa", t.alfa},
                                      {"alfag", t.alfag},
                                      {"sinalfa", t.sinalfa},
                                      {"ph", t.ph},
                                      {"psucc", t.psucc},
                                      {"V", t.V},
                                      {"deltap", t.deltap},
                                      {"P", t.P},
                                      {"Ft", t.Ft},
                                      {"tgbeta", t.tgbeta},
                                      {"Fn", t.Fn},
                                      {"Fattr", t.Fattr},
                                      {"Lattr", t.Lattr},
                                      {"pprec", before ? static_cast<double>(before->psucc) : 0.0},
                                      {"Lattr_prec", before ? static_cast<double>(before->Lattr) : 0.0}})
        e[name] = value;
    return e;
}

void introduction(Lines& out, const PlotData& p)
{
    // The title names the cycle's inputs, as the figures say them.
    const Inputs inputs{p.T1c, p.T3c, p.data.engine()};
    std::string said;
    for (int n = 0; n < input_count; ++n)
        if (!input_table[n].friction && input_shown(n, inputs))
            said += (said.empty() ? "" : ", ") + input_said(n, v(input_value(inputs, n)));
    const bool real = is_real(p.data.engine());
    out.title(std::string("Soluzione passo per passo del ciclo Brayton ") + (real ? "reale" : "ideale") + ": " + said);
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
}

void data(Lines& out, const PlotData& p)
{
    const EngineData& d = p.data;
    out.heading("Dati");
    out.given("alesaggio", d.alesaggio, "mm", "il diametro del cilindro");
    out.given("V1", d.V1, "cm³", "la cilindrata");
    out.given("P1", d.P1, "atm", "l'aspirazione, alla pressione ambiente");
    out.given("P2", d.P2, "atm", "la fine della compressione");
    out.given("T1c", p.T1c, "°C", "la temperatura ambiente");
    out.given("T3c", p.T3c, "°C", "la temperatura massima");
    out.given("k", gas::k, "", "l'esponente delle adiabatiche, p·V^k costante");
    out.given("cp", 0.25, "cal/(g·K)", "il calore specifico a pressione costante");
    out.given("cv", 0.1814, "cal/(g·K)", "il calore specifico a volume costante; cp/cv vale 1.378, non k");
    out.datum("1 cal = 4.186 J");
    out.given("Ra", 0.287, "J/(g·K)", "la costante specifica dei gas dell'aria");
    out.datum("densità dell'aria a 1 atm: 352.17/T g/L, con T in K");
    out.datum("T = t + 273 (da °C a K)");
    out.given("π", 3.14159);
    out.datum("r = corsa/2 (il raggio di manovella) e b = 2.5 · corsa (la lunghezza della biella)");
    out.datum("l'angolo di manovella alfa si misura dal punto morto inferiore");
    out.datum("P è la pressione relativa, sopra quella ambiente, in atm");
    out.datum(
        "1 atm si prende come 1 kgf/cm², e 1 kgf come 9.81 N: la forza del gas è P · Sup_cil · 9.81 N, con "
        "Sup_cil la superficie del pistone in cm²");
    out.given("coeff_attr", p.sweep.coeff_attr, "", "l'attrito tra pistone e parete");
    out.given("Fseg", p.sweep.Fseg, "N", "l'attrito dei segmenti");
    if (!is_real(d.engine()))
        return;
    out.given("eta_c", d.eta_c, "", "il rendimento isentropico della compressione 1-2");
    out.given("eta_e", d.eta_e, "", "il rendimento isentropico delle espansioni 3-4 e 3-5");
    out.given("rigenerazione", d.rigenerazione, "", "l'efficacia del rigeneratore sul ciclo teorico 1-2-3-5-1");
}

void engine_and_charge(Lines& out)
{
    out.heading("1. Il motore e la carica d'aria");
    out.step("Sup_cil", "({alesaggio}/20) · ({alesaggio}/20) · {π}", "cm²",
             "la superficie del pistone; alesaggio/20 è il raggio in cm, dall'alesaggio in mm");
    out.step("corsa", "{V1} / {Sup_cil} · 10", "mm", "la corsa del pistone; cm³ diviso cm² dà cm, e · 10 la dà in mm");
    out.step("r", "{corsa} / 2", "mm", "il raggio di manovella");
    out.step("b", "{corsa} · 2.5", "mm", "la lunghezza della biella");
    out.step("T1", "{T1c} + 273", "K");
    out.step("T3", "{T3c} + 273", "K");
    out.step("Maria", "352.17 / {T1} · {V1} / 1000", "g",
             "la massa dell'aria nel cilindro; V1 / 1000 è il volume in litri");
    out.step("Cp", "{Maria} · {cp} · 4.186", "J/K",
             "la capacità termica della carica a pressione costante; 4.186 J per caloria");
    out.step("Cv", "{Maria} · {cv} · 4.186", "J/K", "la capacità termica della carica a volume costante");
    out.step("R", "{Maria} · {Ra}", "J/K", "la costante dei gas della carica");
}

void real_compression(Lines& out);
void real_expansions(Lines& out, const PlotData& p);

void states_and_works(Lines& out, const PlotData& p)
{
    const EngineData& d = p.data;
    const IdealCycle& c = p.cycle;
    const bool real = is_real(d.engine());
    out.heading("2. Gli stati e i lavori del ciclo");
    if (real) {
        real_compression(out);
    } else {
        out.step("T2", "{T1} · ({P2}/{P1})^{e1}", "K", "la fine della compressione adiabatica 1-2");
        out.step("T2c", "{T2} − 273", "°C");
        out.step("L12", "({T2} − {T1}) · {Cv}", "J", "il lavoro fatto sul gas nella compressione");
        out.step("V2", "{V1} · ({P1}/{P2})^{e2}", "cm³");
    }
    out.step("V3", "{V2} · {T3} / {T2}", "cm³", "la fine del riscaldamento a pressione costante 2-3");
    if (heating_ends_beyond_V1(d, c))
        out.note(
            "Attenzione: V3 > V1, il riscaldamento finisce oltre il volume V1. L'«espansione» 3-4 del ciclo "
            "tagliato, fino a V1, è in realtà una compressione: T4 viene più alta di T3 e L34 negativo.");
    out.step("Q23", "({T3} − {T2}) · {Cp}", "J", "il calore fornito");
    if (heat_is_rounding(c.T2, d.T3))
        out.note(
            "Attenzione: T3 e T2 coincidono entro l'arrotondamento dei numeri: Q23 è zero ma per "
            "l'arrotondamento, e i rendimenti, che lo hanno per divisore, sono indefiniti.");
    else if (d.T3 < c.T2)
        out.note(
            "Attenzione: T3 < T2, il «riscaldamento» 2-3 abbassa la temperatura. Il ciclo è percorso al "
            "contrario: il calore e i lavori netti vengono negativi, e i rendimenti, loro quozienti, non hanno il "
            "significato di un rendimento.");
    out.recalled("P3 = P2", "P3", "atm", "la pressione del riscaldamento", true);
    if (real) {
        real_expansions(out, p);
    } else {
        out.step("T4", "{T3} · ({V3}/{V1})^{e3}", "K");
        out.step("T4c", "{T4} − 273", "°C");
        out.step("T5", "{T3} · ({P1}/{P2})^{e1}", "K");
        out.step("T5c", "{T5} − 273", "°C");
    }
    out.step("L23", "({T3} − {T2}) · {R}", "J",
             "il lavoro del gas che si dilata a pressione costante: p·ΔV, cioè R·ΔT");
    out.step("L34", "({T3} − {T4}) · {Cv}", "J");
    out.step("L35", "({T3} − {T5}) · {Cv}", "J");
    out.step("L51", "({T5} − {T1}) · {R}", "J");
    out.step("Ltag", "{L23} + {L34} − {L12}", "J", "il lavoro netto del ciclo tagliato");
    out.step("Lteor", "{L23} + {L35} − {L12} − {L51}", "J", "il lavoro netto del ciclo teorico");
    if (!real)
        return;
    out.step("Lc", "({T2} − {T2s}) · ({Cv} + {R})", "J",
             "il lavoro netto che costano le perdite della compressione: Cv·(T2 − T2s) di lavoro in più, e "
             "R·(T2 − T2s) di lavoro del riscaldamento perso partendo più caldi");
    out.step("Le", "({T5} − {T5s}) · ({Cv} + {R})", "J",
             "il lavoro netto che costano le perdite dell'espansione 3-5: il suo lavoro perso, e il lavoro in più "
             "del ritorno 5-1; Lteor è quello del ciclo ideale meno Lc + Le");
    out.step("Le4", "({T4} − {T4s}) · {Cv}", "J",
             "il lavoro perso nell'espansione 3-4; Ltag è quello del ciclo ideale meno Lc + Le4");
}

// The compression of a real cycle: the ideal end 2s, then the real one.
void real_compression(Lines& out)
{
    out.step("T2s", "{T1} · ({P2}/{P1})^{e1}", "K",
             "la fine della compressione ideale, isentropica, alla pressione P2");
    out.step("T2", "{T1} + ({T2s} − {T1}) / {eta_c}", "K",
             "la fine della compressione reale: l'aumento di temperatura è quello ideale diviso eta_c");
    out.step("T2c", "{T2} − 273", "°C");
    out.step("L12", "({T2} − {T1}) · {Cv}", "J", "il lavoro fatto sul gas nella compressione");
    out.step("V2s", "{V1} · ({P1}/{P2})^{e2}", "cm³");
    out.step("V2", "{V2s} · {T2} / {T2s}", "cm³", "l'equazione di stato alla pressione P2");
    out.step("n_c", "ln({P2}/{P1}) / ln({V1}/{V2})", "",
             "l'esponente della politropica p·V^n costante per 1 e 2, che seguono i passi di manovella");
}

// The expansions of a real cycle: the ideal ends 4s and 5s, then the real
// ones, and the polytropic of 3-4.
void real_expansions(Lines& out, const PlotData& p)
{
    const bool expands = expansion_34_expands(p.cycle, p.data.T3);
    out.step("T4s", "{T3} · ({V3}/{V1})^{e3}", "K", "la fine dell'espansione ideale 3-4, al volume V1");
    if (expands && p.data.eta_e != 1) {
        out.step("T4", "{T3} − {eta_e} · ({T3} − {T4s})", "K",
                 "la fine dell'espansione reale: il calo di temperatura è quello ideale per eta_e");
        out.step("P4", "{P3} · {V3} / {V1} · {T4} / {T3}", "atm", "l'equazione di stato al volume V1");
        out.step("n_e", "ln({P3}/{P4}) / ln({V1}/{V3})", "", "l'esponente della politropica per 3 e 4");
    } else {
        if (!expands)
            out.note("La 3-4 non espande (V3 ≥ V1): eta_e non vale per essa, e T4 = T4s.");
        out.step("T4", "{T4s}", "K");
    }
    out.step("T4c", "{T4} − 273", "°C");
    out.step("T5s", "{T3} · ({P1}/{P2})^{e1}", "K", "la fine dell'espansione ideale 3-5, alla pressione P1");
    out.step("T5", "{T3} − {eta_e} · ({T3} − {T5s})", "K");
    out.step("T5c", "{T5} − 273", "°C");
}

// The regenerator of a real cycle, where it has one.
void regenerator_steps(Lines& out, const PlotData& p)
{
    if (p.data.rigenerazione == 0)
        return;
    if (!regenerator_gives(p.cycle)) {
        out.note(
            "Il rigeneratore non dà calore: lo scarico T5 non è più caldo dell'aria compressa T2, e il calore "
            "fornito resta Q23.");
        return;
    }
    out.step("Tx", "{T2} + {rigenerazione} · ({T5} − {T2})", "K", "l'aria compressa all'uscita del rigeneratore");
    out.step("Ty", "{T5} − {rigenerazione} · ({T5} − {T2})", "K", "lo scarico all'uscita del rigeneratore");
    out.step("Q_rig", "({Tx} − {T2}) · {Cp}", "J", "il calore che il rigeneratore recupera dallo scarico");
    out.step("Q_est", "({T3} − {Tx}) · {Cp}", "J", "il calore ancora fornito dall'esterno");
    out.step("rend_rig", "{Lteor} / {Q_est}", "", "il rendimento del ciclo teorico con il rigeneratore");
}

void efficiencies(Lines& out, const PlotData& p)
{
    const bool undefined = heat_is_rounding(p.cycle.T2, p.data.T3), backwards = p.data.T3 < p.cycle.T2;
    out.heading("3. I rendimenti");
    if (undefined || backwards)
        out.note(undefined ? "Qui sono indefiniti: Q23 è zero ma per l'arrotondamento."
                           : "Qui non sono rendimenti: il ciclo è percorso al contrario (T3 < T2).");
    out.step("rendimento", "{Ltag} / {Q23}");
    out.step("rend_teor", "{Lteor} / {Q23}");
    regenerator_steps(out, p);
}

// The crank step up to the volume, from the angle.
void crank_geometry(Lines& out, int i)
{
    // At the dead centres the angle is written with every digit it has, so
    // that its sine, left over from the rounding of π, can be checked.
    const bool dead_centre = i % 18 == 0;
    out.step("alfa", "{i} · {π} / 18", "rad", "l'angolo dal punto morto inferiore; i è il numero del passo, da 1 a 36",
             dead_centre);
    out.step("alfag", "{i} / 36 · 360", "°");
    out.step("sinalfa", "sin({alfa})", "", "il seno dell'angolo", dead_centre);
    if (dead_centre)
        out.note(std::string("A ") + (i == 18 ? "180°" : "360°") +
                 " la biella è diritta: sinalfa, tgbeta, Fn e Fattr sono zero ma per l'arrotondamento di π, che "
                 "lascia alfa appena sotto " +
                 (i == 18 ? "π." : "2π."));
    out.step("ph", "{r} − cos({alfa}) · {r}", "mm", "la parte della corsa dovuta alla manovella", dead_centre);
    out.step("psucc", "{ph} − ({b} − √({b} · {b} − {r} · {r} · {sinalfa} · {sinalfa}))", "mm",
             "la corsa del pistone dal punto morto inferiore: ph meno quanto l'inclinazione della biella la accorcia");
    out.step("V", "({corsa} − {psucc}) · {Sup_cil} / 10", "cm³",
             "il volume del cilindro; mm per cm², diviso 10, dà cm³");
    out.recalled("", "pprec", "mm",
                 i == 1 ? "la corsa del pistone prima del primo passo" : "la corsa del pistone al passo precedente");
    out.step("deltap", "{psucc} − {pprec}", "mm", "lo spostamento del pistone dal passo precedente");
}

// The pressure of the crank step, and the forces and the friction it makes.
void crank_forces(Lines& out, const PlotData& p, int i)
{
    const CrankStep& t = p.sweep.steps[static_cast<std::size_t>(i - 1)];
    const bool compression = t.compression;
    const double limit = compression ? p.cycle.V2 : p.cycle.V3;
    const bool adiabatic = t.V > limit;
    // The polytropic of a real cycle where it loses, else the adiabatic's 1.4.
    const bool lossless =
        (compression ? compression_exponent(p.data, p.cycle) : expansion_exponent(p.data, p.cycle)) == gas::k;
    out.datum(std::string(compression ? "in compressione" : "in espansione") + " V (" + v(t.V) + " cm³) " +
              (adiabatic ? "supera" : "non supera") + (compression ? " V2 (" : " V3 (") + v(limit) + " cm³): " +
              (adiabatic ? (lossless ? "la pressione segue l'adiabatica" : "la pressione segue la politropica")
                         : "la pressione resta quella di P" + std::string(compression ? "2" : "3")));
    out.step("P",
             !adiabatic    ? (compression ? "{P2} − 1" : "{P3} − 1")
             : lossless    ? (compression ? "({V1}/{V})^1.4 − 1" : "({V3}/{V})^1.4 · {P3} − 1")
             : compression ? "({V1}/{V})^{n_c} − 1"
                           : "({V3}/{V})^{n_e} · {P3} − 1",
             "atm");
    out.step("Ft", "{P} · {Sup_cil} · 9.81", "N", "la forza del gas sul pistone; atm come kgf/cm², e 9.81 N per kgf");
    out.step("tgbeta", "({r} · {sinalfa}) / √({b} · {b} − {r} · {r} · {sinalfa} · {sinalfa})", "",
             "la tangente dell'angolo β della biella con l'asse del cilindro");
    if (compression)
        out.step("Fn", "{Ft} · {tgbeta}", "N", "la spinta del pistone sulla parete");
    else
        out.step("Fn", "−{Ft} · {tgbeta}", "N",
                 "la spinta del pistone sulla parete; in espansione la biella pende dall'altra parte");
    out.step("Fattr", "{Fn} · {coeff_attr}", "N", "la forza d'attrito sulla parete");
    out.recalled("", "Lattr_prec", "J", i == 1 ? "prima del primo passo" : "fino al passo precedente");
    if (compression)
        out.step("Lattr", "{Fattr} · {deltap} / 1000 + {Lattr_prec}", "J",
                 "il lavoro d'attrito finora; N per mm, diviso 1000, dà J");
    else
        out.step("Lattr", "{Lattr_prec} − {Fattr} · {deltap} / 1000", "J",
                 "il lavoro d'attrito finora; il pistone torna indietro, deltap è negativo");
}

void friction(Lines& out)
{
    out.heading("5. Le perdite per attrito in un giro");
    out.recalled("", "Lattr", "J", "l'attrito sulla parete dopo i 36 passi");
    out.step("Lseg", "({Fseg} · {corsa} + {Fseg} · {corsa}) / 1000", "J",
             "l'attrito dei segmenti nelle due corse; N per mm, diviso 1000, dà J");
    out.step("Lp", "{Lattr} + {Lseg}", "J", "la perdita per attrito in un giro");
}

void append(std::vector<SolutionLine>& to, std::vector<SolutionLine> lines)
{
    to.insert(to.end(), std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

// A formula compiled into the steps of its evaluation on a stack, read by
// recursive descent: + and −, then · and /, then ^, then a unary −, a
// function or parentheses, a quantity or a number.
struct Op {
    char code;  // 'n' a number, 'q' a quantity, '+', '-', '*', '/', '^', '~' negation, 's' sin, 'c' cos, 'r' √, 'l' ln
    double number = 0;
    std::string_view quantity{};
};

class FormulaCompiler {
public:
    explicit FormulaCompiler(std::string_view text) : text_(text) {}

    std::vector<Op> compile()
    {
        sum();
        skip();
        if (at_ != text_.size())
            ops_.push_back({'n', std::numeric_limits<double>::quiet_NaN()});  // does not read: not a number
        return std::move(ops_);
    }

private:
    void skip()
    {
        while (at_ < text_.size() && text_[at_] == ' ')
            ++at_;
    }
    bool next_is(std::string_view token)
    {
        skip();
        if (text_.substr(at_, token.size()) != token)
            return false;
        at_ += token.size();
        return true;
    }
    void sum()
    {
        product();
        for (;;) {
            const char code = next_is("+") ? '+' : next_is("−") ? '-' : '\0';
            if (!code)
                return;
            product();
            ops_.push_back({code});
        }
    }
    void product()
    {
        power();
        for (;;) {
            const char code = next_is("·") ? '*' : next_is("/") ? '/' : '\0';
            if (!code)
                return;
            power();
            ops_.push_back({code});
        }
    }
    void power()
    {
        unary();
        if (next_is("^")) {
            unary();
            ops_.push_back({'^'});
        }
    }
    void unary();

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<Op> ops_;
};

void FormulaCompiler::unary()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (next_is("−")) {
        unary();
        ops_.push_back({'~'});
        return;
    }
    for (const auto& [name, code] : {std::pair{"(", '\0'}, {"sin(", 's'}, {"cos(", 'c'}, {"√(", 'r'}, {"ln(", 'l'}}) {
        if (next_is(name)) {
            sum();
            if (!next_is(")"))
                ops_.push_back({'n', nan});
            if (code)
                ops_.push_back({code});
            return;
        }
    }
    if (next_is("{")) {
        const std::size_t close = std::min(text_.find('}', at_), text_.size());
        ops_.push_back({'q', 0, text_.substr(at_, close - at_)});
        at_ = std::min(close + 1, text_.size());
        return;
    }
    const std::size_t start = at_;
    while (at_ < text_.size() && ((text_[at_] >= '0' && text_[at_] <= '9') || text_[at_] == '.'))
        ++at_;
    ops_.push_back(
        {'n', at_ == start ? nan : std::strtod(std::string(text_.substr(start, at_ - start)).c_str(), nullptr)});
}

// The steps of a formula, compiled the first time it is met.
const std::vector<Op>& compiled(std::string_view formula)
{
    static std::map<std::string, std::vector<Op>, std::less<>> all;
    const auto found = all.find(formula);
    if (found != all.end())
        return found->second;
    std::vector<Op> ops = FormulaCompiler(formula).compile();
    const auto [at, added] = all.emplace(std::string(formula), std::move(ops));
    // Its quantities' names, in the copy that the map keeps.
    for (Op& op : at->second)
        if (op.code == 'q')
            op.quantity = std::string_view(at->first).substr(
                static_cast<std::size_t>(op.quantity.data() - formula.data()), op.quantity.size());
    return at->second;
}

double run(const std::vector<Op>& ops, const Values& values)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> stack;
    stack.reserve(ops.size());
    for (const Op& op : ops) {
        if (op.code == 'n' || op.code == 'q') {
            const auto found = op.code == 'q' ? values.find(op.quantity) : values.end();
            stack.push_back(op.code == 'n' ? op.number : found == values.end() ? nan : found->second);
            continue;
        }
        const bool unary = op.code == '~' || op.code == 's' || op.code == 'c' || op.code == 'r' || op.code == 'l';
        if (stack.size() < (unary ? 1u : 2u))
            return nan;
        const double b = stack.back();
        if (unary) {
            stack.back() = op.code == '~'   ? -b
                           : op.code == 's' ? std::sin(b)
                           : op.code == 'c' ? std::cos(b)
                           : op.code == 'l' ? std::log(b)
                                            : std::sqrt(b);
            continue;
        }
        stack.pop_back();
        double& a = stack.back();
        a = op.code == '+'   ? a + b
            : op.code == '-' ? a - b
            : op.code == '*' ? a * b
            : op.code == '/' ? a / b
                             : std::pow(a, b);
    }
    return stack.size() == 1 ? stack.back() : nan;
}

// The lines of crank step `i`, the cycle's values at hand.
std::vector<SolutionLine> step_lines(const PlotData& p, int i, const Values& cycle)
{
    const Values engine = crank_values(p, i);
    Lines out(engine, &cycle);
    const bool compression = p.sweep.steps[static_cast<std::size_t>(i - 1)].compression;
    out.heading("4. Un passo di manovella: " + std::to_string(i * 10) + "° dal punto morto inferiore (passo " +
                std::to_string(i) + " di 36, " + (compression ? "compressione" : "espansione") + ")");
    crank_geometry(out, i);
    crank_forces(out, p, i);
    return out.take();
}

}  // namespace

std::vector<std::vector<SolutionLine>> crank_step_lines(const PlotData& p)
{
    const Values cycle = cycle_values(p);
    std::vector<std::vector<SolutionLine>> steps;
    for (int i = 1; i <= crank_steps; ++i)
        steps.push_back(step_lines(p, i, cycle));
    return steps;
}

std::vector<SolutionLine> solution_lines(const PlotData& p, int angle)
{
    const Values engine = cycle_values(p);
    Lines out(engine);
    introduction(out, p);
    data(out, p);
    engine_and_charge(out);
    states_and_works(out, p);
    efficiencies(out, p);
    std::vector<SolutionLine> lines = out.take();
    append(lines, step_lines(p, crank_step_at(p.sweep, angle).i, engine));
    Values totals = engine;
    totals["Lattr"] = p.sweep.Lattr;
    totals["Lseg"] = p.sweep.Lseg;
    totals["Lp"] = p.sweep.Lp;
    Lines last(totals);
    friction(last);
    append(lines, last.take());
    return lines;
}

std::string formula_in_symbols(const SolutionLine& line)
{
    return written(line.formula, [](std::string_view name) -> std::string_view {
        return name == "e1" ? "((k−1)/k)" : name == "e2" ? "(1/k)" : name == "e3" ? "(k−1)" : name;
    });
}

std::string formula_in_numbers(const SolutionLine& line)
{
    return written(line.formula, [&line](std::string_view name) {
        const double value = line.operands.at(name);
        return line.every_digit && name == "alfa" ? exact(value) : vp(value);
    });
}

std::string line_text(const SolutionLine& line)
{
    const std::string unit(line.unit), said(line.said), symbol(line.symbol);
    const std::string after = (unit.empty() ? "" : " " + unit) + (said.empty() ? "" : " (" + said + ")");
    switch (line.kind) {
    case LineKind::title: return line.text;
    case LineKind::heading: return "\n" + line.text;
    case LineKind::note: return "  " + line.text;
    case LineKind::datum:
        if (line.symbol.empty())
            return "  " + line.text;
        return "  " + std::string(line.label.empty() ? line.symbol : line.label) + " = " + v(line.value) + after;
    case LineKind::step: break;
    }
    const std::string result = line.every_digit && line.symbol == "alfa" ? exact(line.value) : v(line.value);
    return "  " + symbol + " = " + formula_in_symbols(line) + " = " + formula_in_numbers(line) + " = " + result + after;
}

std::string worked_solution(const PlotData& p, int angle)
{
    std::string text;
    for (const SolutionLine& line : solution_lines(p, angle))
        text += line_text(line) + "\n";
    return text;
}

double evaluate(std::string_view formula, const Values& values)
{
    return run(compiled(formula), values);
}
