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
#include "documents/tables.h"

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
    std::mt19937 random(7);
    std::uniform_real_distribution<float> any(-1000, 1000), positive(1.0001f, 5000);
    for (int n = 0; n < 200; ++n) {
        Inputs a, b;
        for (Inputs* in : {&a, &b}) {
            in->T1c = any(random);
            in->T3c = any(random);
            in->engine = {positive(random), positive(random), positive(random), positive(random) - 1,
                          positive(random) - 1};
        }
        if (n % 2)
            b.T3c = a.T3c;  // some inputs the same
        for (const char separator : {'=', ':'}) {
            std::vector<Change> read;
            ASSERT_TRUE(read_changes(changes_text(a, b, separator), read, error)) << error;
            expect_same(changed(a, read), b, changes_text(a, b));
        }
    }
    EXPECT_EQ(inputs_line(main), "T1c=20 T3c=650 p2=8 alesaggio=54 cilindrata=100 attrito=0.1 fseg=10");
}

// The values a report prints, by the names the comparison table gives them.
std::map<std::string, std::string> printed_values(const std::string& report)
{
    const std::map<std::string, std::string> named = {{"dell'aria", "Maria"}, {"rend", "rendimento"}};
    std::map<std::string, std::string> values;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("px=", 0) == 0)
            continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        for (std::size_t n = 0; n + 1 < w.size(); ++n) {
            std::string name;
            if (w[n] == "=" && n > 0)
                name = w[n - 1];
            else if (w[n].size() > 1 && w[n].back() == '=')
                name = w[n].substr(0, w[n].size() - 1);
            else
                continue;
            values[named.count(name) ? named.at(name) : name] = w[n + 1];
        }
    }
    return values;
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

// Every row of the comparison table against the two reports, and the
// states' rows against each cycle's table of states, on random pairs.
TEST(Comparison, TableIsTheTwoReportsSideBySide)
{
    std::mt19937 random(2028);
    std::uniform_real_distribution<float> ambient(-30, 45), maximum(300, 2500), bore(30, 120), volume(20, 1000),
        pressure(1.5f, 30), friction(0, 0.3f), rings(0, 60);
    // The inputs of the ideal cycle, then those of the real one, from a
    // generator of their own so that the ideal cases stay as they were.
    constexpr int ideal_inputs = 7;
    std::uniform_int_distribution<int> which(0, ideal_inputs - 1), which_real(ideal_inputs, input_count - 1);
    std::mt19937 real_random(2028);
    std::uniform_real_distribution<float> efficiency(0.75f, 0.95f), effectiveness(0.5f, 0.9f);
    for (int n = 0; n < 60; ++n) {
        const Inputs main{ambient(random),
                          maximum(random),
                          {bore(random), volume(random), pressure(random), friction(random), rings(random)}};
        const float values[] = {
            ambient(random),         maximum(random),           pressure(random), bore(random),
            volume(random),          friction(random),          rings(random),    efficiency(real_random),
            efficiency(real_random), effectiveness(real_random)};
        static_assert(std::size(values) == input_count, "a value for each input, in the table's order");
        std::vector<Change> changes;
        for (int k = 0; k < 1 + n % 4; ++k) {
            const int input = which(random);
            if (std::none_of(changes.begin(), changes.end(), [&](const Change& c) { return c.input == input; }))
                changes.push_back({input, values[input]});
        }
        if (n % 3 == 2) {  // a real cycle against an ideal one
            const int input = which_real(real_random);
            changes.push_back({input, values[input]});
        }
        const PlotData p = compared(main, changes);
        const std::string what = inputs_line(main) + " --confronto " + changes_text(main, inputs_of(*p.reference));

        // The reports: each cycle's own, as brayton-plot --resoconto writes it alone.
        const Inputs ref = inputs_of(*p.reference);
        const std::string own = report_of(plot_data(ref.T1c, ref.T3c, ref.engine, false));
        const std::string both = comparison_report(p);
        ASSERT_EQ(both, "Ciclo: " + inputs_line(main, is_real(ref.engine)) + "\n" + report_of(p) +
                            "\nRiferimento: " + inputs_line(ref, is_real(ref.engine)) + "\n" + own)
            << what;

        auto mine = printed_values(report_of(p)), theirs = printed_values(own);
        std::map<std::string, std::vector<std::string>> states;
        for (const PlotData* cycle : {&p, p.reference.get()}) {
            std::istringstream table(table_csv(Table::stati, *cycle));
            std::string line;
            std::getline(table, line);
            while (std::getline(table, line)) {
                const std::vector<std::string> f = split(line, ',');
                if (f[0].size() == 1 && f[0] >= "1" && f[0] <= "5")  // the five; the ideal ends have their rows
                    for (const auto& [letter, column] : {std::pair{"P", 1}, {"V", 2}, {"T", 3}})
                        states[letter + f[0]].push_back(f[static_cast<std::size_t>(column)]);
            }
        }
        // An ideal cycle's real quantities are its ideal ones: no loss, no
        // regenerator, the adiabatic's k.
        for (const auto& cycle : {std::pair{&mine, 0}, {&theirs, 1}}) {
            auto& v = *cycle.first;
            const std::size_t k = static_cast<std::size_t>(cycle.second);
            if (v.count("eta_c"))
                continue;
            const auto state_T = [&](const char* s) { return as_printed(field_value(states[s][k])); };
            v["eta_c"] = v["eta_e"] = "1";
            v["rigenerazione"] = v["Lc"] = v["Le"] = v["Le4"] = v["Q_rig"] = "0";
            v["n_c"] = v["n_e"] = "1.4";
            v["T2s"] = v["Tx"] = state_T("T2");
            v["T4s"] = state_T("T4");
            v["T5s"] = v["Ty"] = state_T("T5");
            v["Q_est"] = v["Q23"];
            v["rend_rig"] = v["rend_teor"];
        }

        std::istringstream csv(table_csv(Table::confronto, p));
        std::string line;
        std::getline(csv, line);
        ASSERT_EQ(line, "grandezza,unita,ciclo,riferimento,differenza,rapporto");
        int rows = 0;
        std::vector<std::string> names;
        while (std::getline(csv, line)) {
            ++rows;
            const std::vector<std::string> f = split(line, ',');
            ASSERT_EQ(f.size(), 6u) << what << line;
            names.push_back(f[0]);
            const float a = field_value(f[2]), b = field_value(f[3]);
            if (states.count(f[0])) {
                EXPECT_EQ(f[2], states[f[0]][0]) << what << line;
                EXPECT_EQ(f[3], states[f[0]][1]) << what << line;
            } else {
                ASSERT_TRUE(mine.count(f[0]) && theirs.count(f[0])) << what << line;
                EXPECT_EQ(f[2].empty() ? "" : as_printed(a), f[2].empty() ? "" : mine.at(f[0])) << what << line;
                EXPECT_EQ(f[3].empty() ? "" : as_printed(b), f[3].empty() ? "" : theirs.at(f[0])) << what << line;
            }
            // The difference and the ratio of the stored values, in double
            // precision: of temperatures in °C, the ratio of the same in K;
            // no efficiency compared where either cycle's is none.
            const bool efficiency = f[0] == "rendimento" || f[0] == "rend_teor";
            if (efficiency && !(why_no_efficiency(p).empty() && why_no_efficiency(*p.reference).empty())) {
                EXPECT_EQ(f[4] + f[5], "") << what << line;
                continue;
            }
            const double x = a, y = b;
            EXPECT_EQ(f[4], table_field(x - y)) << what << line;
            EXPECT_EQ(f[5], table_field(f[1] == "C" ? (x + 273) / (y + 273) : x / y)) << what << line;
        }
        // After the report's and the states' rows, where either cycle is
        // real, its 3 inputs and 8 quantities, and 5 of a regenerator where
        // either has one.
        const Engine &e = p.data.engine(), &f = p.reference->data.engine();
        const int real_rows = !is_real(e) && !is_real(f) ? 0 : e.rigenerazione == 0 && f.rigenerazione == 0 ? 11 : 16;
        EXPECT_EQ(rows, 23 + 13 + real_rows) << what;
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << what << ": a row twice";
        EXPECT_EQ(names.front(), "corsa");
        EXPECT_EQ(names[22], "Lp");
        EXPECT_EQ(names[35], "T5");
        if (real_rows) {
            EXPECT_EQ(names.back(), real_rows == 11 ? "Le4" : "rend_rig");
        }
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
