// The built programs under test, and the closing prompt of the dialogue
// that the end-to-end tests wait for.
#pragma once

#include <string>

inline const std::string program = BRAYTON_PROGRAM;
inline const std::string plot_program = BRAYTON_PLOT_PROGRAM;
inline const std::string closing = " per terminare introdurre un carattere e premere return ";
