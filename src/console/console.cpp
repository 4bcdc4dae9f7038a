#include "console/console.h"

#include <cfenv>
#include <iostream>

#include "engine/crank_sweep.h"
#include "engine/engine_data.h"
#include "engine/ideal_cycle.h"
#include "reader/reader.h"

namespace {

// Constant-initialised, like every program-wide value: nothing runs before
// main restores the floating-point environment.
constinit const char stars[] = "************************************************************************";
static_assert(sizeof stars - 1 == 72);
// The caption between the asterisks: exactly 70 characters.
constinit const char caption[] = "   Ciclo Brayton ideale di un motore: lavori, rendimenti e attriti    ";
static_assert(sizeof caption - 1 == 70);

}  // namespace

void Start()
{
    // The quantities of the whole run, block by block.
    EngineData data;  // the fixed engine data and the piston area
    IdealCycle cycle;
    CrankSweep sweep;
    std::ostream& out = std::cout;

    out << "   " << stars << '\n';
    out << "   *" << caption << "*" << '\n';
    out << "   " << stars << '\n';
    out << "Questo programma calcola i parametri ed il rendimento di un motore " << '\n';
    out << " a ciclo Brayton " << '\n' << '\n';

    const Inputs usual;
    Quantity T1c = usual.T1c;  // ambient temperature, °C
    Quantity T3c = usual.T3c;  // maximum heating temperature, °C
    StreamSource input(*std::cin.rdbuf(), out);
    Reader reader(input);

    out << " Introdurre la temperatura ambiente in gradi centigradi T1c = ";
    reader.read_number(T1c);
    out << '\n';
    out << " Introdurre la temp. max di riscaldamento in gradi centigradi T3c = ";
    reader.read_number(T3c);
    out << '\n';

    Printed report;
    engine_data_block(data, T1c, T3c, report);
    ideal_cycle_block(cycle, data, report);
    crank_sweep_block(sweep, data, cycle, report);
    out << report.str();

    out << " per terminare introdurre un carattere e premere return ";
    char c = '\0';  // read and never used
    reader.read_character(c);
}

int main()
{
    // Plain IEEE arithmetic, whatever start-up code the toolchain linked in
    // (fast-math start-up code flushes subnormals to zero).
    std::fesetenv(FE_DFL_ENV);

    Start();

    // A report that could not be written must not look like a success.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "brayton: errore di scrittura, il resoconto non e' completo\n";
        return 1;
    }
    return 0;
}
