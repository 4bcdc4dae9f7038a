// A stored value as the tables write it, and the shortest text that reads
// back as it.
#pragma once

#include <string>

#include "engine/quantity.h"

// A value as a table writes it: the fewest digits that read back as the
// stored float; empty where it is not finite.
std::string table_field(Quantity value);

// The shortest text that the reader reads as `value`: the shortest digits
// of the float, an infinity as a number beyond the float range ("1e39").
std::string shortest_text(Quantity value);
