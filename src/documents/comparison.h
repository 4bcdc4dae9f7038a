// Two cycles compared: the reference, which is the main cycle with a few of
// its inputs changed (`--confronto p2=8,T3c=700`, or p2:8 in the page's
// address), its numbers beside the main cycle's, and both reports.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "documents/inputs.h"
#include "documents/plot_data.h"

Inputs inputs_of(const PlotData& p);

// One changed value: which input (its number in the table of inputs) and
// its value.
struct Change {
    int input;
    Quantity value;
};

// Reads "NOME=VALORE,NOME=VALORE…" (or NOME:VALORE, as the page's address
// writes it), each value read and checked as its own option or temperature
// is; an empty text changes nothing.  False, with a one-line message, on a
// bad name, a bad value, or a name given twice.
bool read_changes(const std::string& text, std::vector<Change>& changes, std::string& error);

// The inputs with the changes made.
Inputs changed(Inputs inputs, const std::vector<Change>& changes);

// The numbers of the inputs in which `reference` differs from `main`, in
// the table's order.
std::vector<int> differing(const Inputs& main, const Inputs& reference);

// Those values as a comparison is written: "p2=8,T3c=700" with `separator`
// '=' (or ':' for an address), each value the shortest text that reads as
// it; empty where the two cycles coincide.
std::string changes_text(const Inputs& main, const Inputs& reference, char separator = '=');

// The inputs in one line, as a comparison names them: "T1c=20 T3c=650 p2=8
// alesaggio=54 cilindrata=100 attrito=0.1 fseg=10", with those of the real
// cycle where it is real or `real_said`.
std::string inputs_line(const Inputs& inputs, bool real_said = false);

// The main cycle with its reference: the reference's numbers, without the
// cycles over the ranges, which its figures do not show.
void add_reference(PlotData& p, const Inputs& reference);

// One row of the comparison: a quantity of the report, or a state's P, V or
// T; its unit ("°C", "" for a pure number); its value in each cycle, their
// difference and their ratio, each from the stored values and stored in
// turn.  The ratio of two temperatures in °C is that of the same in K.
// An efficiency of a cycle that runs backwards, or of a heat zero but for
// rounding, is no efficiency: not marked, nor compared (no difference, no
// ratio), and `why` says so.  `input` is the input that the row restates
// (P2 and P3 the compression pressure, the states' T1 and T3 the
// temperatures, V1 the volume, coeff_attr the friction), or -1.
struct ComparisonRow {
    std::string name, unit;
    Quantity ciclo, riferimento, differenza, rapporto;
    bool ciclo_marked = true, riferimento_marked = true;
    std::string why;
    int input = -1;
};

// One row per quantity of the report, from corsa to Lp, then the P, V and
// T of the five states but for the volumes V2 and V3, which the report's
// rows hold; none without a reference.
std::vector<ComparisonRow> comparison_rows(const PlotData& p);

// Why a cycle's efficiencies are not marked, or "" where they are.
std::string why_no_efficiency(const PlotData& p);

// Both reports, each under a line that names its inputs: "Ciclo: …", the
// main cycle's report, an empty line, "Riferimento: …" and its report.
std::string comparison_report(const PlotData& p);

// The line (from 0) of the main cycle's first crank step's row in that text.
int comparison_report_first_row(const PlotData& p);
