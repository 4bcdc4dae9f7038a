// The numbers of the drawings as CSV tables: the states of the cycle, the
// steps of the crank, the cycle over a range of maximum temperatures and
// over a range of compression pressures, the T–s diagram's points, the
// energy balance, the second law and the engineer's numbers, and two cycles
// compared.
#pragma once

#include <string>

#include "documents/number_text.h"
#include "documents/plot_data.h"

enum class Table { stati, manovella, temperature, pressioni, entropia, bilancio, prestazioni, confronto };

// The names, for a message: "stati, manovella, …, bilancio".
const char* table_names();

// The table called `name` on the command line; false if there is none.
bool table_named(const std::string& name, Table& table);

// One table: a header line, then one line per row.  Each quantity has the
// fewest digits that read back as the very float that was stored (1.1, not
// 1.10000002); a value that is not finite is an empty field.  With `decimal_comma`, for a
// spreadsheet set to Italian, the fields are separated by ';' and the
// decimals by ','; nothing else changes.
std::string table_csv(Table table, const PlotData& p, bool decimal_comma = false);
