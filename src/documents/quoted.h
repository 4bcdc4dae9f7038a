// What a message shows of an argument: its text with every control
// character escaped, so that no argument can move the terminal's cursor,
// forge a line of its own or make the message around it read in another
// order, and a long one shortened.
#pragma once

#include <string>

// The text with each control character, each backslash and each byte that
// is not whole UTF-8 escaped (\n, \t, \r, \\, \x1b), and each character
// that reorders or hides text (the bidirectional marks and isolates, the
// zero-width characters, U+2028, U+2029, U+FEFF) written as \u202E.
std::string escaped(const std::string& text);

// An argument in quotes, for a message: a long one is shortened to its
// start, with its length.
std::string in_quotes(const std::string& arg);
