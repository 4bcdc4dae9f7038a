// The ideal cycle.
#include <gtest/gtest.h>

#include <set>

#include "model.h"
#include "usual_report.h"

namespace {

TEST(IdealCycle, UsualInputs)
{
    const Model m(20.0f, 650.0f);
    EXPECT_EQ(m.cycle_text, usual_cycle_block);
    EXPECT_EQ(static_cast<double>(m.cycle.P3), 8.0);
}

// Inputs that push the arithmetic out of the normal case: nothing is
// validated, the formulas' values are printed.
TEST(IdealCycle, StressedArithmetic)
{
    const std::string nan = nan_of_zero_over_zero();
    struct Case {
        float T1c, T3c;
        std::vector<std::pair<Quantity IdealCycle::*, std::string>> expected;
    };
    // clang-format off
    const Case cases[] = {
        // heating ends below the end of compression
        {20, 200, {{&IdealCycle::V3, "20.1792"}, {&IdealCycle::Q23, "-7.26452"}, {&IdealCycle::T4c, "-23.6424"},
                   {&IdealCycle::Ltag, "-3.28023"}, {&IdealCycle::rendimento, "0.451541"},
                   {&IdealCycle::rend_teor, "0.447887"}}},
        // absolute zero at the intake: T1 = T2 = 0
        {-273, 650, {{&IdealCycle::T2c, "-273"}, {&IdealCycle::V3, "inf"}, {&IdealCycle::L12, nan},
                     {&IdealCycle::Q23, "inf"}, {&IdealCycle::rendimento, nan}, {&IdealCycle::rend_teor, nan}}},
        // absolute zero at the top: V3 = 0
        {20, -273, {{&IdealCycle::V3, "0"}, {&IdealCycle::T4c, "-273"}, {&IdealCycle::T5c, "-273"},
                    {&IdealCycle::L34, "0"}, {&IdealCycle::rend_teor, "0.447887"}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Model m(c.T1c, c.T3c);
        for (const auto& [member, text] : c.expected)
            EXPECT_EQ(printed(m.cycle.*member), text) << c.T1c << " " << c.T3c;
    }
}

TEST(IdealCycle, HeatingToTheEndOfCompressionGivesNoEfficiency)
{
    const Model first(20.0f, 650.0f);
    const Model m(20.0f, first.cycle.T2c);  // T3 equals T2 exactly, as stored
    ASSERT_EQ(static_cast<double>(m.data.T3), static_cast<double>(m.cycle.T2));
    EXPECT_EQ(printed(m.cycle.Q23), "0");
    EXPECT_EQ(printed(m.cycle.Ltag), "0");
    EXPECT_EQ(printed(m.cycle.Lteor), "0");
    EXPECT_EQ(printed(m.cycle.rendimento), nan_of_zero_over_zero());
    EXPECT_EQ(printed(m.cycle.rend_teor), nan_of_zero_over_zero());
}

// The theoretical efficiency is a property of the pressure ratio alone, the
// compression work and the end-of-compression volume do not depend on the
// inputs, and the end of compression depends only on the ambient.
TEST(IdealCycle, PropertiesOverTheUsualRange)
{
    std::set<std::string> rend_teor, L12, V2;
    Printed discard;  // the two blocks, their text not read
    for (int T1c = 0; T1c <= 40; ++T1c) {
        std::set<std::string> T2c;
        for (int T3c = 400; T3c <= 2000; ++T3c) {
            EngineData data;
            IdealCycle cycle;
            engine_data_block(data, static_cast<float>(T1c), static_cast<float>(T3c), discard);
            ideal_cycle_block(cycle, data, discard);
            rend_teor.insert(printed(cycle.rend_teor));
            L12.insert(printed(cycle.L12));
            V2.insert(printed(cycle.V2));
            T2c.insert(printed(cycle.T2c));
        }
        EXPECT_EQ(T2c.size(), 1u) << T1c;
    }
    EXPECT_EQ(rend_teor, std::set<std::string>{"0.447887"});
    EXPECT_EQ(L12, std::set<std::string>{"21.6995"});
    EXPECT_EQ(V2, std::set<std::string>{"22.6431"});
}

}  // namespace
