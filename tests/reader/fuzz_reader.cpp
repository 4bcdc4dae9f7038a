// Fuzz target for the console reader: arbitrary bytes as the answers to the
// two prompts and the closing prompt.  A byte 0x01 followed by a count n
// stands for the byte before it repeated 64 n more times, so short inputs
// grow into numbers far longer than the digits the reader keeps.  Besides crashes, hangs and reads past
// the input (the sanitizers), it checks what the reader consumes and
// stores against an independent decimal conversion.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <system_error>

#include "reader/reader.h"

namespace {

void require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

bool same_bits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool white(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

// The text of a number as the rules gather it, written as a pattern:
// [sign] digits* [. digits*] and, after at least one digit, [e|E [sign] digits*],
// where the point may not follow the exponent.
bool is_number_text(const std::string& t)
{
    std::size_t k = 0, digits = 0;
    if (k < t.size() && (t[k] == '+' || t[k] == '-'))
        ++k;
    for (; k < t.size() && t[k] >= '0' && t[k] <= '9'; ++k)
        ++digits;
    if (k < t.size() && t[k] == '.')
        for (++k; k < t.size() && t[k] >= '0' && t[k] <= '9'; ++k)
            ++digits;
    if (k < t.size() && (t[k] == 'e' || t[k] == 'E') && digits > 0) {
        ++k;
        if (k < t.size() && (t[k] == '+' || t[k] == '-'))
            ++k;
        while (k < t.size() && t[k] >= '0' && t[k] <= '9')
            ++k;
    }
    return k == t.size();
}

// Whether `t` followed by `next` would still be a number's text: if so the
// reader stopped too early.
bool extends(const std::string& t, char next)
{
    return is_number_text(t + next);
}

std::size_t position(std::stringbuf& in)
{
    return static_cast<std::size_t>(in.pubseekoff(0, std::ios_base::cur, std::ios_base::in));
}

std::string expanded(const std::uint8_t* data, std::size_t size)
{
    std::string input;
    for (std::size_t k = 0; k < size; ++k) {
        if (data[k] == 0x01 && k + 1 < size && !input.empty() && input.size() < (std::size_t{1} << 20)) {
            input.append(64 * std::size_t{data[k + 1]}, input.back());
            ++k;
        } else {
            input += static_cast<char>(data[k]);
        }
    }
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input = expanded(data, size);
    std::stringbuf in(input);
    std::ostringstream prompts;
    StreamSource source(in, prompts);
    Reader reader(source);

    std::size_t at = 0;
    for (int read = 0; read < 3; ++read) {
        const bool was_good = reader.good();
        const double before = 0x1.5p-3;
        Quantity q = before;
        char c = '\x7f';
        if (read < 2)
            reader.read_number(q);
        else
            reader.read_character(c);
        const std::size_t now = position(in);
        require(now >= at && now <= input.size(), "the reader consumes a prefix of what is left");
        const std::string consumed = input.substr(at, now - at);
        at = now;

        if (!was_good) {
            require(consumed.empty() && same_bits(q, before) && c == '\x7f' && reader.failed(),
                    "after a failure or the end of input a read does nothing");
            continue;
        }
        std::size_t skip = 0;
        while (skip < consumed.size() && white(consumed[skip]))
            ++skip;
        const std::string text = consumed.substr(skip);
        const bool at_end = now == input.size();

        if (read == 2) {
            if (reader.failed()) {
                require(text.empty() && at_end && c == '\x7f', "the closing read fails only at the end");
            } else {
                require(text.size() == 1 && c == text[0] && !white(c), "the closing read takes one visible character");
            }
            continue;
        }

        require(reader.eof() == at_end, "the end of input is recorded when met");
        require(is_number_text(text), "only the characters of a number are gathered");
        require(at_end || !extends(text, input[now]), "the number ends at the first character that does not fit");
        if (!at_end)
            require(!text.empty() || !white(input[now]), "white space is skipped");

        // The independent conversion: from_chars takes no plus sign.
        const std::string unsigned_text = !text.empty() && text[0] == '+' ? text.substr(1) : text;
        double expected = 0;
        const auto [end, error] = std::from_chars(unsigned_text.data(), unsigned_text.data() + unsigned_text.size(),
                                                  expected, std::chars_format::general);
        const bool converted = end != unsigned_text.data();
        if (!converted) {
            require(reader.failed() && same_bits(q, before), "text with no number fails and keeps the value");
        } else if (error == std::errc::result_out_of_range) {
            // Beyond the range of double fails; below it, zero may be stored.
            require(reader.failed() ? same_bits(q, before) : static_cast<double>(q) == 0,
                    "out of range: failed and kept, or too small and zero");
        } else {
            require(!reader.failed(), "a number is stored");
            require(same_bits(q, static_cast<double>(static_cast<float>(expected))),
                    "the stored value is the nearest double rounded to float");
        }
    }
    return 0;
}
