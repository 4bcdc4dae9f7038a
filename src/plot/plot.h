// A face (src/plot/): brayton-plot's command line, its main and its output
// file; it includes the layers below it (figures, documents, reader,
// engine), never another face.
//
// Plot front end: the command line of brayton-plot, which draws the cycle
// and the crank turn as SVG or writes their numbers as CSV.
#pragma once

#include <string>
#include <vector>

#include "documents/comparison.h"
#include "documents/quoted.h"
#include "documents/tables.h"
#include "engine/crank_sweep.h"
#include "engine/engine_data.h"
#include "engine/quantity.h"
#include "figures/figures.h"

// What brayton-plot writes: the SVG drawing, a CSV table, the report, the
// worked solution or the key of a class's exercises.
enum class Product { drawing, table, report, solution, exercises };

struct PlotOptions {
    Inputs inputs;  // the temperatures and the engine of brayton unless the arguments say otherwise
    Product product = Product::drawing;
    bool one_figure = false;        // a single figure instead of the whole document
    Figure figure = Figure::pv;     // for a single figure
    Table table = Table::stati;     // for a table
    bool decimal_comma = false;     // ';' between the fields, ',' before the decimals
    std::string chosen;             // the option that chose the product ("--csv", …), empty for the drawing
    int angle = usual_crank_angle;  // the crank step of the worked solution and of the mechanism, degrees
    int exercises = 0;              // how many exercises in the key
    long long seed = 1;             // the first exercise's seed
    int level = 1;                  // of the exercises, 1 to 4
    std::string questions;          // asked in the exercises, names separated by commas; empty for the usual ones
    bool engine_given = false;      // an engine option was given
    bool compare = false;           // the cycle is compared with a reference...
    std::vector<Change> changes;    // ...which is the cycle with these values changed
    std::string output;             // a file; empty for standard output
    bool help = false;
    bool version = false;
};

// Reads the arguments (without the program name).  On a bad argument it
// returns false with a one-line message in `error`.
bool parse_arguments(const std::vector<std::string>& args, PlotOptions& options, std::string& error);
