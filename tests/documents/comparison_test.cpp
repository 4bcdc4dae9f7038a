// Two cycles compared: the reference read from its changes and written
// back, and the comparison table against the two reports it sits beside.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "documents/comparison.h"
#include "documents/plot_data.h"
#include "documents/quantities.h"
#include "documents/tables.h"
#include "kit.h"

namespace {

float bits_of(Quantity q)
{
    return static_cast<float>(static_cast<double>(q));
}

// The inputs, all seven, the same to the bit.
void expect_same(const Inputs& a, const Inputs& b, const std::string& what)
{
    for (int n = 0; n < input_count; ++n) {
        const float x = bits_of(input_value(a, n)), y = bits_of(input_value(b, n));
        EXPECT_TRUE(std::memcmp(&x, &y, sizeof x) == 0) << what << ": " << input_table[n].name << " " << x << " " << y;
    }
}

PlotData compared(const Inputs& main, const std::vector<Change>& changes)
{
    PlotData p = plot_data(main.T1c, main.T3c, main.engine, false);
    add_reference(p, changed(main, changes));
    return p;
}

TEST(Comparison, ChangesReadAsTheirOptionsAndWrittenBack)
{
    std::vector<Change> changes;
    std::string error;
    ASSERT_TRUE(read_changes("", changes, error));
    EXPECT_TRUE(changes.empty());
    // Both signs, any order, each value as its option or temperature reads it.
    ASSERT_TRUE(
        read_changes("p2=12,T3c:6.6e2,T1c=-1e39,fseg=0,attrito:0,alesaggio=1e-40,cilindrata=2.5", changes, error))
        << error;
    const Inputs main;
    const Inputs reference = changed(main, changes);
    EXPECT_EQ(static_cast<double>(reference.engine.P2), 12);
    EXPECT_EQ(static_cast<double>(reference.T3c), 660);
    EXPECT_EQ(static_cast<double>(reference.T1c), -HUGE_VAL);
    EXPECT_EQ(static_cast<double>(reference.engine.Fseg), 0);
    EXPECT_EQ(static_cast<double>(reference.engine.coeff_attr), 0);
    EXPECT_GT(static_cast<double>(reference.engine.alesaggio), 0);  // a subnormal float, still above 0
    EXPECT_EQ(static_cast<double>(reference.engine.V1), 2.5);
    // Written as the address keeps it, in the order of the inputs, and read back to the same bits.
    EXPECT_EQ(changes_text(main, reference, ':'),
              "T1c:-1e39,T3c:660,p2:12,alesaggio:1e-40,cilindrata:2.5,attrito:0,fseg:0");
    EXPECT_EQ(changes_text(main, main), "");
    // Any two of the kit's inputs, read back to the same bits.
    const std::vector<kit::Sample> all = kit::all(100, 7);
    for (std::size_t n = 0; n < all.size(); ++n) {
        const Inputs &a = all[n].inputs, &b = all[(n * 37 + 11) % all.size()].inputs;
        for (const char separator : {'=', ':'}) {
            std::vector<Change> read;
            ASSERT_TRUE(read_changes(changes_text(a, b, separator), read, error)) << error;
            expect_same(changed(a, read), b, changes_text(a, b));
        }
    }
    EXPECT_EQ(inputs_line(main), "T1c=20 T3c=650 p2=8 alesaggio=54 cilindrata=100 attrito=0.1 fseg=10");
}

// The value that a report prints for quantity `q` beside its label, or ""
// where it prints none.
std::string reported(const std::string& report, const QuantityInfo& q)
{
    const std::size_t at = q.report && q.shown != ShownFor::crank ? report.find(q.report) : std::string::npos;
    if (at == std::string::npos)
        return "";
    const std::size_t from = at + std::string(q.report).size();
    return report.substr(from, report.find_first_of(" \n", from) - from);
}

// As the report prints a stored value: six significant digits.
std::string as_printed(float value)
{
    std::ostringstream out;
    out << static_cast<double>(value);
    return out.str();
}

float field_value(const std::string& field)
{
    float value = NAN;
    if (!field.empty())
        std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (std::size_t next; (next = line.find(separator, at)) != std::string::npos; at = next + 1)
        fields.push_back(line.substr(at, next - at));
    fields.push_back(line.substr(at));
    return fields;
}

// An ideal cycle's quantities of the real cycle, which its report does not
// print: its ideal ones, with no loss and no regenerator, the adiabatic's k.
std::string ideal_value(const std::string& name, const std::map<std::string, std::string>& states,
                        const std::string& report)
{
    const std::map<std::string, std::string> same = {
        {"T2s", "T2"}, {"Tx", "T2"}, {"T4s", "T4"}, {"T5s", "T5"}, {"Ty", "T5"}};
    if (same.count(name))
        return as_printed(field_value(states.at(same.at(name))));
    if (name == "n_c" || name == "n_e")
        return "1.4";
    if (name == "Q_est" || name == "rend_rig")
        return reported(report, quantity(quantity_named(name == "Q_est" ? "Q23" : "rend_teor")));
    return "0";  // what the losses cost, and the heat a regenerator gives
}

// The rows that the comparison of `p` holds, by the tables: the report's
// quantities, the states' P, V (but V2 and V3) and T, then where either
// cycle is real its inputs and quantities (those of a regenerator where
// either has one).
std::vector<std::string> rows_expected(const PlotData& p)
{
    std::vector<std::string> names;
    for (const QuantityInfo& q : quantities())
        if (q.compared && q.shown == ShownFor::always)
            names.push_back(q.symbol);
    for (const char* letter : {"P", "V", "T"})
        for (const char* n : {"1", "2", "3", "4", "5"})
            if (std::string(letter) != "V" || (std::string(n) != "2" && std::string(n) != "3"))
                names.push_back(std::string(letter) + n);
    const Engine &e = p.data.engine(), &f = p.reference->data.engine();
    if (!is_real(e) && !is_real(f))
        return names;
    for (int n = 0; n < input_count; ++n)
        if (input_table[n].real)
            names.push_back(input_table[n].symbol);
    const bool regenerated = e.rigenerazione != 0 || f.rigenerazione != 0;
    for (const QuantityInfo& q : quantities())
        if (q.compared && (q.shown == ShownFor::real || (regenerated && q.shown == ShownFor::regenerated)))
            names.push_back(q.symbol);
    return names;
}

// The states' P, V and T (K) of each cycle of `p` by their names ("P1"), as
// its table of states writes them.
std::map<std::string, std::string> states_of(const PlotData& cycle)
{
    std::map<std::string, std::string> states;
    std::istringstream table(table_csv(Table::stati, cycle));
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        const std::vector<std::string> f = split(line, ',');
        if (f[0].size() == 1 && f[0] >= "1" && f[0] <= "5")  // the five; the ideal ends have their rows
            for (const auto& [letter, column] : {std::pair{"P", 1}, {"V", 2}, {"T", 3}})
                states[letter + f[0]] = f[static_cast<std::size_t>(column)];
    }
    return states;
}

// The value of row `name` of the comparison in `cycle`, as its report and
// its tables give it: a state's, an input's (of the real cycle), else the
// report's.
std::string expected_value(const std::string& name, const PlotData& cycle, const std::string& report)
{
    const std::map<std::string, std::string> states = states_of(cycle);
    if (states.count(name))
        return as_printed(field_value(states.at(name)));
    for (int n = 0; n < input_count; ++n)
        if (input_table[n].real && name == input_table[n].symbol)
            return as_printed(input_value(inputs_of(cycle), n));
    const std::string printed = reported(report, quantity(quantity_named(name)));
    return printed.empty() && !is_real(cycle.data.engine()) ? ideal_value(name, states, report) : printed;
}

// Every row of the comparison table against the two reports, and the
// states' rows against each cycle's table of states, on pairs of the kit's
// random cycles: one to four inputs of one changed to another's.
TEST(Comparison, TableIsTheTwoReportsSideBySide)
{
    const std::vector<kit::Sample> mains = kit::random(60, 2028), others = kit::random(60, 2029);
    for (std::size_t n = 0; n < mains.size(); ++n) {
        const Inputs& main = mains[n].inputs;
        std::vector<Change> changes;
        for (std::size_t k = 0; k <= n % 4; ++k) {
            const int input = static_cast<int>((n * 3 + k * 7) % input_count);
            changes.push_back({input, input_value(others[n].inputs, input)});
        }
        const PlotData p = compared(main, changes);
        const std::string what = mains[n].said + " --confronto " + changes_text(main, inputs_of(*p.reference)) + ": ";

        // The reports: each cycle's own, as brayton-plot --resoconto writes it alone.
        const Inputs ref = inputs_of(*p.reference);
        const std::string own = report_of(plot_data(ref.T1c, ref.T3c, ref.engine, false));
        const bool real = is_real(main.engine) || is_real(ref.engine);
        ASSERT_EQ(comparison_report(p), "Ciclo: " + inputs_line(main, real) + "\n" + report_of(p) +
                                            "\nRiferimento: " + inputs_line(ref, real) + "\n" + own)
            << what;

        std::istringstream csv(table_csv(Table::confronto, p));
        std::string line;
        std::getline(csv, line);
        ASSERT_EQ(line, "grandezza,unita,ciclo,riferimento,differenza,rapporto");
        std::vector<std::string> names;
        while (std::getline(csv, line)) {
            const std::vector<std::string> f = split(line, ',');
            ASSERT_EQ(f.size(), 6u) << what << line;
            names.push_back(f[0]);
            const float a = field_value(f[2]), b = field_value(f[3]);
            EXPECT_EQ(f[2].empty() ? "" : as_printed(a), f[2].empty() ? "" : expected_value(f[0], p, report_of(p)))
                << what << line;
            EXPECT_EQ(f[3].empty() ? "" : as_printed(b), f[3].empty() ? "" : expected_value(f[0], *p.reference, own))
                << what << line;
            // The difference and the ratio of the stored values, in double
            // precision: of temperatures in °C, the ratio of the same in K;
            // no efficiency compared where either cycle's is none.
            const int q = quantity_named(f[0]);
            if (q >= 0 && quantity(q).efficiency &&
                !(why_no_efficiency(p).empty() && why_no_efficiency(*p.reference).empty())) {
                EXPECT_EQ(f[4] + f[5], "") << what << line;
                continue;
            }
            const double x = a, y = b;
            EXPECT_EQ(f[4], table_field(x - y)) << what << line;
            EXPECT_EQ(f[5], table_field(f[1] == "C" ? (x + 273) / (y + 273) : x / y)) << what << line;
        }
        EXPECT_EQ(names, rows_expected(p)) << what;
        // For an Italian spreadsheet: only the separators change.
        std::string semicolons = table_csv(Table::confronto, p);
        for (char& ch : semicolons)
            ch = ch == ',' ? ';' : ch == '.' ? ',' : ch;
        EXPECT_EQ(table_csv(Table::confronto, p, true), semicolons);
    }
    // Without a reference there is no comparison to write.
    EXPECT_EQ(table_csv(Table::confronto, plot_data(20.0f, 650.0f)), "");
}

}  // namespace
