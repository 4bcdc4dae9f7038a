// The ranges over which the figures and tables follow the cycle: of the
// maximum temperature and of the compression pressure.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "documents/plot_data.h"
#include "documents/round.h"

namespace {

TEST(TemperatureRange, FromAboveTheEndOfCompressionToTheTop)
{
    struct Case {
        double T2c, T3c;
        double first, last;
        Range why;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {257.754, 650, 277.754, 2000, Range::made},
        {257.754, 200, 277.754, 2000, Range::made},
        {257.754, 3000, 277.754, 4500, Range::made},  // 1.5 times a larger maximum
        {257.754, inf, 277.754, 2000, Range::made},   // not finite: 2000 stays
        {-273, 650, -253, 2000, Range::made},
        {1990, 650, 2010, 0, Range::empty},
        {1980, 650, 2000, 0, Range::empty},
        {1979.9, 650, 1999.9, 2000, Range::made},
        {inf, 650, 0, 0, Range::not_finite},
        {nan, 650, 0, 0, Range::not_finite},
        {257.754, 1e38, 277.754, 1.5e38, Range::made},
        {257.754, 3e38, 277.754, std::numeric_limits<float>::max(), Range::made},  // 4.5e38 is no float
    };
    for (const Case& c : cases) {
        Range why;
        const std::vector<Quantity> values = temperature_range(c.T2c, c.T3c, why);
        EXPECT_EQ(why, c.why) << c.T2c << " " << c.T3c;
        if (c.why != Range::made) {
            EXPECT_TRUE(values.empty());
            continue;
        }
        ASSERT_GE(values.size(), 100u) << c.T2c << " " << c.T3c;
        EXPECT_LE(values.size(), 260u);
        EXPECT_EQ(static_cast<double>(values.front()), static_cast<double>(Quantity(c.first)));
        EXPECT_EQ(static_cast<double>(values.back()), static_cast<double>(Quantity(c.last)));
        for (std::size_t n = 1; n < values.size(); ++n)
            ASSERT_LT(static_cast<double>(values[n - 1]), static_cast<double>(values[n]));
        // Between the bounds, multiples of one round step, where floats are
        // fine enough to hold them.
        if (c.last - c.first > 1e-3 * std::fabs(c.last)) {
            const double step = static_cast<double>(values[2]) - static_cast<double>(values[1]);
            const double round = round_step_at_most(step * 1.001);
            EXPECT_NEAR(step, round, 1e-4 * round) << c.T2c << " " << c.T3c;
            EXPECT_NEAR(std::remainder(static_cast<double>(values[1]), round), 0, 1e-4 * round);
        }
    }
}

TEST(PressureRange, FromAboveOneAtmosphereToTheTop)
{
    struct Case {
        double T1, T3, P2;
        double first, last;
        Range why;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double top_at_650 = std::pow((923.0 - 20) / 293, gas::k / (gas::k - 1));  // 51.5 atm
    const double top_at_200 = std::pow((473.0 - 20) / 293, gas::k / (gas::k - 1));  // 4.6 atm
    const Case cases[] = {
        {293, 923, 8, 1.1, 30, Range::made},
        {293, 923, 25, 1.1, 37.5, Range::made},        // 1.5 times a larger P2
        {293, 923, 40, 1.1, top_at_650, Range::made},  // short of heating by less than 20 K
        {293, 473, 8, 1.1, top_at_200, Range::made},
        {0, 923, 8, 1.1, 30, Range::made},  // absolute zero at the intake: no limit
        {293, 313, 8, 0, 0, Range::empty},  // the compression to 1.1 atm heats more
        {-20, 923, 8, 0, 0, Range::empty},  // below absolute zero: no such pressure
        {293, inf, 8, 0, 0, Range::not_finite},
        {inf, 923, 8, 0, 0, Range::not_finite},
        {293, 1e30, 1e38, 1.1, 1.5e38, Range::made},
    };
    for (const Case& c : cases) {
        Range why;
        const std::vector<Quantity> values = pressure_range(c.T1, c.T3, c.P2, why);
        EXPECT_EQ(why, c.why) << c.T1 << " " << c.T3 << " " << c.P2;
        if (c.why != Range::made) {
            EXPECT_TRUE(values.empty());
            continue;
        }
        ASSERT_GE(values.size(), 100u);
        EXPECT_LE(values.size(), 260u);
        EXPECT_EQ(static_cast<double>(values.front()), static_cast<double>(Quantity(c.first)));
        EXPECT_EQ(static_cast<double>(values.back()), static_cast<double>(Quantity(c.last)));
        for (std::size_t n = 1; n < values.size(); ++n)
            ASSERT_LT(static_cast<double>(values[n - 1]), static_cast<double>(values[n]));
    }
}

}  // namespace
