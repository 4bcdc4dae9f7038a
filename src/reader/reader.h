// The reader layer (src/reader/), above the engine: it includes only
// engine/quantity.h.
//
// The number reader shared by the faces: the dialogue's rules for reading a
// number and the closing character, one character at a time from a stream
// buffer or a text, in bounded memory however long the number is.
#pragma once

#include <algorithm>
#include <array>
#include <ostream>
#include <streambuf>
#include <string>

#include "engine/quantity.h"

// The text of a decimal number, kept in bounded memory however long it is:
// the sign, the first `kept_digits` significant digits, whether any non-zero
// digit was dropped after them, the power of ten of the first significant
// digit and the written exponent, both saturating.  Its canonical text,
// "-0.<digits>e<exponent>", rounds to the same double as the whole text:
// every halfway point between two doubles has at most 768 significant
// digits, so the kept digits and one non-zero digit standing for the
// dropped ones lie on the same side of each of them as the whole number.
class DecimalText {
public:
    static constexpr int kept_digits = 800;
    using Text = std::array<char, kept_digits + 32>;

    void sign(char ch) { negative_ = ch == '-'; }
    void exponent_sign(char ch) { exponent_negative_ = ch == '-'; }

    // A digit before the exponent marker, before or after the decimal point.
    void digit(char ch, bool after_point)
    {
        any_digit_ = true;
        if (count_ == 0 && ch == '0') {  // a leading zero
            if (after_point && scale_ > -saturation)
                --scale_;
            return;
        }
        if (!after_point && scale_ < saturation)
            ++scale_;
        if (count_ < kept_digits)
            digits_[count_++] = ch;
        else if (ch != '0')
            dropped_ = true;
    }

    void exponent_digit(char ch) { exponent_ = std::min(exponent_ * 10 + (ch - '0'), saturation); }

    bool has_digits() const { return any_digit_; }

    // Writes the canonical text, terminated by a NUL, into `text`.
    void canonical(Text& text) const;

private:
    static constexpr long long limit = 100000;
    static constexpr long long saturation = 1'000'000'000'000'000;  // ten times it still fits

    std::array<char, kept_digits> digits_{};
    int count_ = 0;
    bool any_digit_ = false;
    bool dropped_ = false;
    bool negative_ = false;
    bool exponent_negative_ = false;
    long long scale_ = 0;     // the power of ten just above the first significant digit
    long long exponent_ = 0;  // the written exponent, without its sign
};

// Where the reader's characters come from, one at a time: a text held in
// memory, read where it lies (the page's fields), or, through the virtual
// functions, a stream buffer (the console's input), each character taken
// from it only when the reader takes it.
class CharacterSource {
public:
    static constexpr int end_of_input = -1;

    CharacterSource(const CharacterSource&) = delete;
    CharacterSource& operator=(const CharacterSource&) = delete;

    // The next character (as an unsigned char), left in the input.
    int peek() { return next_ != end_ ? static_cast<unsigned char>(*next_) : peek_more(); }
    // Takes the next character and returns the one after it.
    int advance()
    {
        if (next_ == end_)
            return advance_more();
        ++next_;
        return peek();
    }
    // Takes the next character and returns it.
    int take() { return next_ != end_ ? static_cast<unsigned char>(*next_++) : take_more(); }
    // Before a read that can wait for input.
    virtual void before_waiting() {}

protected:
    CharacterSource(const char* begin, const char* end) : next_(begin), end_(end) {}
    ~CharacterSource() = default;
    virtual int peek_more() { return end_of_input; }
    virtual int advance_more() { return end_of_input; }
    virtual int take_more() { return end_of_input; }

private:
    const char* next_;
    const char* end_;
};

// The characters of a text, which must outlive the source.
class TextSource final : public CharacterSource {
public:
    explicit TextSource(const std::string& text) : CharacterSource(text.data(), text.data() + text.size()) {}
};

// The characters of a stream buffer; `prompts` is flushed before every read
// that can wait for input.
class StreamSource final : public CharacterSource {
public:
    StreamSource(std::streambuf& in, std::ostream& prompts)
        : CharacterSource(nullptr, nullptr), in_(in), prompts_(prompts)
    {
    }
    void before_waiting() override { prompts_.flush(); }

private:
    int peek_more() override;
    int advance_more() override;
    int take_more() override;
    std::streambuf& in_;
    std::ostream& prompts_;
};

// Reads numbers and the closing character from a source, one character at
// a time.  The condition of the input (good, end reached, failed) is the
// reader's own record: once the input has ended or failed it stays so, and
// later reads neither wait nor consume anything.
class Reader {
public:
    explicit Reader(CharacterSource& in) : in_(in) {}

    bool good() const { return !eof_ && !failed_; }
    bool eof() const { return eof_; }
    bool failed() const { return failed_; }

    // Reads one number: an optional sign, digits with at most one decimal
    // point, then an optional exponent marker (only after a digit) with an
    // optional sign and digits.  The first character that does not fit stays
    // in the input.  On failure the quantity keeps its value.  A number of
    // any length is read in the same small amount of memory.
    void read_number(Quantity& quantity);

    // The same, into a double before it is stored: false, with `value`
    // unchanged, where no number reads.
    bool read_value(double& value);

    // Whether a number read was beyond the range of double, and so failed.
    bool beyond_double() const { return beyond_double_; }

    // Skips white space and takes the next character; the rest of its line
    // is left unread.
    void read_character(char& c);

private:
    using int_type = int;

    static int_type eof_char() { return CharacterSource::end_of_input; }
    // Explicit comparisons: a byte above 127 is neither a digit nor a blank.
    static bool is_digit(int_type ch) { return ch >= '0' && ch <= '9'; }
    static bool is_white_space(int_type ch)
    {
        return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
    }

    // Returns the first character that is not white space, left in the
    // input; at the end of input the read has failed.
    int_type skip_white_space();

    CharacterSource& in_;
    bool eof_ = false;
    bool failed_ = false;
    bool beyond_double_ = false;
};

// Reads `text` as one number by the rules above, from its first character
// to its last, as a command-line argument or a text field is read: false,
// with `quantity` unchanged, if it is not a number or not only a number
// (white space before or after it included).
bool read_whole_number(const std::string& text, Quantity& quantity);

// What a whole text reads as, by the same rules, before it is stored:
// whether it reads, the double it reads as, and, where it does not read,
// whether it is a number to its end but one beyond the range of double.
struct WholeNumber {
    bool read = false;
    bool beyond = false;
    double value = 0;
};
WholeNumber read_whole_text(const std::string& text);
