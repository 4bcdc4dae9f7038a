// Numbers are written in the stream's default notation: six significant
// digits, general format, of the stored float widened to double; the
// engine's own printing writes each number as the stream does.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>

#include "engine/printed.h"
#include "engine/quantity.h"

namespace {

std::string written(Quantity q)
{
    std::ostringstream out;
    out << q;
    return out.str();
}

std::string printed_text(Quantity q)
{
    Printed out;
    out << q;
    return out.str();
}

TEST(NumberFormat, SixSignificantDigitsInGeneralFormat)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {20.0f, "20"},
        {650.0f, "650"},
        {-273.0f, "-273"},
        {0.1f, "0.1"},  // the float is 0.100000001...
        {43.66386f, "43.6639"},
        {-2.5f, "-2.5"},
        {123456.0f, "123456"},
        {999999.0f, "999999"},
        {999999.5f, "1e+06"},  // rounds to seven digits' worth: exponent notation
        {1234567.0f, "1.23457e+06"},
        {0.0001f, "0.0001"},
        {0.0000999994f, "9.99994e-05"},
        {2.66532e-05f, "2.66532e-05"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.value), c.text) << c.text;
        EXPECT_EQ(printed_text(c.value), c.text) << c.text;
    }
}

// Every kind of float, not-a-number and subnormals among them, and the
// doubles the report's lines print beside them: the engine's text is the
// stream's, and so is a line of them with its labels and an integer.
TEST(NumberFormat, PrintedAsTheStreamWritesIt)
{
    std::mt19937 random(36);
    for (int n = 0; n < 100000; ++n) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        ASSERT_EQ(printed_text(f), written(f)) << std::bit_cast<std::uint32_t>(f);
        const double d = std::bit_cast<double>((static_cast<std::uint64_t>(random()) << 32) | random());
        std::ostringstream stream;
        stream << d;
        Printed text;
        text << d;
        ASSERT_EQ(text.str(), stream.str()) << std::bit_cast<std::uint64_t>(d);
    }
    std::ostringstream stream;
    Printed text;
    stream << " T1c = " << 20.0 << " P2 = " << Quantity(8) << " atm " << '\n' << 36 << -0.0;
    text << " T1c = " << 20.0 << " P2 = " << Quantity(8) << " atm " << '\n' << 36 << -0.0;
    EXPECT_EQ(text.str(), stream.str());
}

TEST(Quantity, StoresInSinglePrecisionAndReadsInDouble)
{
    const Quantity third = 1.0 / 3.0;
    EXPECT_EQ(static_cast<double>(third), static_cast<double>(1.0f / 3.0f));
    // The product of two quantities is a double product of the two floats,
    // not a float product.
    const Quantity a = 1.0f + 0x1p-23f, b = 1.0f - 0x1p-24f;
    EXPECT_EQ(a * b, static_cast<double>(a) * static_cast<double>(b));
    EXPECT_NE(a * b, static_cast<double>(static_cast<float>(a) * static_cast<float>(b)));
    EXPECT_EQ(written(1e39), "inf");
}

}  // namespace
