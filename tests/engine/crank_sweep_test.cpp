// The crank-angle friction sweep.
#include <gtest/gtest.h>

#include "model.h"

namespace {

TEST(CrankSweep, UsualInputsReferenceRows)
{
    const Model m(20.0f, 650.0f);
    EXPECT_EQ(m.sweep_text.rfind(" coeff_attr = 0.1\n\npx= ", 0), 0u);
    const std::vector<Row> rows = rows_of(m.sweep_text);
    ASSERT_EQ(rows.size(), 36u);
    for (int i = 0; i < 36; ++i)
        EXPECT_EQ(rows[i].angolo, std::to_string(10 * (i + 1)));

    struct Expected {
        int angolo;
        Row row;
    };
    const Expected expected[] = {
        {10, {"0.265825", "10", "0.00858583", "1.92898", "0.00670333", "1.78191e-06"}},
        {120, {"31.0981", "120", "4.71876", "1060.17", "18.6444", "0.204879"}},
        {130, {"34.5765", "130", "7", "1572.69", "24.383", "0.289694"}},
        {180, {"43.6639", "180", "7", "1572.69", "7.97413e-05", "0.419439"}},
        {190, {"43.2664", "190", "7", "1572.69", "5.46512", "0.421612"}},
        {250, {"27.3539", "250", "7", "1572.69", "30.0932", "0.799953"}},
        {260, {"23.4848", "260", "5.39353", "1211.77", "24.344", "0.894141"}},
        {350, {"0.265841", "350", "1.18849", "267.019", "0.927933", "1.11459"}},
        {360, {"2.245", "360", "1.16986", "262.833", "2.66532e-05", "1.11459"}},
    };
    for (const auto& [angolo, e] : expected) {
        const Row& r = rows[angolo / 10 - 1];
        if (angolo == 360)  // the difference of two tiny values: four digits are fixed
            EXPECT_EQ(r.px.substr(0, 5) + r.px.substr(r.px.find('e')), "2.245e-10");
        else
            EXPECT_EQ(r.px, e.px) << angolo;
        EXPECT_EQ(r.P, e.P) << angolo;
        EXPECT_EQ(r.Ft, e.Ft) << angolo;
        EXPECT_EQ(r.Fa, e.Fa) << angolo;
        EXPECT_EQ(r.La, e.La) << angolo;
    }
    EXPECT_EQ(m.sweep_text.substr(m.sweep_text.find("\n\n Lseg")), "\n\n Lseg= 0.873279 Lp = 1.98787\n\n");
}

// Which rows hold the pressure at P2 - 1 or P3 - 1 (printed 7) and which
// follow the adiabatic.
std::string held_pattern(const std::vector<Row>& rows, int from, int to)
{
    std::string pattern;
    for (int i = from; i < to; ++i)
        pattern += rows[i].P == "7" ? 'H' : 'a';
    return pattern;
}

TEST(CrankSweep, PressureSwitchesBetweenAdiabaticAndHeld)
{
    const std::vector<Row> rows = rows_of(Model(20.0f, 650.0f).sweep_text);
    EXPECT_EQ(held_pattern(rows, 0, 18), "aaaaaaaaaaaaHHHHHH");   // held from 130° to 180°
    EXPECT_EQ(held_pattern(rows, 18, 36), "HHHHHHHaaaaaaaaaaa");  // held from 190° to 250°
}

TEST(CrankSweep, CompressionRowsDoNotDependOnTheInputs)
{
    const std::vector<Row> usual = rows_of(Model(20.0f, 650.0f).sweep_text);
    for (auto [T1c, T3c] : {std::pair{-273.0f, 650.0f}, {20.0f, -273.0f}, {-50.0f, 3000.0f}, {40.0f, 200.0f}}) {
        const std::vector<Row> rows = rows_of(Model(T1c, T3c).sweep_text);
        for (int i = 0; i < 18; ++i) {
            EXPECT_EQ(rows[i].px, usual[i].px);
            EXPECT_EQ(rows[i].P, usual[i].P);
            EXPECT_EQ(rows[i].Fa, usual[i].Fa);
            EXPECT_EQ(rows[i].La, usual[i].La);
        }
    }
}

// Inputs that change the expansion stroke.
TEST(CrankSweep, ExpansionStrokeUnderUnusualInputs)
{
    const std::string nan = nan_of_zero_over_zero(), flipped = nan_negated();
    struct Case {
        float T1c, T3c;
        std::string held;  // the pattern of the 18 expansion rows
        std::string Lattr, Lp;
    };
    const Case cases[] = {
        {20, 2100, "HHHHHHHHHHHHHHHHHH", "1.51738", "2.39066"},   // V3 beyond V1
        {-273, 650, "HHHHHHHHHHHHHHHHHH", "1.51738", "2.39066"},  // V3 infinite
        {20, -273, "aaaaaaaaaaaaaaaaaa", "0.26259", "1.13587"},   // V3 zero
        {20, 200, "HHHHaaaaaaaaaaaaaa", "", ""},                  // below the end of compression
        {20, -300, "aaaaaaaaaaaaaaaaaa", flipped, flipped},       // V3 negative
    };
    for (const Case& c : cases) {
        const Model m(c.T1c, c.T3c);
        const std::vector<Row> rows = rows_of(m.sweep_text);
        EXPECT_EQ(held_pattern(rows, 18, 36), c.held) << c.T1c << " " << c.T3c;
        if (!c.Lattr.empty()) {
            EXPECT_EQ(printed(m.sweep.Lattr), c.Lattr) << c.T1c << " " << c.T3c;
            EXPECT_EQ(printed(m.sweep.Lp), c.Lp) << c.T1c << " " << c.T3c;
        }
        EXPECT_EQ(printed(m.sweep.Lseg), "0.873279");
    }

    // With V3 zero the adiabatic gives a gauge pressure of -1 on every row,
    // and the friction work falls (at 360° by less than the printed digits).
    const std::vector<Row> zero = rows_of(Model(20.0f, -273.0f).sweep_text);
    for (int i = 18; i < 36; ++i) {
        EXPECT_EQ(zero[i].P, "-1");
        EXPECT_EQ(zero[i].Ft, "-224.671");
        EXPECT_EQ(zero[i].Fa[0], '-');
        EXPECT_LE(std::stod(zero[i].La), std::stod(zero[i - 1].La));
    }

    // Below the end of compression the gauge pressure turns negative from
    // 320° on, and the friction work falls with it.
    const std::vector<Row> cool = rows_of(Model(20.0f, 200.0f).sweep_text);
    for (int i = 18; i < 36; ++i) {
        const bool negative = i >= 31;
        EXPECT_EQ(cool[i].P[0] == '-', negative) << cool[i].angolo;
        EXPECT_EQ(cool[i].Ft[0] == '-', negative) << cool[i].angolo;
        EXPECT_EQ(cool[i].Fa[0] == '-', negative) << cool[i].angolo;
        EXPECT_EQ(std::stod(cool[i].La) <= std::stod(cool[i - 1].La), negative) << cool[i].angolo;
    }

    // A negative V3 gives not-a-numbers whose signs follow the arithmetic:
    // the thrust negates the force.
    const std::vector<Row> negative = rows_of(Model(20.0f, -300.0f).sweep_text);
    for (int i = 18; i < 36; ++i) {
        EXPECT_EQ(negative[i].P, nan);
        EXPECT_EQ(negative[i].Ft, nan);
        EXPECT_EQ(negative[i].Fa, flipped);
        EXPECT_EQ(negative[i].La, flipped);
    }
}

// The stored steps are the rows the block prints, and a crank step is named
// by its angle; an angle that is not a step's stands for the usual 120°.
TEST(CrankSweep, StepsStoredAsPrintedAndNamedByTheirAngle)
{
    for (auto [T1c, T3c] : {std::pair{20.0f, 650.0f}, {20.0f, 200.0f}, {-273.0f, 650.0f}}) {
        const Model m(T1c, T3c);
        const std::vector<Row> rows = rows_of(m.sweep_text);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(crank_steps));
        for (int i = 0; i < crank_steps; ++i) {
            const CrankStep& t = m.sweep.steps[static_cast<std::size_t>(i)];
            EXPECT_EQ(t.i, i + 1);
            EXPECT_EQ(t.compression, i < 18);
            EXPECT_EQ(printed(t.psucc), rows[i].px);
            EXPECT_EQ(printed(t.P), rows[i].P);
            EXPECT_EQ(printed(t.Lattr), rows[i].La);
            EXPECT_EQ(&crank_step_at(m.sweep, 10 * (i + 1)), &t);
        }
        EXPECT_EQ(static_cast<double>(m.sweep.steps.back().Lattr), static_cast<double>(m.sweep.Lattr));
    }
    const struct {
        int angle, step;
    } cases[] = {{10, 1}, {120, 12}, {360, 36}, {0, 12}, {370, 12}, {125, 12}, {-10, 12}, {5, 12}};
    for (const auto& c : cases) {
        EXPECT_EQ(crank_step_number(c.angle), c.step) << c.angle;
        EXPECT_EQ(is_crank_angle(c.angle), c.angle % 10 == 0 && c.angle >= 10 && c.angle <= 360) << c.angle;
    }
}

}  // namespace
