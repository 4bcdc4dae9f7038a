#include "reader/reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

void DecimalText::canonical(Text& text) const
{
    char* out = text.data();
    if (negative_)
        *out++ = '-';
    *out++ = '0';
    if (count_ > 0) {
        *out++ = '.';
        out = std::copy(digits_.data(), digits_.data() + count_, out);
        if (dropped_)
            *out++ = '1';
        // Far beyond the range of double either way: 0.1e100000 still
        // overflows and 0.9e-100000 still becomes zero.
        const long long exponent = std::clamp(scale_ + (exponent_negative_ ? -exponent_ : exponent_), -limit, limit);
        *out++ = 'e';
        out = std::to_chars(out, text.data() + text.size() - 1, exponent).ptr;
    }
    *out = '\0';
}

void Reader::read_number(Quantity& quantity)
{
    double value = 0;
    if (read_value(value))
        quantity = value;
}

bool Reader::read_value(double& value)
{
    if (!good()) {
        failed_ = true;
        return false;
    }
    in_.before_waiting();
    int_type ch = skip_white_space();
    if (ch == eof_char())
        return false;

    DecimalText number;
    bool point = false, marker = false, taken = false;
    int_type last = 0;
    for (;;) {
        if (is_digit(ch)) {
            // A run of digits, the most of a long number, in a loop of its own.
            do {
                if (marker)
                    number.exponent_digit(static_cast<char>(ch));
                else
                    number.digit(static_cast<char>(ch), point);
                ch = in_.advance();
            } while (is_digit(ch));
            taken = true;
            last = '0';
            if (ch == eof_char()) {
                eof_ = true;
                break;
            }
            continue;
        } else if ((ch == '+' || ch == '-') && !taken) {
            number.sign(static_cast<char>(ch));
        } else if ((ch == '+' || ch == '-') && (last == 'e' || last == 'E')) {
            number.exponent_sign(static_cast<char>(ch));
        } else if (ch == '.' && !point && !marker) {
            point = true;
        } else if ((ch == 'e' || ch == 'E') && number.has_digits() && !marker) {
            marker = true;
        } else {
            break;
        }
        taken = true;
        last = ch;
        ch = in_.advance();
        if (ch == eof_char()) {
            eof_ = true;
            break;
        }
    }

    // Nothing converts without a digit: a lone sign or point fails.
    if (!number.has_digits()) {
        failed_ = true;
        return false;
    }
    // The canonical text holds only a sign, digits, a point and an
    // exponent, so the C conversion (in the "C" locale the program never
    // leaves) reads it as a plain decimal, to the nearest double.
    DecimalText::Text text;
    number.canonical(text);
    errno = 0;
    const double converted = std::strtod(text.data(), nullptr);
    if (errno == ERANGE && std::fabs(converted) == HUGE_VAL) {
        failed_ = beyond_double_ = true;
        return false;
    }
    value = converted;
    return true;
}

void Reader::read_character(char& c)
{
    if (!good()) {
        failed_ = true;
        return;
    }
    in_.before_waiting();
    if (skip_white_space() != eof_char())
        c = static_cast<char>(in_.take());
}

Reader::int_type Reader::skip_white_space()
{
    int_type ch = in_.peek();
    while (ch != eof_char() && is_white_space(ch))
        ch = in_.advance();
    if (ch == eof_char())
        eof_ = failed_ = true;
    return ch;
}

namespace {

// A stream buffer's character, or its end, as a source gives them.
int from_stream(std::streambuf::int_type ch)
{
    return std::streambuf::traits_type::eq_int_type(ch, std::streambuf::traits_type::eof())
               ? CharacterSource::end_of_input
               : static_cast<int>(ch);
}

}  // namespace

int StreamSource::peek_more()
{
    return from_stream(in_.sgetc());
}

int StreamSource::advance_more()
{
    return from_stream(in_.snextc());
}

int StreamSource::take_more()
{
    return from_stream(in_.sbumpc());
}

WholeNumber read_whole_text(const std::string& text)
{
    WholeNumber whole;
    if (text.empty() || text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r'))
        return whole;
    TextSource in(text);
    Reader reader(in);
    double value = 0;
    const bool read = reader.read_value(value);
    // Beyond double counts only for a text that is a number to its end.
    whole.beyond = reader.beyond_double() && reader.eof();
    if (read && !reader.failed() && reader.eof())
        whole = {true, false, value};
    return whole;
}

bool read_whole_number(const std::string& text, Quantity& quantity)
{
    const WholeNumber whole = read_whole_text(text);
    if (whole.read)
        quantity = whole.value;
    return whole.read;
}
