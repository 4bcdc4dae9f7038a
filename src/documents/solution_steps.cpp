/*
 * Holds the worked solution as three constant tables of rows, in the order they are read: the
 * cycle, one crank step, and the closing losses and performance. A step row gives a symbol and the
 * text of its formula, where names in braces refer to values found earlier, so moving a row can
 * put a use before its source. Two masks of facts separate alternative rows for one symbol.
 * Callers take a table as a span, then ask formula_of for a row's compiled formula and
 * entry_quantity for its number among the quantities; both remember their results by the row's
 * address.
 */
#include "documents/solution_steps.h"

#include <map>

namespace {

// clang-format off
constexpr SolutionEntry cycle_list[] = {
    {Part::heading, "", "Dati"},
    {Part::given, "alesaggio", "", "il diametro del cilindro"},
    {Part::given, "V1", "", "la cilindrata"},
    {Part::given, "P1", "", "l'aspirazione, alla pressione ambiente"},
    {Part::given, "P2", "", "la fine della compressione"},
    {Part::given, "T1c", "", "la temperatura ambiente"},
    {Part::given, "T3c", "", "la temperatura massima"},
    {Part::given, "k", "", "l'esponente delle adiabatiche, p·V^k costante"},
    {Part::given, "cp", "", "il calore specifico a pressione costante"},
    {Part::given, "cv", "", "il calore specifico a volume costante; cp/cv vale 1.378, non k"},
    {Part::datum, "", "1 cal = 4.186 J"},
    {Part::given, "Ra", "", "la costante specifica dei gas dell'aria"},
    {Part::datum, "", "densità dell'aria a 1 atm: 352.17/T g/L, con T in K"},
    {Part::datum, "", "T = t + 273 (da °C a K)"},
    {Part::given, "π"},
    {Part::datum, "", "r = corsa/2 (il raggio di manovella) e b = 2.5 · corsa (la lunghezza della biella)"},
    {Part::datum, "", "l'angolo di manovella alfa si misura dal punto morto inferiore"},
    {Part::datum, "", "P è la pressione relativa, sopra quella ambiente, in atm"},
    {Part::datum, "",
     "1 atm si prende come 1 kgf/cm², e 1 kgf come 9.81 N: la forza del gas è P · Sup_cil · 9.81 N, con Sup_cil la "
     "superficie del pistone in cm²"},
    {Part::given, "coeff_attr", "", "l'attrito tra pistone e parete"},
    {Part::given, "Fseg", "", "l'attrito dei segmenti"},
    {Part::given, "eta_c", "", "il rendimento isentropico della compressione 1-2", fact::real},
    {Part::given, "eta_e", "", "il rendimento isentropico delle espansioni 3-4 e 3-5", fact::real},
    {Part::given, "rigenerazione", "", "l'efficacia del rigeneratore sul ciclo teorico 1-2-3-5-1", fact::real},

    {Part::heading, "", "1. Il motore e la carica d'aria"},
    {Part::step, "Sup_cil", "({alesaggio}/20) · ({alesaggio}/20) · {π}",
     "la superficie del pistone; alesaggio/20 è il raggio in cm, dall'alesaggio in mm"},
    {Part::step, "corsa", "{V1} / {Sup_cil} · 10", "la corsa del pistone; cm³ diviso cm² dà cm, e · 10 la dà in mm"},
    {Part::step, "r", "{corsa} / 2", "il raggio di manovella"},
    {Part::step, "b", "{corsa} · 2.5", "la lunghezza della biella"},
    {Part::step, "T1", "{T1c} + 273"},
    {Part::step, "T3", "{T3c} + 273"},
    {Part::step, "Maria", "352.17 / {T1} · {V1} / 1000",
     "la massa dell'aria nel cilindro; V1 / 1000 è il volume in litri"},
    {Part::step, "Cp", "{Maria} · {cp} · 4.186",
     "la capacità termica della carica a pressione costante; 4.186 J per caloria"},
    {Part::step, "Cv", "{Maria} · {cv} · 4.186", "la capacità termica della carica a volume costante"},
    {Part::step, "R", "{Maria} · {Ra}", "la costante dei gas della carica"},

    {Part::heading, "", "2. Gli stati e i lavori del ciclo"},
    {Part::step, "T2s", "{T1} · ({P2}/{P1})^{e1}", "la fine della compressione ideale, isentropica, alla pressione P2",
     fact::real},
    {Part::step, "T2", "{T1} + ({T2s} − {T1}) / {eta_c}",
     "la fine della compressione reale: l'aumento di temperatura è quello ideale diviso eta_c", fact::real},
    {Part::step, "T2", "{T1} · ({P2}/{P1})^{e1}", "la fine della compressione adiabatica 1-2", 0, fact::real},
    {Part::step, "T2c", "{T2} − 273"},
    {Part::step, "L12", "({T2} − {T1}) · {Cv}", "il lavoro fatto sul gas nella compressione"},
    {Part::step, "V2s", "{V1} · ({P1}/{P2})^{e2}", "", fact::real},
    {Part::step, "V2", "{V2s} · {T2} / {T2s}", "l'equazione di stato alla pressione P2", fact::real},
    {Part::step, "V2", "{V1} · ({P1}/{P2})^{e2}", "", 0, fact::real},
    {Part::step, "n_c", "ln({P2}/{P1}) / ln({V1}/{V2})",
     "l'esponente della politropica p·V^n costante per 1 e 2, che seguono i passi di manovella", fact::real},
    {Part::step, "V3", "{V2} · {T3} / {T2}", "la fine del riscaldamento a pressione costante 2-3"},
    {Part::note, "",
     "Attenzione: V3 > V1, il riscaldamento finisce oltre il volume V1. L'«espansione» 3-4 del ciclo tagliato, fino a "
     "V1, è in realtà una compressione: T4 viene più alta di T3 e L34 negativo.", "", fact::beyond_V1},
    {Part::step, "Q23", "({T3} − {T2}) · {Cp}", "il calore fornito"},
    {Part::note, "",
     "Attenzione: T3 e T2 coincidono entro l'arrotondamento dei numeri: Q23 è zero ma per l'arrotondamento, e i "
     "rendimenti, che lo hanno per divisore, sono indefiniti.", "", fact::heat_rounding},
    {Part::note, "",
     "Attenzione: T3 < T2, il «riscaldamento» 2-3 abbassa la temperatura. Il ciclo è percorso al contrario: il calore "
     "e i lavori netti vengono negativi, e i rendimenti, loro quozienti, non hanno il significato di un rendimento.",
     "", fact::backwards, fact::heat_rounding},
    {Part::given, "P3", "P3 = P2", "la pressione del riscaldamento"},
    {Part::step, "T4s", "{T3} · ({V3}/{V1})^{e3}", "la fine dell'espansione ideale 3-4, al volume V1", fact::real},
    {Part::step, "T4", "{T3} − {eta_e} · ({T3} − {T4s})",
     "la fine dell'espansione reale: il calo di temperatura è quello ideale per eta_e", fact::real | fact::lossy_34},
    {Part::step, "P4", "{P3} · {V3} / {V1} · {T4} / {T3}", "l'equazione di stato al volume V1",
     fact::real | fact::lossy_34},
    {Part::step, "n_e", "ln({P3}/{P4}) / ln({V1}/{V3})", "l'esponente della politropica per 3 e 4",
     fact::real | fact::lossy_34},
    {Part::note, "", "La 3-4 non espande (V3 ≥ V1): eta_e non vale per essa, e T4 = T4s.", "", fact::real,
     fact::expands_34},
    {Part::step, "T4", "{T4s}", "", fact::real, fact::lossy_34},
    {Part::step, "P4", "{P3} · ({V3}/{V1})^1.4", "la 3-4 segue l'adiabatica da 3", fact::real, fact::lossy_34},
    {Part::given, "n_e", "", "l'esponente dell'adiabatica: l'espansione 3-4 è ideale", fact::real | fact::expands_34,
     fact::lossy_34},
    {Part::given, "n_e", "", "l'esponente dell'adiabatica: la 3-4 non espande, e segue l'adiabatica", fact::real,
     fact::expands_34},
    {Part::step, "T4", "{T3} · ({V3}/{V1})^{e3}", "", 0, fact::real},
    {Part::step, "T4c", "{T4} − 273"},
    {Part::step, "T5s", "{T3} · ({P1}/{P2})^{e1}", "la fine dell'espansione ideale 3-5, alla pressione P1", fact::real},
    {Part::step, "T5", "{T3} − {eta_e} · ({T3} − {T5s})", "", fact::real},
    {Part::step, "V5", "{V3} · {P3} / {P1} · {T5} / {T3}", "l'equazione di stato alla pressione P1",
     fact::real | fact::lossy_35},
    {Part::step, "n_35", "ln({P3}/{P1}) / ln({V5}/{V3})", "l'esponente della politropica per 3 e 5",
     fact::real | fact::lossy_35},
    {Part::given, "n_35", "", "l'esponente dell'adiabatica: l'espansione 3-5 è ideale", fact::real, fact::lossy_35},
    {Part::step, "T5", "{T3} · ({P1}/{P2})^{e1}", "", 0, fact::real},
    {Part::step, "T5c", "{T5} − 273"},
    {Part::step, "L23", "({T3} − {T2}) · {R}",
     "il lavoro del gas che si dilata a pressione costante: p·ΔV, cioè R·ΔT"},
    {Part::step, "L34", "({T3} − {T4}) · {Cv}"},
    {Part::step, "L35", "({T3} − {T5}) · {Cv}"},
    {Part::step, "L51", "({T5} − {T1}) · {R}"},
    {Part::step, "Ltag", "{L23} + {L34} − {L12}", "il lavoro netto del ciclo tagliato"},
    {Part::step, "Lteor", "{L23} + {L35} − {L12} − {L51}", "il lavoro netto del ciclo teorico"},
    {Part::step, "Lc", "({T2} − {T2s}) · ({Cv} + {R})",
     "il lavoro netto che costano le perdite della compressione: Cv·(T2 − T2s) di lavoro in più, e R·(T2 − T2s) di "
     "lavoro del riscaldamento perso partendo più caldi", fact::real},
    {Part::step, "Le", "({T5} − {T5s}) · ({Cv} + {R})",
     "il lavoro netto che costano le perdite dell'espansione 3-5: il suo lavoro perso, e il lavoro in più del "
     "ritorno 5-1; Lteor è quello del ciclo ideale meno Lc + Le", fact::real},
    {Part::step, "Le4", "({T4} − {T4s}) · {Cv}",
     "il lavoro perso nell'espansione 3-4; Ltag è quello del ciclo ideale meno Lc + Le4", fact::real},

    {Part::heading, "", "3. I rendimenti"},
    {Part::note, "", "Qui sono indefiniti: Q23 è zero ma per l'arrotondamento.", "", fact::heat_rounding},
    {Part::note, "", "Qui non sono rendimenti: il ciclo è percorso al contrario (T3 < T2).", "", fact::backwards,
     fact::heat_rounding},
    {Part::step, "rendimento", "{Ltag} / {Q23}"},
    {Part::step, "rend_teor", "{Lteor} / {Q23}"},
    {Part::note, "",
     "Il rigeneratore non dà calore: lo scarico T5 non è più caldo dell'aria compressa T2, e il calore fornito resta "
     "Q23.", "", fact::regenerator, fact::regenerator_heats},
    {Part::step, "Tx", "{T2} + {rigenerazione} · ({T5} − {T2})", "l'aria compressa all'uscita del rigeneratore",
     fact::regenerator | fact::regenerator_heats},
    {Part::step, "Ty", "{T5} − {rigenerazione} · ({T5} − {T2})", "lo scarico all'uscita del rigeneratore",
     fact::regenerator | fact::regenerator_heats},
    {Part::step, "Q_rig", "({Tx} − {T2}) · {Cp}", "il calore che il rigeneratore recupera dallo scarico",
     fact::regenerator | fact::regenerator_heats},
    {Part::step, "Q_est", "({T3} − {Tx}) · {Cp}", "il calore ancora fornito dall'esterno",
     fact::regenerator | fact::regenerator_heats},
    {Part::step, "rend_rig", "{Lteor} / {Q_est}", "il rendimento del ciclo teorico con il rigeneratore",
     fact::regenerator | fact::regenerator_heats},
};

// One table serves all 36 steps; the masks choose what differs. Read the first mask as facts that
// must all hold and the second as facts that must not: of the six rows for P, exactly one then
// fits each combination of compression, held and polytropic, and a new row must keep it so. The
// minus signs of the return stroke go together: past 180° the sine, and with it tgbeta, is
// negative, so −Ft · tgbeta is positive for a positive P, and subtracting Fattr times a negative
// deltap still adds to the friction work. With Fattr 20 N and deltap −5 mm, Lattr grows by 0.1 J.
constexpr SolutionEntry crank_step_list[] = {
    {Part::crank_heading},
    {Part::step, "alfa", "{i} · {π} / 18", "l'angolo dal punto morto inferiore; i è il numero del passo, da 1 a 36",
     0, 0, true},
    {Part::step, "alfag", "{i} / 36 · 360"},
    {Part::step, "sinalfa", "sin({alfa})", "il seno dell'angolo", 0, 0, true},
    {Part::dead_centre_note, "", "", "", fact::dead_centre},
    {Part::step, "ph", "{r} − cos({alfa}) · {r}", "la parte della corsa dovuta alla manovella", 0, 0, true},
    {Part::step, "psucc", "{ph} − ({b} − √({b} · {b} − {r} · {r} · {sinalfa} · {sinalfa}))",
     "la corsa del pistone dal punto morto inferiore: ph meno quanto l'inclinazione della biella la accorcia"},
    {Part::step, "V", "({corsa} − {psucc}) · {Sup_cil} / 10", "il volume del cilindro; mm per cm², diviso 10, dà cm³"},
    {Part::recalled, "pprec", "", "la corsa del pistone prima del primo passo", fact::first_step},
    {Part::recalled, "pprec", "", "la corsa del pistone al passo precedente", 0, fact::first_step},
    {Part::step, "deltap", "{psucc} − {pprec}", "lo spostamento del pistone dal passo precedente"},
    {Part::pressure_datum},
    {Part::step, "P", "{P2} − 1", "", fact::compression | fact::held},
    {Part::step, "P", "{P3} − 1", "", fact::held, fact::compression},
    {Part::step, "P", "({V1}/{V})^1.4 − 1", "", fact::compression, fact::held | fact::polytropic},
    {Part::step, "P", "({V3}/{V})^1.4 · {P3} − 1", "", 0, fact::compression | fact::held | fact::polytropic},
    {Part::step, "P", "({V1}/{V})^{n_c} − 1", "", fact::compression | fact::polytropic, fact::held},
    {Part::step, "P", "({V3}/{V})^{n_e} · {P3} − 1", "", fact::polytropic, fact::compression | fact::held},
    {Part::step, "Ft", "{P} · {Sup_cil} · 9.81", "la forza del gas sul pistone; atm come kgf/cm², e 9.81 N per kgf"},
    {Part::step, "tgbeta", "({r} · {sinalfa}) / √({b} · {b} − {r} · {r} · {sinalfa} · {sinalfa})",
     "la tangente dell'angolo β della biella con l'asse del cilindro"},
    {Part::step, "Fn", "{Ft} · {tgbeta}", "la spinta del pistone sulla parete", fact::compression},
    {Part::step, "Fn", "−{Ft} · {tgbeta}",
     "la spinta del pistone sulla parete; in espansione la biella pende dall'altra parte", 0, fact::compression},
    {Part::step, "Fattr", "{Fn} · {coeff_attr}", "la forza d'attrito sulla parete"},
    {Part::recalled, "Lattr_prec", "", "prima del primo passo", fact::first_step},
    {Part::recalled, "Lattr_prec", "", "fino al passo precedente", 0, fact::first_step},
    {Part::step, "Lattr", "{Fattr} · {deltap} / 1000 + {Lattr_prec}",
     "il lavoro d'attrito finora; N per mm, diviso 1000, dà J", fact::compression},
    {Part::step, "Lattr", "{Lattr_prec} − {Fattr} · {deltap} / 1000",
     "il lavoro d'attrito finora; il pistone torna indietro, deltap è negativo", 0, fact::compression},
};

// These rows come after the last crank step, because Lp takes the Lattr summed over the 36 steps.
// The segments' friction counts the stroke twice, once each way: 50 N over 100 mm gives (5000 +
// 5000) / 1000 = 10 J. The Sgen rows need T2s, T4s and T5s, which the cycle table finds only for a
// real cycle, hence the same mask. A real cycle whose 3-4 has no losses still keeps its row: T4
// equals T4s, the logarithm of 1 is 0, and so is Lirr34. The rend_II_rig row repeats the mask of
// rend_rig, without which it would have nothing to divide.
constexpr SolutionEntry closing_list[] = {
    {Part::heading, "", "5. Le perdite per attrito in un giro"},
    {Part::recalled, "Lattr", "", "l'attrito sulla parete dopo i 36 passi"},
    {Part::step, "Lseg", "({Fseg} · {corsa} + {Fseg} · {corsa}) / 1000",
     "l'attrito dei segmenti nelle due corse; N per mm, diviso 1000, dà J"},
    {Part::step, "Lp", "{Lattr} + {Lseg}", "la perdita per attrito in un giro"},

    {Part::heading, "", "6. Il secondo principio e le prestazioni"},
    {Part::note, "",
     "Nel ciclo ideale la compressione e le espansioni sono isentropiche: non generano entropia, e nessun lavoro va "
     "perso per irreversibilità.", "", 0, fact::real},
    {Part::step, "Sgen12", "{Cp} · ln({T2}/{T2s})",
     "l'entropia generata nella compressione 1-2: da 2s a 2 lungo l'isobara P2", fact::real},
    {Part::step, "Sgen34", "{Cv} · ln({T4}/{T4s})",
     "l'entropia generata nell'espansione 3-4: da 4s a 4 lungo l'isocora V1", fact::real},
    {Part::step, "Sgen35", "{Cp} · ln({T5}/{T5s})",
     "l'entropia generata nell'espansione 3-5: da 5s a 5 lungo l'isobara P1", fact::real},
    {Part::step, "Lirr12", "{T1} · {Sgen12}",
     "il lavoro perso per l'irreversibilità della compressione: la temperatura ambiente per l'entropia generata",
     fact::real},
    {Part::step, "Lirr34", "{T1} · {Sgen34}", "il lavoro perso per l'irreversibilità dell'espansione 3-4",
     fact::real},
    {Part::step, "Lirr35", "{T1} · {Sgen35}", "il lavoro perso per l'irreversibilità dell'espansione 3-5",
     fact::real},
    {Part::step, "rcomp_tag", "{L12} / {L34}",
     "il lavoro di compressione come frazione di quello di espansione, nel ciclo tagliato"},
    {Part::step, "rcomp_teor", "{L12} / {L35}", "lo stesso nel ciclo teorico"},
    {Part::step, "l_tag", "{Ltag} / {Maria}",
     "il lavoro netto del ciclo tagliato per unità di massa d'aria; J per g sono kJ per kg"},
    {Part::step, "l_teor", "{Lteor} / {Maria}", "il lavoro netto del ciclo teorico per unità di massa d'aria"},
    {Part::step, "rend_carnot", "1 − {T1} / {T3}",
     "il rendimento del ciclo di Carnot tra T1 e T3, il più alto di un ciclo tra queste due temperature"},
    {Part::step, "rend_II_tag", "{rendimento} / {rend_carnot}",
     "il rendimento del ciclo tagliato come frazione di quello di Carnot"},
    {Part::step, "rend_II_teor", "{rend_teor} / {rend_carnot}",
     "il rendimento del ciclo teorico come frazione di quello di Carnot"},
    {Part::step, "rend_II_rig", "{rend_rig} / {rend_carnot}",
     "il rendimento del ciclo teorico con il rigeneratore come frazione di quello di Carnot",
     fact::regenerator | fact::regenerator_heats},
};
// clang-format on

}  // namespace

// The data and the cycle itself, up to the efficiencies. A real cycle finds the ideal end of a
// process first and then corrects it: with T1 = 300, T2s = 500 and eta_c = 0.8, T2 is 300 + 200 /
// 0.8 = 550, while with T3 = 1200, T4s = 800 and eta_e = 0.9, T4 is 1200 − 0.9 · 400 = 840. The
// efficiency divides in compression and multiplies in expansion, since losses leave the gas hotter
// in both. An ideal cycle takes the other rows for T2, V2, T4 and T5, whose masks exclude
// fact::real.
std::span<const SolutionEntry> cycle_entries()
{
    // The three rows for n_e count on lossy_34 being set only together with expands_34. Were it
    // set alone, both the logarithm and the given exponent of a 3-4 that does not expand would
    // fit. The expansion condition also keeps the logarithm of V1/V3 from being the divisor when
    // V3 equals V1, where it is 0. The regenerator's rows need both of its facts: with T2 = 500,
    // T5 = 700 and an effectiveness of 0.5, Tx is 600, and with T3 = 1200 the outside heat falls
    // from 700 · Cp to 600 · Cp.
    return cycle_list;
}

// The rows of one crank step, to be gone through once for each i from 1 to 36, with the facts of
// that step. Two values pass from one step to the next: psucc comes back as pprec and Lattr as
// Lattr_prec, so the steps must be taken in order from the first. As an example, i = 12 is 120°:
// with a stroke of 100 mm, r is 50 and b is 250, ph is 75, and the rod's slant takes off 3.78, so
// psucc is 71.22 and V is 28.78 % of V1. On the ideal compression P is then (1/0.2878)^1.4 − 1,
// about 4.72 atm.
std::span<const SolutionEntry> crank_step_entries()
{
    return crank_step_list;
}

// The rows that follow the 36 steps. They draw on both earlier tables: the works, temperatures and
// efficiencies of the cycle, and the friction work of the last step. The second-law efficiencies
// are quotients of quotients: with T1 = 300 and T3 = 1200, rend_carnot is 0.75, and a rendimento
// of 0.3 gives a rend_II_tag of 0.4.
std::span<const SolutionEntry> closing_entries()
{
    // The array has static storage, so the span and the addresses of its rows last as long as the
    // program; the caches below rely on that.
    return closing_list;
}

// Meant for rows of Part::step, whose text is the right-hand side of a formula; in notes and data
// the same field holds prose. The row must be an element of the tables, not a copy: a copy has an
// address of its own and would be compiled again, and once it is gone another row at that address
// would be given its formula.
const Formula& formula_of(const SolutionEntry& step)
{
    // A std::map does not move its elements when others are added, so a reference returned earlier
    // stays valid while later rows are compiled. A container that relocates its elements would
    // break callers that hold one.
    static std::map<const SolutionEntry*, Formula> compiled;
    auto found = compiled.find(&step);
    // The search comes first so that the text is parsed only when the row is new; calling emplace
    // straight away would build a Formula on every call just to discard it.
    if (found == compiled.end())
        found = compiled.emplace(&step, Formula(step.text)).first;
    return found->second;
}

// The number of the row's symbol in the table of quantities, looked up by name once per row.
// Alternative rows for one symbol, such as those for T4, have separate cache entries that hold the
// same number. As in formula_of, the row must be one that outlives the cache.
int entry_quantity(const SolutionEntry& entry)
{
    static std::map<const SolutionEntry*, int> found;
    // The −1 only holds the place until the lookup below replaces it. Finding and inserting are
    // one operation here, as the placeholder costs nothing to make, unlike a Formula.
    const auto [at, added] = found.try_emplace(&entry, -1);
    // Whatever the lookup returns is kept, so a symbol is not searched for again even when it
    // names no quantity.
    if (added)
        at->second = quantity_named(entry.symbol);
    return at->second;
}
