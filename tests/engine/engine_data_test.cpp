// Engine data and air charge.
#include <gtest/gtest.h>

#include "model.h"
#include "usual_report.h"

namespace {

TEST(EngineData, UsualInputs)
{
    const Model m(20.0f, 650.0f);
    EXPECT_EQ(printed(m.data.Sup_cil), "22.9022");
    // The stroke is the volume over the bore area, 100 / 22.9022 = 4.36639 cm, printed in
    // millimetres; r is half of it and b five times r, 5 · 21.832 = 109.16.
    EXPECT_EQ(printed(m.data.corsa), "43.6639");
    EXPECT_EQ(printed(m.data.r), "21.832");
    EXPECT_EQ(printed(m.data.b), "109.16");
    EXPECT_EQ(printed(m.data.T1), "293");
    EXPECT_EQ(printed(m.data.T3), "923");
    EXPECT_EQ(m.engine_text, usual_engine_block);
}

TEST(EngineData, GeometryIsFixedAndTheChargeDependsOnlyOnTheAmbient)
{
    const Model usual(20.0f, 650.0f);
    for (float T1c : {-40.0f, 0.0f, 20.0f, 35.5f, 200.0f}) {
        // The two models share the ambient and differ only in T3c, so exact equality of Maria and
        // R shows that the maximum temperature has no part in the charge.
        const Model hot(T1c, 1500.0f), cold(T1c, 400.0f);
        EXPECT_EQ(static_cast<double>(hot.data.corsa), static_cast<double>(usual.data.corsa));
        EXPECT_EQ(static_cast<double>(hot.data.r), static_cast<double>(usual.data.r));
        EXPECT_EQ(static_cast<double>(hot.data.b), static_cast<double>(usual.data.b));
        EXPECT_EQ(static_cast<double>(hot.data.Maria), static_cast<double>(cold.data.Maria));
        EXPECT_EQ(static_cast<double>(hot.data.R), static_cast<double>(cold.data.R));
        // a warmer intake gives a lighter charge, in proportion to 1 / T1
        EXPECT_NEAR(hot.data.Maria * hot.data.T1, usual.data.Maria * usual.data.T1, 1e-4);
    }
}

TEST(EngineData, AbsoluteZeroGivesAnInfiniteCharge)
{
    // -273 + 273 is exactly zero, so the charge, which goes as 1 / T1, becomes infinite and
    // carries Cv with it; nothing rejects the input.
    const Model m(-273.0f, 650.0f);
    EXPECT_EQ(printed(m.data.T1), "0");
    EXPECT_EQ(printed(m.data.Maria), "inf");
    EXPECT_EQ(printed(m.data.Cv), "inf");
}

}  // namespace
