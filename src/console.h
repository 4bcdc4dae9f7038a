// Console front end: the dialogue with the user and the rules for reading
// the two temperatures and the closing character.
#pragma once

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>

#include "quantity.h"

// Runs the whole dialogue: banner, the two prompts, the three blocks of the
// report and the closing prompt, on standard input and output.
void Start();

// Reads numbers and the closing character from a stream buffer, one
// character at a time.  The condition of the input (good, end reached,
// failed) is the reader's own record: once the input has ended or failed it
// stays so, and later reads neither wait nor consume anything.
class Reader {
public:
    // `prompts` is flushed before every read that can wait for input.
    Reader(std::streambuf& in, std::ostream& prompts) : in_(in), prompts_(prompts) {}

    bool good() const { return !eof_ && !failed_; }
    bool eof() const { return eof_; }
    bool failed() const { return failed_; }

    // Reads one number: an optional sign, digits with at most one decimal
    // point, then an optional exponent marker (only after a digit) with an
    // optional sign and digits.  The first character that does not fit stays
    // in the input.  On failure the quantity keeps its value.
    void read_number(Quantity& quantity)
    {
        if (!good()) {
            failed_ = true;
            return;
        }
        prompts_.flush();
        int_type ch = skip_white_space();
        if (ch == eof_char())
            return;

        std::string text;
        bool point = false, marker = false, digit = false;
        for (;;) {
            bool fits = false;
            if (is_digit(ch))
                fits = digit = true;
            else if (ch == '+' || ch == '-')
                fits = text.empty() || text.back() == 'e' || text.back() == 'E';
            else if (ch == '.' && !point && !marker)
                fits = point = true;
            else if ((ch == 'e' || ch == 'E') && digit && !marker)
                fits = marker = true;
            if (!fits)
                break;
            text += static_cast<char>(ch);
            ch = in_.snextc();
            if (ch == eof_char()) {
                eof_ = true;
                break;
            }
        }

        // The text holds only signs, digits, a point and a marker, so the C
        // conversion (in the "C" locale the program never leaves) reads it as
        // a plain decimal, to the nearest double; a marker without digits is
        // left over and ignored.
        errno = 0;
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        const bool overflow = errno == ERANGE && std::fabs(value) == HUGE_VAL;
        if (end == text.c_str() || overflow) {
            failed_ = true;
            return;
        }
        quantity = value;
    }

    // Skips white space and takes the next character; the rest of its line
    // is left unread.
    void read_character(char& c)
    {
        if (!good()) {
            failed_ = true;
            return;
        }
        prompts_.flush();
        if (skip_white_space() != eof_char())
            c = traits::to_char_type(in_.sbumpc());
    }

private:
    using traits = std::streambuf::traits_type;
    using int_type = traits::int_type;

    static int_type eof_char() { return traits::eof(); }
    // Explicit comparisons: a byte above 127 is neither a digit nor a blank.
    static bool is_digit(int_type ch) { return ch >= '0' && ch <= '9'; }
    static bool is_white_space(int_type ch)
    {
        return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
    }

    // Returns the first character that is not white space, left in the
    // input; at the end of input the read has failed.
    int_type skip_white_space()
    {
        int_type ch = in_.sgetc();
        while (ch != eof_char() && is_white_space(ch))
            ch = in_.snextc();
        if (ch == eof_char())
            eof_ = failed_ = true;
        return ch;
    }

    std::streambuf& in_;
    std::ostream& prompts_;
    bool eof_ = false;
    bool failed_ = false;
};
