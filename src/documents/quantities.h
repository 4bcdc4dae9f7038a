// The quantities that the documents name, in one table: each with its
// symbol (as the formulas of the worked solution, the questions and
// --domande write it), its unit, its words, where its value is read from
// and which documents show it.  The solution's values, the questions and
// the key's columns, the comparison's rows, the columns of the tables over
// the ranges and the help's lists of names are made from it, in its order;
// a new quantity is a new row.
//
// The inputs are quantities too: each row of the table of inputs (inputs.h)
// that has no row here is one, under its symbol in the formulas, so that a
// new input needs no row of its own here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "documents/plot_data.h"
#include "engine/crank_sweep.h"
#include "engine/engine_data.h"
#include "engine/ideal_cycle.h"
#include "engine/quantity.h"

// When a document shows a quantity: for every cycle, only for a real one,
// only for one with a regenerator, or at a crank step.
enum class ShownFor : unsigned char { always, real, regenerated, crank };

struct QuantityInfo {
    const char* symbol;
    const char* unit = "";  // "" for a pure number
    const char* said = "";  // what it is, as a question and a key say it
    ShownFor shown = ShownFor::always;
    bool question = false;             // it may be asked in an exercise
    bool compared = false;             // a row of the comparison of two cycles, in the report's order
    bool efficiency = false;           // an efficiency: not compared where a cycle gives none
    bool performance = false;          // in the table of the second law and of an engineer's numbers
    const char* asked_as = nullptr;    // its name in the questions and the key, where that is not its symbol
    const char* in_symbols = nullptr;  // how a formula writes it in symbols, where that is not its symbol
    // How a student works it out from the data where the solution writes
    // only its value (the adiabatics' exponents, from k).
    const char* worked = nullptr;
    const char* report = nullptr;  // what stands before its value in brayton's report, where it prints it

    // Where its value is read from: a constant, or a member of one of these.
    double constant = 0;
    Quantity PlotData::*plot = nullptr;
    const Quantity EngineData::*data = nullptr;
    Quantity IdealCycle::*cycle = nullptr;
    Quantity CrankSweep::*sweep = nullptr;  // of the turn; with `step`, what the steps come to
    Quantity CrankStep::*step = nullptr;    // of a crank step
    bool before = false;                    // of the step before (0 before the first)
    bool step_number = false;               // the crank step's number
    bool angle = false;                     // the crank's angle, in radians
    int input = -1;                         // an input of the table of inputs, with no row of its own
};

// clang-format off
inline constexpr QuantityInfo quantity_table[] = {
    // The data of the problem, and the constants of the model.
    {.symbol = "alesaggio", .unit = "mm", .data = &EngineData::alesaggio},
    {.symbol = "V1", .unit = "cm³", .data = &EngineData::V1},
    {.symbol = "P1", .unit = "atm", .data = &EngineData::P1},
    {.symbol = "P2", .unit = "atm", .report = " P2 = ", .data = &EngineData::P2},
    {.symbol = "T1c", .unit = "°C", .report = " T1c = ", .plot = &PlotData::T1c},
    {.symbol = "T3c", .unit = "°C", .report = " T3c = ", .plot = &PlotData::T3c},
    {.symbol = "eta_c", .shown = ShownFor::real, .report = " eta_c = ", .data = &EngineData::eta_c},
    {.symbol = "eta_e", .shown = ShownFor::real, .report = " eta_e = ", .data = &EngineData::eta_e},
    {.symbol = "rigenerazione", .shown = ShownFor::real,
     .report = " rigenerazione = ", .data = &EngineData::rigenerazione},
    {.symbol = "k", .constant = gas::k},
    {.symbol = "e1", .in_symbols = "((k−1)/k)", .worked = "({k} − 1) / {k}", .constant = gas::e1},
    {.symbol = "e2", .in_symbols = "(1/k)", .worked = "1 / {k}", .constant = gas::e2},
    {.symbol = "e3", .in_symbols = "(k−1)", .worked = "{k} − 1", .constant = gas::e3},
    {.symbol = "cp", .unit = "cal/(g·K)", .constant = 0.25},
    {.symbol = "cv", .unit = "cal/(g·K)", .constant = 0.1814},
    {.symbol = "Ra", .unit = "J/(g·K)", .constant = 0.287},
    {.symbol = "π", .constant = 3.14159},

    // The engine and its charge.
    {.symbol = "Sup_cil", .unit = "cm²", .data = &EngineData::Sup_cil},
    {.symbol = "corsa", .unit = "mm", .said = "corsa del pistone", .question = true, .compared = true,
     .report = " corsa = ", .data = &EngineData::corsa},
    {.symbol = "r", .unit = "mm", .data = &EngineData::r},
    {.symbol = "b", .unit = "mm", .data = &EngineData::b},
    {.symbol = "T1", .unit = "K", .data = &EngineData::T1},
    {.symbol = "T3", .unit = "K", .data = &EngineData::T3},
    {.symbol = "Maria", .unit = "g", .said = "massa dell'aria aspirata", .question = true, .compared = true,
     .report = " massa dell'aria = ", .data = &EngineData::Maria},
    {.symbol = "Cp", .unit = "J/K", .said = "capacità termica della carica a pressione costante", .question = true,
     .compared = true, .report = " Cp = ", .data = &EngineData::Cp},
    {.symbol = "Cv", .unit = "J/K", .said = "capacità termica della carica a volume costante", .question = true,
     .compared = true, .report = " Cv = ", .data = &EngineData::Cv},
    {.symbol = "R", .unit = "J/K", .said = "costante dei gas della carica, Maria · Ra", .question = true,
     .compared = true, .report = " R = ", .data = &EngineData::R},

    // The cycle, as the report gives it.
    {.symbol = "T2", .unit = "K", .cycle = &IdealCycle::T2},
    {.symbol = "T2c", .unit = "°C", .said = "temperatura di fine compressione", .question = true, .compared = true,
     .report = " T2c = ", .cycle = &IdealCycle::T2c},
    {.symbol = "V2", .unit = "cm³", .said = "volume di fine compressione", .question = true, .compared = true,
     .report = " V2 = ", .cycle = &IdealCycle::V2},
    {.symbol = "V3", .unit = "cm³", .said = "volume di fine riscaldamento", .question = true, .compared = true,
     .report = " V3 = ", .cycle = &IdealCycle::V3},
    {.symbol = "L12", .unit = "J", .said = "lavoro della compressione 1-2, fatto sul gas", .question = true,
     .compared = true, .report = " L12 = ", .cycle = &IdealCycle::L12},
    {.symbol = "P3", .unit = "atm", .cycle = &IdealCycle::P3},
    {.symbol = "T4", .unit = "K", .cycle = &IdealCycle::T4},
    {.symbol = "T4c", .unit = "°C", .said = "temperatura dopo l'espansione 3-4 fino a V1", .question = true,
     .compared = true, .report = " T4c = ", .cycle = &IdealCycle::T4c},
    {.symbol = "T5", .unit = "K", .cycle = &IdealCycle::T5},
    {.symbol = "T5c", .unit = "°C", .said = "temperatura dopo l'espansione 3-5 fino a P1", .question = true,
     .compared = true, .report = " T5c = ", .cycle = &IdealCycle::T5c},
    {.symbol = "L23", .unit = "J", .said = "lavoro del gas nel riscaldamento 2-3", .question = true, .compared = true,
     .report = " L23 = ", .cycle = &IdealCycle::L23},
    {.symbol = "L34", .unit = "J", .said = "lavoro del gas nell'espansione 3-4", .question = true, .compared = true,
     .report = " L34 = ", .cycle = &IdealCycle::L34},
    {.symbol = "L35", .unit = "J", .said = "lavoro del gas nell'espansione 3-5", .question = true, .compared = true,
     .report = " L35 = ", .cycle = &IdealCycle::L35},
    {.symbol = "L51", .unit = "J", .said = "lavoro del ritorno 5-1 a pressione costante, fatto sul gas",
     .question = true, .compared = true, .report = " L51 = ", .cycle = &IdealCycle::L51},
    {.symbol = "Q23", .unit = "J", .said = "calore fornito nel riscaldamento 2-3", .question = true, .compared = true,
     .report = " Q23 = ", .cycle = &IdealCycle::Q23},
    {.symbol = "Ltag", .unit = "J", .said = "lavoro netto del ciclo tagliato 1-2-3-4-1", .question = true,
     .compared = true, .report = " Ltag = ", .cycle = &IdealCycle::Ltag},
    {.symbol = "rendimento", .said = "rendimento del ciclo tagliato 1-2-3-4-1", .question = true, .compared = true,
     .efficiency = true, .report = " rend = ", .cycle = &IdealCycle::rendimento},
    {.symbol = "Lteor", .unit = "J", .said = "lavoro netto del ciclo teorico 1-2-3-5-1", .question = true,
     .compared = true, .report = " Lteor = ", .cycle = &IdealCycle::Lteor},
    {.symbol = "rend_teor", .said = "rendimento del ciclo teorico 1-2-3-5-1", .question = true, .compared = true,
     .efficiency = true, .report = " rend_teor = ", .cycle = &IdealCycle::rend_teor},

    // The friction of the turn; the report gives the coefficient after the efficiencies.
    {.symbol = "coeff_attr", .compared = true, .report = " coeff_attr = ", .sweep = &CrankSweep::coeff_attr},
    {.symbol = "Fseg", .unit = "N", .sweep = &CrankSweep::Fseg},
    {.symbol = "Lseg", .unit = "J", .said = "lavoro d'attrito dei segmenti in un giro", .question = true,
     .compared = true, .report = " Lseg= ", .sweep = &CrankSweep::Lseg},
    {.symbol = "Lp", .unit = "J", .said = "perdita per attrito in un giro, Lattr + Lseg", .question = true,
     .compared = true, .report = " Lp = ", .sweep = &CrankSweep::Lp},

    // The real cycle: the ideal ends, the polytropics, what the losses
    // cost, and the regenerator.
    {.symbol = "T2s", .unit = "K", .said = "temperatura di fine compressione ideale (isentropica)",
     .shown = ShownFor::real, .question = true, .compared = true, .report = " T2s = ", .cycle = &IdealCycle::T2s},
    {.symbol = "V2s", .unit = "cm³", .shown = ShownFor::real, .cycle = &IdealCycle::V2s},
    {.symbol = "T4s", .unit = "K", .said = "temperatura di fine espansione ideale 3-4", .shown = ShownFor::real,
     .question = true, .compared = true, .report = " T4s = ", .cycle = &IdealCycle::T4s},
    {.symbol = "P4", .unit = "atm", .shown = ShownFor::real, .cycle = &IdealCycle::P4},
    {.symbol = "T5s", .unit = "K", .said = "temperatura di fine espansione ideale 3-5", .shown = ShownFor::real,
     .question = true, .compared = true, .report = " T5s = ", .cycle = &IdealCycle::T5s},
    {.symbol = "n_c", .said = "esponente della politropica di compressione 1-2", .shown = ShownFor::real,
     .question = true, .compared = true, .report = " n_c = ", .cycle = &IdealCycle::n_c},
    {.symbol = "n_e", .said = "esponente della politropica di espansione 3-4", .shown = ShownFor::real,
     .question = true, .compared = true, .report = " n_e = ", .cycle = &IdealCycle::n_e},
    {.symbol = "V5", .unit = "cm³", .shown = ShownFor::real, .cycle = &IdealCycle::V5},
    {.symbol = "n_35", .said = "esponente della politropica di espansione 3-5",
     .shown = ShownFor::real, .question = true, .compared = true, .report = " n_35 = ", .cycle = &IdealCycle::n_35},
    {.symbol = "Lc", .unit = "J", .said = "lavoro netto perso per le perdite della compressione",
     .shown = ShownFor::real, .question = true, .compared = true, .report = " Lc = ", .cycle = &IdealCycle::Lc},
    {.symbol = "Le", .unit = "J", .said = "lavoro netto perso per le perdite dell'espansione 3-5",
     .shown = ShownFor::real, .question = true, .compared = true, .report = " Le = ", .cycle = &IdealCycle::Le},
    {.symbol = "Le4", .unit = "J", .said = "lavoro perso per le perdite dell'espansione 3-4", .shown = ShownFor::real,
     .question = true, .compared = true, .report = " Le4 = ", .cycle = &IdealCycle::Le4},
    {.symbol = "Tx", .unit = "K", .said = "temperatura dell'aria all'uscita del rigeneratore",
     .shown = ShownFor::regenerated, .question = true, .compared = true, .report = " Tx = ", .cycle = &IdealCycle::Tx},
    {.symbol = "Ty", .unit = "K", .said = "temperatura dello scarico all'uscita del rigeneratore",
     .shown = ShownFor::regenerated, .question = true, .compared = true, .report = " Ty = ", .cycle = &IdealCycle::Ty},
    {.symbol = "Q_rig", .unit = "J", .said = "calore recuperato dal rigeneratore", .shown = ShownFor::regenerated,
     .question = true, .compared = true, .report = " Q_rig = ", .cycle = &IdealCycle::Q_rig},
    {.symbol = "Q_est", .unit = "J", .said = "calore fornito dall'esterno con il rigeneratore",
     .shown = ShownFor::regenerated, .question = true, .compared = true, .report = " Q_est = ",
     .cycle = &IdealCycle::Q_est},
    {.symbol = "rend_rig", .said = "rendimento del ciclo teorico con il rigeneratore", .shown = ShownFor::regenerated,
     .question = true, .compared = true, .report = " rend_rig = ", .cycle = &IdealCycle::rend_rig},

    // The second law and an engineer's numbers (--csv prestazioni).
    {.symbol = "Sgen12", .unit = "J/K", .said = "entropia generata nella compressione 1-2",
     .shown = ShownFor::real, .question = true, .performance = true, .cycle = &IdealCycle::Sgen12},
    {.symbol = "Sgen34", .unit = "J/K", .said = "entropia generata nell'espansione 3-4",
     .shown = ShownFor::real, .question = true, .performance = true, .cycle = &IdealCycle::Sgen34},
    {.symbol = "Sgen35", .unit = "J/K", .said = "entropia generata nell'espansione 3-5",
     .shown = ShownFor::real, .question = true, .performance = true, .cycle = &IdealCycle::Sgen35},
    {.symbol = "Lirr12", .unit = "J",
     .said = "lavoro perso per l'irreversibilità della compressione 1-2, T1 · Sgen12", .shown = ShownFor::real,
     .question = true, .performance = true, .cycle = &IdealCycle::Lirr12},
    {.symbol = "Lirr34", .unit = "J",
     .said = "lavoro perso per l'irreversibilità dell'espansione 3-4, T1 · Sgen34", .shown = ShownFor::real,
     .question = true, .performance = true, .cycle = &IdealCycle::Lirr34},
    {.symbol = "Lirr35", .unit = "J",
     .said = "lavoro perso per l'irreversibilità dell'espansione 3-5, T1 · Sgen35", .shown = ShownFor::real,
     .question = true, .performance = true, .cycle = &IdealCycle::Lirr35},
    {.symbol = "rcomp_tag",
     .said = "rapporto tra il lavoro di compressione e quello di espansione del ciclo tagliato, L12/L34",
     .question = true, .performance = true, .cycle = &IdealCycle::rcomp_tag},
    {.symbol = "rcomp_teor",
     .said = "rapporto tra il lavoro di compressione e quello di espansione del ciclo teorico, L12/L35",
     .question = true, .performance = true, .cycle = &IdealCycle::rcomp_teor},
    {.symbol = "l_tag", .unit = "kJ/kg",
     .said = "lavoro netto del ciclo tagliato per unità di massa d'aria", .question = true, .performance = true,
     .cycle = &IdealCycle::l_tag},
    {.symbol = "l_teor", .unit = "kJ/kg",
     .said = "lavoro netto del ciclo teorico per unità di massa d'aria", .question = true, .performance = true,
     .cycle = &IdealCycle::l_teor},
    {.symbol = "rend_carnot", .said = "rendimento del ciclo di Carnot tra T1 e T3",
     .question = true, .performance = true, .cycle = &IdealCycle::rend_carnot},
    {.symbol = "rend_II_tag",
     .said = "rendimento del ciclo tagliato come frazione di quello di Carnot", .question = true, .performance = true,
     .cycle = &IdealCycle::rend_II_tag},
    {.symbol = "rend_II_teor",
     .said = "rendimento del ciclo teorico come frazione di quello di Carnot", .question = true, .performance = true,
     .cycle = &IdealCycle::rend_II_teor},
    {.symbol = "rend_II_rig",
     .said = "rendimento del ciclo teorico con il rigeneratore come frazione di quello di Carnot",
     .shown = ShownFor::regenerated, .question = true, .performance = true, .cycle = &IdealCycle::rend_II_rig},

    // A crank step.
    {.symbol = "i", .shown = ShownFor::crank, .step_number = true},
    {.symbol = "alfa", .unit = "rad", .shown = ShownFor::crank, .step = &CrankStep::alfa, .angle = true},
    {.symbol = "alfag", .unit = "°", .shown = ShownFor::crank, .report = "angolo= ", .step = &CrankStep::alfag},
    {.symbol = "sinalfa", .shown = ShownFor::crank, .step = &CrankStep::sinalfa},
    {.symbol = "ph", .unit = "mm", .shown = ShownFor::crank, .step = &CrankStep::ph},
    {.symbol = "psucc", .unit = "mm", .shown = ShownFor::crank, .report = "px= ", .step = &CrankStep::psucc},
    {.symbol = "V", .unit = "cm³", .shown = ShownFor::crank, .step = &CrankStep::V},
    {.symbol = "pprec", .unit = "mm", .shown = ShownFor::crank, .step = &CrankStep::psucc, .before = true},
    {.symbol = "deltap", .unit = "mm", .shown = ShownFor::crank, .step = &CrankStep::deltap},
    {.symbol = "P", .unit = "atm", .said = "pressione relativa del gas", .shown = ShownFor::crank, .question = true,
     .report = " P= ", .step = &CrankStep::P},
    {.symbol = "Ft", .unit = "N", .said = "forza del gas sul pistone", .shown = ShownFor::crank, .question = true,
     .report = " Ft= ", .step = &CrankStep::Ft},
    {.symbol = "tgbeta", .shown = ShownFor::crank, .step = &CrankStep::tgbeta},
    {.symbol = "Fn", .unit = "N", .shown = ShownFor::crank, .step = &CrankStep::Fn},
    {.symbol = "Fattr", .unit = "N", .said = "forza d'attrito sulla parete", .shown = ShownFor::crank,
     .question = true, .asked_as = "Fa", .report = " Fa= ", .step = &CrankStep::Fattr},
    {.symbol = "Lattr_prec", .unit = "J", .shown = ShownFor::crank, .step = &CrankStep::Lattr, .before = true},
    {.symbol = "Lattr", .unit = "J", .shown = ShownFor::crank, .report = " La= ",
     .sweep = &CrankSweep::Lattr, .step = &CrankStep::Lattr},
};
// clang-format on

// The questions asked where an exercise names none: at levels 1 to 3, and
// at level 4, the real cycle's.
inline constexpr const char* default_questions = "T2c,V3,L12,Q23,T4c,Ltag,rendimento,rend_teor";
inline constexpr const char* real_questions_asked = "T2c,T5c,L12,L35,Lteor,rend_teor,Lc,Le,Q_rig,Q_est,rend_rig";

// Every quantity: the rows of the table, then the inputs that have none.
const std::vector<QuantityInfo>& quantities();
inline int quantity_count()
{
    return static_cast<int>(quantities().size());
}
inline const QuantityInfo& quantity(int n)
{
    return quantities()[static_cast<std::size_t>(n)];
}

// The number of the quantity called `symbol`, or -1.
int quantity_named(std::string_view symbol);

// The number of the quantity that is `member` of the cycle, of the sweep,
// of a crank step, of the engine and its charge; -1 where there is none.
int quantity_of(Quantity IdealCycle::*member);
int quantity_of(Quantity CrankSweep::*member);
int quantity_of(Quantity CrankStep::*member);

// The symbol of the quantity that is `member` of the cycle.
const char* symbol_of(Quantity IdealCycle::*member);

// The name of quantity `n` in the questions and the key: its symbol, or
// the name it is asked as ("Fa").
const char* quantity_name(const QuantityInfo& q);

// Its value in `p`, as stored: at crank step `step` (1 to 36) for one of a
// crank step, with 0 after the turn (what the steps come to, where the
// sweep keeps it; else not a number).
double quantity_value(const QuantityInfo& q, const PlotData& p, int step = 0);

// Whether quantity `q` is one of the real cycle (shown only for a real one).
inline bool of_real_cycle(const QuantityInfo& q)
{
    return q.shown == ShownFor::real || q.shown == ShownFor::regenerated;
}

// A value for each quantity, by its number: not a number where none is known.
class Values {
public:
    Values();
    double& operator[](int n) { return v_[static_cast<std::size_t>(n)]; }
    double operator[](int n) const { return v_[static_cast<std::size_t>(n)]; }

private:
    std::vector<double> v_;
};

// A unit as the headers of the tables write it, in ASCII ("C", "cm3").
std::string ascii_unit(const std::string& unit);

// A column of a table as its header names it: the symbol, then "_" and
// its unit in ASCII where it has one ("Q23_J", "T2c_C", "rendimento").
std::string column_name(const char* symbol, const char* unit);
