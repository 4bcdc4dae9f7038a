// The number reader and the closing-character read, driven from strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "reader/reader.h"

namespace {

constexpr float kept = 20.0f;  // the value before the read
const float inf = std::numeric_limits<float>::infinity();

struct NumberCase {
    std::string input;
    float stored;      // the value afterwards (`kept` when the read failed)
    std::string rest;  // what stays in the input
    bool eof, failed;
};

std::string rest_of(std::stringbuf& buffer)
{
    std::string rest;
    for (int ch = buffer.sgetc(); ch != std::stringbuf::traits_type::eof(); ch = buffer.snextc())
        rest += static_cast<char>(ch);
    return rest;
}

class ReadNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadNumber, StoresConsumesAndReports)
{
    const NumberCase& c = GetParam();
    std::stringbuf in(c.input);
    std::ostringstream prompts;
    StreamSource source(in, prompts);
    Reader reader(source);
    Quantity q = kept;
    reader.read_number(q);
    EXPECT_EQ(static_cast<double>(q), static_cast<double>(c.stored));
    EXPECT_EQ(std::signbit(static_cast<double>(q)), std::signbit(c.stored));
    EXPECT_EQ(rest_of(in), c.rest);
    EXPECT_EQ(reader.eof(), c.eof);
    EXPECT_EQ(reader.failed(), c.failed);

    // The same text read where it lies, as the page reads a field: the same
    // number, the same characters left, the same condition.
    TextSource text(c.input);
    Reader from_text(text);
    Quantity t = kept;
    from_text.read_number(t);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(static_cast<double>(t))),
              std::bit_cast<std::uint32_t>(static_cast<float>(static_cast<double>(q))));
    std::string left;
    for (int ch = text.peek(); ch != CharacterSource::end_of_input; ch = text.advance())
        left += static_cast<char>(ch);
    EXPECT_EQ(left, c.rest);
    EXPECT_EQ(from_text.eof(), c.eof);
    EXPECT_EQ(from_text.failed(), c.failed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ReadNumber, testing::Values(
    // plain numbers, and what ends them
    NumberCase{"650", 650, "", true, false},
    NumberCase{"650\n", 650, "\n", false, false},
    NumberCase{" \t\r\n\v\f-12.5e1,", -125, ",", false, false},
    NumberCase{"+7 8", 7, " 8", false, false},
    NumberCase{"6.5e2", 650, "", true, false},
    NumberCase{"6.5E+2x", 650, "x", false, false},
    NumberCase{"25e-2 ", 0.25f, " ", false, false},
    NumberCase{".5 ", 0.5f, " ", false, false},
    NumberCase{"5.", 5, "", true, false},
    NumberCase{"-0", -0.0f, "", true, false},
    NumberCase{"1.2.3", 1.2f, ".3", false, false},
    NumberCase{"20,5", 20, ",5", false, false},
    NumberCase{"20abc", 20, "abc", false, false},
    NumberCase{"1e5e", 1e5f, "e", false, false},
    NumberCase{"1.5e2.5", 150, ".5", false, false},
    NumberCase{"0x10", 0, "x10", false, false},
    NumberCase{"3-4", 3, "-4", false, false},
    // an exponent marker with no digits is taken and ignored
    NumberCase{"1e", 1, "", true, false},
    NumberCase{"1e 700", 1, " 700", false, false},
    NumberCase{"1e+", 1, "", true, false},
    NumberCase{"2E-x", 2, "x", false, false},
    // nothing convertible: a lone sign or point is consumed all the same
    NumberCase{"-", kept, "", true, true},
    NumberCase{"-x", kept, "x", false, true},
    NumberCase{"--5", kept, "-5", false, true},
    NumberCase{"+.e5", kept, "e5", false, true},
    NumberCase{".", kept, "", true, true},
    NumberCase{"abc", kept, "abc", false, true},
    NumberCase{"e5", kept, "e5", false, true},
    NumberCase{"inf", kept, "inf", false, true},
    NumberCase{"nan", kept, "nan", false, true},
    NumberCase{std::string("\0 1", 3), kept, std::string("\0 1", 3), false, true},
    NumberCase{"\xb2" "5", kept, "\xb2" "5", false, true},  // a byte above 127 is no digit
    NumberCase{"7\xb9", 7, "\xb9", false, false},
    // end of input before any number
    NumberCase{"", kept, "", true, true},
    NumberCase{" \n\n  ", kept, "", true, true},
    // beyond double range fails; beyond float range is an infinity
    NumberCase{"1e400 ", kept, " ", false, true},
    NumberCase{"-1e400", kept, "", true, true},
    NumberCase{"1e39 ", inf, " ", false, false},
    NumberCase{"-1e39", -inf, "", true, false},
    NumberCase{"3.4028235e38", std::numeric_limits<float>::max(), "", true, false},
    NumberCase{"1e-40", 1e-40f, "", true, false},  // a float subnormal
    NumberCase{"1e-50", 0, "", true, false},
    // the text goes to the nearest double first, then to float: this one
    // lies just above the midpoint of 1 and the next float, but its nearest
    // double is the midpoint itself, which rounds to even
    NumberCase{"1.0000000596046447753906251", 1.0f, "", true, false}));
// clang-format on

// Once the input has ended or failed, every later read is skipped without
// touching the input, so a terminal that reports end of input once is never
// asked again.
TEST(Reader, FailureIsSticky)
{
    std::stringbuf in("abc 30 x");
    std::ostringstream prompts;
    StreamSource source(in, prompts);
    Reader reader(source);
    Quantity a = 1.0f, b = 2.0f;
    char c = '?';
    reader.read_number(a);
    reader.read_number(b);
    reader.read_character(c);
    EXPECT_EQ(static_cast<double>(a), 1.0);
    EXPECT_EQ(static_cast<double>(b), 2.0);
    EXPECT_EQ(c, '?');
    EXPECT_EQ(rest_of(in), "abc 30 x");
}

// A stream buffer that reports end of input once between two chunks, as a
// terminal does after Ctrl-D, and would then deliver more.
class TerminalLike : public std::streambuf {
public:
    TerminalLike(std::string first, std::string second) : chunks_{std::move(first), std::move(second)} {}
    int underflows_after_end = 0;

protected:
    int_type underflow() override
    {
        if (next_ == 1 && !reported_end_) {
            reported_end_ = true;
            return traits_type::eof();
        }
        if (reported_end_)
            ++underflows_after_end;
        if (next_ == 2)
            return traits_type::eof();
        std::string& chunk = chunks_[next_++];
        setg(chunk.data(), chunk.data(), chunk.data() + chunk.size());
        return traits_type::to_int_type(chunk[0]);
    }

private:
    std::string chunks_[2];
    int next_ = 0;
    bool reported_end_ = false;
};

TEST(Reader, EndOfInputInsideANumberStoresItAndEndsTheDialogue)
{
    TerminalLike in("12.5e", "650\nx\n");
    std::ostringstream prompts;
    StreamSource source(in, prompts);
    Reader reader(source);
    Quantity T1c = 20.0f, T3c = 650.0f;
    char c = '?';
    reader.read_number(T1c);
    EXPECT_EQ(static_cast<double>(T1c), 12.5);
    EXPECT_TRUE(reader.eof());
    EXPECT_FALSE(reader.failed());
    T3c = 1.0f;
    reader.read_number(T3c);
    reader.read_character(c);
    EXPECT_EQ(static_cast<double>(T3c), 1.0);
    EXPECT_EQ(c, '?');
    EXPECT_TRUE(reader.failed());
    EXPECT_EQ(in.underflows_after_end, 0);
}

struct CharacterCase {
    std::string input;
    char stored;  // '?' when nothing was stored
    std::string rest;
    bool failed;
};

class ReadCharacter : public testing::TestWithParam<CharacterCase> {};

TEST_P(ReadCharacter, SkipsWhiteSpaceAndTakesOneCharacter)
{
    const CharacterCase& c = GetParam();
    std::stringbuf in(c.input);
    std::ostringstream prompts;
    StreamSource source(in, prompts);
    Reader reader(source);
    char ch = '?';
    reader.read_character(ch);
    EXPECT_EQ(ch, c.stored);
    EXPECT_EQ(rest_of(in), c.rest);
    EXPECT_EQ(reader.failed(), c.failed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ReadCharacter, testing::Values(
    CharacterCase{"\n\n  x rest\n", 'x', " rest\n", false},
    CharacterCase{"abc", 'a', "bc", false},
    CharacterCase{"\n \n\t", '?', "", true},
    CharacterCase{"", '?', "", true}));
// clang-format on

// Each prompt must be on the screen before the program waits.
TEST(Reader, FlushesThePromptBeforeReading)
{
    class Counting : public std::stringbuf {
    public:
        int syncs = 0;

    protected:
        int sync() override { return ++syncs, 0; }
    } screen;
    std::ostream prompts(&screen);
    std::stringbuf in("20 30");
    StreamSource source(in, prompts);
    Reader reader(source);
    Quantity q;
    char c;
    reader.read_number(q);
    EXPECT_EQ(screen.syncs, 1);
    reader.read_number(q);
    EXPECT_EQ(screen.syncs, 2);
    reader.read_character(c);  // the input has ended: no read, no flush
    EXPECT_EQ(screen.syncs, 2);
}

}  // namespace

namespace {

// Any finite float written with nine significant digits reads back as the
// same float, through the nearest double.
TEST(Reader, NineDigitsRoundTripEveryFloat)
{
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 -std::numeric_limits<float>::denorm_min()};
    for (float power = 1e-38f; power < 1e38f; power *= 10.0f)
        for (float v :
             {power, std::nextafter(power, 0.0f), std::nextafter(power, std::numeric_limits<float>::infinity())})
            values.push_back(v);
    // A stride through every bit pattern reaches subnormals, normals and
    // both signs.
    for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 4093) {
        float v;
        const auto pattern = static_cast<std::uint32_t>(bits);
        std::memcpy(&v, &pattern, sizeof v);
        if (std::isfinite(v))
            values.push_back(v);
    }

    std::string text;
    for (float v : values) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.9g ", static_cast<double>(v));
        text += buffer;
    }
    std::stringbuf in(text);
    std::ostringstream prompts;
    StreamSource source(in, prompts);
    Reader reader(source);
    for (float v : values) {
        Quantity q = 12345.0f;
        reader.read_number(q);
        const float back = static_cast<float>(static_cast<double>(q));
        ASSERT_TRUE(reader.good()) << v;
        ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << std::hexfloat << v << " read back as " << back;
    }
}

}  // namespace

namespace {

// The exact decimal text of a + b, for non-negative doubles whose sum needs
// no more fraction digits than a double has (1074), in plain notation.
std::string exact_sum(double a, double b)
{
    auto fixed = [](double x) {
        static char buffer[1500];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 1080).ptr;
        return std::string(buffer, end);
    };
    std::string x = fixed(a), y = fixed(b);
    const std::size_t width = std::max(x.size(), y.size()) + 1;
    x.insert(0, width - x.size(), '0');
    y.insert(0, width - y.size(), '0');
    int carry = 0;
    for (std::size_t k = width; k-- > 0;) {
        if (x[k] == '.')
            continue;
        const int sum = (x[k] - '0') + (y[k] - '0') + carry;
        x[k] = static_cast<char>('0' + sum % 10);
        carry = sum / 10;
    }
    const std::size_t first = std::min(x.find_first_not_of('0'), x.find('.') - 1);
    x.erase(0, first);
    x.erase(x.find_last_not_of('0') + 1);
    if (x.back() == '.')
        x.pop_back();
    return x;
}

// The decimal one unit lower in the last written digit, then a point if it
// had none: "2.5" gives "2.4", "1000" gives "999.".
std::string unit_lower(std::string x)
{
    std::size_t k = x.size();
    while (k-- > 0) {
        if (x[k] == '.')
            continue;
        if (x[k] != '0') {
            --x[k];
            break;
        }
        x[k] = '9';
    }
    if (x.find('.') == std::string::npos)
        x += '.';
    return x;
}

float stored_by_reader(const std::string& text)
{
    std::stringbuf in(text);
    std::ostringstream prompts;
    StreamSource source(in, prompts);
    Reader reader(source);
    Quantity q = kept;
    reader.read_number(q);
    EXPECT_TRUE(reader.eof() && !reader.failed()) << text.substr(0, 60);
    return static_cast<float>(static_cast<double>(q));
}

float by_whole_text(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<float>(value);
}

// Numbers far longer than the digits the reader keeps, built where the
// nearest double decides which float is stored: a float midpoint is itself
// a double, so a text near the halfway point between it and a neighbouring
// double rounds to one float or the other depending on digits thousands of
// places out.
TEST(Reader, LongNumbersStoreWhatTheWholeTextConvertsTo)
{
    std::vector<float> floats = {1.0f,      1.0f + 0x1p-23f, 3.0f,
                                 650.0f,    20.5f,           1e-40f,
                                 0x1p-149f, 1e30f,           std::nextafter(std::numeric_limits<float>::max(), 0.0f)};
    std::uint32_t state = 1907;
    for (int k = 0; k < 60; ++k) {
        state = state * 1664525u + 1013904223u;
        std::uint32_t bits = state & 0x7fffffffu;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f) && f < std::numeric_limits<float>::max())
            floats.push_back(f);
    }

    int decided_far_out = 0;
    for (const float f : floats) {
        const double lower = f, upper = std::nextafter(f, std::numeric_limits<float>::infinity());
        const double midpoint = lower + (upper - lower) / 2;  // exact: a float midpoint is a double
        const double below = std::nextafter(midpoint, 0.0), above = std::nextafter(midpoint, 2 * midpoint);
        for (const double neighbour : {below, above}) {
            const double low = std::min(midpoint, neighbour), high = std::max(midpoint, neighbour);
            const std::string halfway = exact_sum(low, (high - low) / 2);
            const std::string nines = unit_lower(halfway);  // then nines: just below halfway
            const std::string with_point = halfway.find('.') == std::string::npos ? halfway + "." : halfway;
            // The same digits as an integer with an exponent.
            const std::size_t point = with_point.find('.');
            const std::string digits = with_point.substr(0, point) + with_point.substr(point + 1);
            const std::size_t fraction = with_point.size() - point - 1;
            const std::string texts[] = {
                halfway,
                with_point + std::string(3000, '0') + "1",
                nines + std::string(5000, '9'),
                std::string(100000, '0') + with_point + std::string(2000, '0') + "7",
                "-" + nines + std::string(1000, '9') + "e0",
                digits + "e-" + std::to_string(fraction),
                std::string(500, '0') + digits + std::string(4000, '0') + "1e-" + std::to_string(fraction + 4001),
                nines + std::string(2000, '9') + "E+0000000000000000000000000000",
            };
            for (const std::string& text : texts) {
                const float expected = by_whole_text(text);
                const float got = stored_by_reader(text);
                ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
                    << std::hexfloat << f << ": " << text.substr(0, 80) << "... (" << text.size() << " characters)";
                if (expected != by_whole_text(halfway) && text.size() > 2000)
                    ++decided_far_out;
            }
        }
    }
    // The set holds numbers that a reader dropping the far digits would get wrong.
    EXPECT_GT(decided_far_out, 0);
}

}  // namespace
