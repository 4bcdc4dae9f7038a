// Numbers are written in the stream's default notation: six significant
// digits, general format, of the stored float widened to double.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "engine/quantity.h"

namespace {

std::string written(Quantity q)
{
    std::ostringstream out;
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
    for (const Case& c : cases)
        EXPECT_EQ(written(c.value), c.text) << c.text;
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
