// The table of inputs: each read as its option or temperature is, within
// its bounds, and said as the documents say it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "documents/inputs.h"
#include "documents/plot_data.h"
#include "kit.h"
#include "usual_report.h"

namespace {

TEST(Inputs, OneRowEachTheTemperaturesFirst)
{
    std::set<std::string> names;
    for (int n = 0; n < input_count; ++n) {
        const InputInfo& in = input_table[n];
        EXPECT_TRUE(names.insert(in.name).second) << in.name;
        EXPECT_EQ(input_named(in.name), n);
        EXPECT_EQ(in.metavar == nullptr, n < 2) << in.name << ": the temperatures first, then the engine's options";
        if (in.metavar) {
            EXPECT_NE(std::string(in.rule).find("un numero finito"), std::string::npos) << in.name;
        }
    }
    EXPECT_EQ(input_named("P2"), -1);  // a name, not a symbol
    // The names for a message: each in the table's order, the last after the separator given.
    const std::string said = input_names(" e ");
    std::size_t at = 0;
    for (int n = 0; n < input_count; ++n) {
        const std::string before = n == 0 ? "" : n + 1 == input_count ? " e " : ", ";
        EXPECT_EQ(said.substr(at, before.size() + std::string(input_table[n].name).size()),
                  before + input_table[n].name);
        at += before.size() + std::string(input_table[n].name).size();
    }
    EXPECT_EQ(at, said.size());
}

// The usual inputs are brayton's: its defaults and its engine give its
// report, and an ideal cycle.
TEST(Inputs, TheUsualOnesAreBraytons)
{
    const Inputs usual;
    const std::string blocks = usual_engine_block + usual_cycle_block;
    EXPECT_EQ(report_of(plot_data(usual.T1c, usual.T3c, usual.engine, false)).substr(0, blocks.size()), blocks);
    EXPECT_FALSE(is_real(usual.engine));
}

// Each input of the real cycle alone, away from its usual value, makes the
// cycle a real one; any other input leaves it ideal.
TEST(Inputs, EachInputOfTheRealCycleMakesItReal)
{
    for (const kit::Sample& s : kit::each_input()) {
        int changed = -1;
        for (int n = 0; n < input_count; ++n)
            if (!(input_value(s.inputs, n) == input_value(Inputs{}, n)))
                changed = n;
        EXPECT_EQ(is_real(s.inputs.engine), changed >= 0 && input_table[changed].real) << s.said;
    }
}

TEST(Inputs, ReadWithinTheirBounds)
{
    using F = InputFault;
    struct Case {
        const char* name;
        const char* text;
        bool read;
        InputFault fault;  // why it does not read
    };
    const Case cases[] = {
        {"T1c", "-273", true, F::none},
        {"T1c", "1e39", true, F::none},  // a temperature is any number, an infinity too
        {"T1c", "1e400", false, F::beyond_double},
        {"T1c", "-1e400", false, F::beyond_double},
        {"T1c", "1e400x", false, F::not_a_number},
        {"T1c", "1e-400", true, F::none},  // zero
        {"T1c", "abc", false, F::not_a_number},
        {"T3c", "20,5", false, F::not_a_number},
        {"T3c", " 20", false, F::not_a_number},
        {"p2", "1", false, F::out_of_bounds},
        {"p2", "1.0000001", true, F::none},
        {"p2", "1.00000001", false, F::stored_outside},  // 1 once stored
        {"p2", "1e39", false, F::stored_as_infinity},
        {"p2", "-1e39", false, F::out_of_bounds},
        {"p2", "1e999", false, F::beyond_double},
        {"p2", "nan", false, F::not_a_number},
        {"alesaggio", "0", false, F::out_of_bounds},
        {"alesaggio", "1e-30", true, F::none},
        {"alesaggio", "1e-50", false, F::stored_as_zero},
        {"cilindrata", "-1", false, F::out_of_bounds},
        {"cilindrata", "-1e-50", false, F::out_of_bounds},
        {"attrito", "0", true, F::none},
        {"attrito", "-0", true, F::none},
        {"attrito", "1e-50", true, F::none},  // 0, which it may be
        {"attrito", "-1e-30", false, F::out_of_bounds},
        {"fseg", "0", true, F::none},
        {"fseg", "x", false, F::not_a_number},
        // The real cycle's: the efficiencies from 0.5 to 1, the effectiveness from 0 to 1, both ends included.
        {"eta-c", "0.5", true, F::none},
        {"eta-c", "1", true, F::none},
        {"eta-c", "0.49", false, F::out_of_bounds},
        {"eta-c", "1.01", false, F::out_of_bounds},
        {"eta-c", "1.00000001", true, F::none},  // 1 once stored, within the bounds
        {"eta-e", "0.85", true, F::none},
        {"eta-e", "0", false, F::out_of_bounds},
        {"eta-e", "nan", false, F::not_a_number},
        {"eta-e", "1e400", false, F::beyond_double},
        {"rigenerazione", "0", true, F::none},
        {"rigenerazione", "1", true, F::none},
        {"rigenerazione", "-0.1", false, F::out_of_bounds},
        {"rigenerazione", "1.5", false, F::out_of_bounds},
    };
    for (const Case& c : cases) {
        Inputs in;
        const int n = input_named(c.name);
        const double before = input_value(in, n);
        EXPECT_EQ(read_input(n, c.text, in), c.read) << c.name << " '" << c.text << "'";
        EXPECT_EQ(input_fault(n, c.text), c.fault) << c.name << " '" << c.text << "'";
        if (!c.read) {
            EXPECT_EQ(static_cast<double>(input_value(in, n)), before) << c.name << ": unchanged";
        } else if (std::string(c.text) == "1.0000001") {
            EXPECT_EQ(static_cast<double>(in.engine.P2), static_cast<double>(Quantity(1.0000001)));
        }
    }
    // Bounds of either kind, at both ends.
    InputInfo efficiency = input_table[input_named("p2")];
    efficiency.low = {0.5, true};
    efficiency.high = {1, true};
    for (const auto& [value, within] : {std::pair{0.5, true},
                                        {1.0, true},
                                        {0.75, true},
                                        {0.4999, false},
                                        {1.0001, false},
                                        {NAN, false},
                                        {INFINITY, false}})
        EXPECT_EQ(within_bounds(efficiency, value), within) << value;
    efficiency.high = {1, false};
    EXPECT_FALSE(within_bounds(efficiency, 1));
}

TEST(Inputs, SaidAsTheDocumentsSayThem)
{
    EXPECT_EQ(input_said(input_named("p2"), "8"), "P2 = 8 atm");
    EXPECT_EQ(input_said(input_named("alesaggio"), "54"), "alesaggio 54 mm");
    EXPECT_EQ(input_said(input_named("attrito"), "0.1"), "coeff_attr = 0.1");
    EXPECT_EQ(input_said(input_named("T1c"), "−20"), "T1c = −20 °C");
    EXPECT_EQ(input_prefix(input_named("cilindrata")), "cilindrata ");
}

}  // namespace
