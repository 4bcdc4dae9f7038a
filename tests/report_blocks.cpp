// For the tests that compare reports on many inputs in one process: reads
// lines of input and writes, for each, the report blocks that
// brayton-plot --resoconto writes for its two words, each followed by a NUL
// character; a line that brayton-plot would refuse (not two whole numbers)
// gives the NUL alone.
#include <cfenv>
#include <iostream>
#include <sstream>
#include <string>

#include "plot/plot_data.h"
#include "reader/reader.h"

int main()
{
    std::fesetenv(FE_DFL_ENV);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string a, b, extra;
        Quantity T1c, T3c;
        if (words >> a >> b && !(words >> extra) && read_whole_number(a, T1c) && read_whole_number(b, T3c))
            std::cout << plot_data(T1c, T3c).report;
        std::cout << '\0';
    }
    return std::cout.flush() ? 0 : 1;
}
