// For the tests that compare many documents with the page's module, or
// many reports with brayton's, in one process instead of one each.
//
//   documents --resoconto   reads lines of input and writes, for each, the
//                           report blocks that brayton-plot --resoconto
//                           writes for its two words, then a NUL character;
//                           a line of other than two whole numbers gives
//                           the NUL alone
//   documents --kit         writes the tests' kit of sample inputs as
//                           brayton-plot's arguments, a line each
//   documents               reads lines of brayton-plot's arguments and
//                           writes, for each, every document brayton-plot
//                           writes for them, each followed by a NUL: the
//                           drawing, the report, each figure, each table,
//                           each table with --virgola (the comparison
//                           empty without --confronto); a line that
//                           brayton-plot refuses gives nothing
#include <cfenv>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "documents/comparison.h"
#include "documents/plot_data.h"
#include "documents/tables.h"
#include "figures/figures.h"
#include "kit.h"
#include "plot/plot.h"
#include "reader/reader.h"

int main(int argc, char** argv)
{
    std::fesetenv(FE_DFL_ENV);
    if (argc > 1 && std::strcmp(argv[1], "--kit") == 0) {
        for (const kit::Sample& s : kit::all())
            std::cout << kit::arguments_of(s.inputs) << '\n';
        return std::cout.flush() ? 0 : 1;
    }
    const bool reports = argc > 1 && std::strcmp(argv[1], "--resoconto") == 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        if (reports) {
            Quantity T1c, T3c;
            if (words.size() == 2 && read_whole_number(words[0], T1c) && read_whole_number(words[1], T3c))
                std::cout << report_of(plot_data(T1c, T3c));
            std::cout << '\0';
            continue;
        }
        PlotOptions options;
        std::string error;
        if (!parse_arguments(words, options, error))
            continue;
        const Inputs& given = options.inputs;
        PlotData p = plot_data(given.T1c, given.T3c, given.engine);
        if (options.compare)
            add_reference(p, changed(given, options.changes));
        std::cout << figures_svg(p) << '\0' << comparison_report(p) << '\0';
        for (const FigureInfo& f : figure_list)
            std::cout << figure_svg(p, f.figure) << '\0';
        for (const bool comma : {false, true})
            for (int t = 0; t <= static_cast<int>(Table::confronto); ++t)
                std::cout << table_csv(static_cast<Table>(t), p, comma) << '\0';
    }
    return std::cout.flush() ? 0 : 1;
}
