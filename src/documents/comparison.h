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
// alesaggio=54 cilindrata=100 attrito=0.1 fseg=10".
std::string inputs_line(const Inputs& inputs);

// The main cycle with its reference: the reference's numbers, without the
// cycles over the ranges, which its figures do not show.
void add_reference(PlotData& p, const Inputs& reference);

// One row of the comparison: a quantity of the report, or a state's P, V or
// T; its unit ("°C", "" for a pure number); its value in each cycle, their
// difference and their ratio, each from the stored values and stored in
// turn.
struct ComparisonRow {
    std::string name, unit;
    Quantity ciclo, riferimento, differenza, rapporto;
};

// One row per quantity of the report, from corsa to Lp, then the P, V and
// T of the five states; none without a reference.
std::vector<ComparisonRow> comparison_rows(const PlotData& p);

// Both reports, each under a line that names its inputs: "Ciclo: …", the
// main cycle's report, an empty line, "Riferimento: …" and its report.
std::string comparison_report(const PlotData& p);

// The line (from 0) of the main cycle's first crank step's row in that text.
int comparison_report_first_row(const PlotData& p);
