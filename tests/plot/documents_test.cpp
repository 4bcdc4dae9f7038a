// brayton-plot end to end, its documents: the tables against the report
// that brayton prints for the same inputs, for Italian spreadsheets and
// without rows; the worked solution and a class's key.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "csv.h"
#include "plot_run.h"

namespace {

// For a spreadsheet set to Italian: ';' between the fields and ',' before
// the decimals, and nothing else changed.
TEST(PlotProgram, TablesForItalianSpreadsheets)
{
    for (const char* table : {"stati", "manovella", "temperature", "pressioni", "entropia", "bilancio"}) {
        for (const std::vector<std::string>& inputs : {std::vector<std::string>{}, {"--", "-273", "650"}}) {
            std::vector<std::string> args = {"--csv", table}, italian = {"--virgola", "--csv", table};
            args.insert(args.end(), inputs.begin(), inputs.end());
            italian.insert(italian.end(), inputs.begin(), inputs.end());
            const Outcome standard = run_plot(args), o = run_plot(italian);
            EXPECT_EQ(o.status, 0);
            std::string expected = standard.out;
            for (char& ch : expected)
                ch = ch == ',' ? ';' : ch == '.' ? ',' : ch;
            EXPECT_TRUE(o.out == expected) << table;
            EXPECT_NE(o.out.find(';'), std::string::npos);
        }
    }
    EXPECT_NE(run_plot({"--csv", "stati", "--virgola"}).out.find("\n2;8;22,643091;530,7541;257,7541\n"),
              std::string::npos);
    // a value that is not finite stays an empty field
    EXPECT_NE(run_plot({"--csv=stati", "--virgola", "-273"}).out.find("\n4;;100;;\n"), std::string::npos);
}

// A table without rows says why on standard error; the header is written.
TEST(PlotProgram, ATableWithoutRowsSaysWhy)
{
    const Outcome hot = run_plot({"--csv", "temperature", "1e39", "650"});
    EXPECT_EQ(hot.status, 0);
    EXPECT_EQ(hot.out, "T3c_C,Q23_J,Ltag_J,rendimento,Lteor_J,rend_teor\n");
    EXPECT_EQ(hot.err,
              "brayton-plot: la tabella temperature non ha righe: la temperatura di fine compressione T2c "
              "non è finita\n");
    const Outcome cool = run_plot({"--csv", "pressioni", "20", "30"});
    EXPECT_EQ(cool.status, 0);
    EXPECT_EQ(cool.out, "P2_atm,T2c_C,Q23_J,Ltag_J,rendimento,Lteor_J,rend_teor\n");
    EXPECT_NE(cool.err.find("la tabella pressioni non ha righe: già a 1.1 atm"), std::string::npos) << cool.err;
    EXPECT_EQ(run_plot({"--csv", "temperature"}).err, "");
}

// The report of brayton for the same inputs, as the label → printed value
// of every labelled number, and its 36 rows.
struct Report {
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::vector<std::string>> rows;  // px, angolo, P, Ft, Fa, La

    std::string operator[](const std::string& label) const
    {
        for (const auto& [l, v] : values)
            if (l == label)
                return v;
        return "?";
    }
};

// Each number of the report after its label: "T1c = 20" gives "T1c =" and
// "20", "Lseg= 0.873279" gives "Lseg=" and "0.873279".
Report report_of(const std::string& T1c, const std::string& T3c)
{
    const Outcome o = run(program, T1c + "\n" + T3c + "\nx\n");
    Report r;
    std::istringstream lines(o.out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;)
            words.push_back(word);
        std::vector<std::string> row;
        for (std::size_t n = 0; n + 1 < words.size(); ++n) {
            std::string label;
            if (words[n] == "=" && n > 0)
                label = words[n - 1] + " =";
            else if (words[n].size() > 1 && words[n].back() == '=')
                label = words[n];
            else
                continue;
            if (line.rfind("px= ", 0) == 0)
                row.push_back(words[n + 1]);
            else
                r.values.push_back({label, words[n + 1]});
        }
        if (row.size() == 6)
            r.rows.push_back(row);
    }
    return r;
}

Csv csv_of(const std::vector<std::string>& args)
{
    std::string header;
    return parse_csv(run_plot(args).out, header);
}

// A field as the report would print it; a field left empty is a value that
// is not finite, and the report prints one of those as inf or nan.
std::string as_printed(const std::string& field)
{
    if (field.empty())
        return "(not finite)";
    std::ostringstream out;
    out << static_cast<double>(std::strtof(field.c_str(), nullptr));
    return out.str();
}

std::string finite_or_marked(const std::string& printed)
{
    return printed.find("inf") != std::string::npos || printed.find("nan") != std::string::npos ? "(not finite)"
                                                                                                : printed;
}

// The tables hold what the report prints, for all sorts of inputs.
TEST(PlotProgram, TablesHoldWhatTheReportPrints)
{
    const std::pair<std::string, std::string> inputs[] = {
        {"20", "650"},   {"20", "200"},    {"-273", "650"}, {"20", "-273"}, {"20", "-300"},        {"35.5", "1234.5"},
        {"-40", "2100"}, {"1e-40", "700"}, {"0", "0"},      {"25", "1e39"}, {"-12.25", "257.754"},
    };
    for (const auto& [T1c, T3c] : inputs) {
        const std::string at = T1c + " " + T3c;
        const Report r = report_of(T1c, T3c);
        ASSERT_EQ(r.rows.size(), 36u) << at;
        const Csv states = csv_of({"--csv", "stati", T1c, T3c});
        ASSERT_EQ(states.size(), 5u) << at;
        EXPECT_EQ(as_printed(states[0][4]), finite_or_marked(r["T1c ="])) << at;
        EXPECT_EQ(as_printed(states[1][2]), finite_or_marked(r["V2 ="])) << at;
        EXPECT_EQ(as_printed(states[1][4]), finite_or_marked(r["T2c ="])) << at;
        EXPECT_EQ(as_printed(states[2][2]), finite_or_marked(r["V3 ="])) << at;
        EXPECT_EQ(as_printed(states[2][4]), finite_or_marked(r["T3c ="])) << at;
        EXPECT_EQ(as_printed(states[3][4]), finite_or_marked(r["T4c ="])) << at;
        EXPECT_EQ(as_printed(states[4][4]), finite_or_marked(r["T5c ="])) << at;

        const Csv steps = csv_of({"--csv", "manovella", T1c, T3c});
        ASSERT_EQ(steps.size(), 36u) << at;
        for (std::size_t i = 0; i < 36; ++i) {
            const std::vector<std::string>& row = r.rows[i];
            const std::vector<std::string>& step = steps[i];
            if (i < 35) {  // the travel at 360° is fixed only to four digits
                EXPECT_EQ(as_printed(step[1]), finite_or_marked(row[0])) << at << " row " << i;
            }
            EXPECT_EQ(as_printed(step[0]), row[1]) << at;
            EXPECT_EQ(as_printed(step[3]), finite_or_marked(row[2])) << at << " row " << i;
            EXPECT_EQ(as_printed(step[4]), finite_or_marked(row[3])) << at << " row " << i;
            EXPECT_EQ(as_printed(step[6]), finite_or_marked(row[4])) << at << " row " << i;
            EXPECT_EQ(as_printed(step[7]), finite_or_marked(row[5])) << at << " row " << i;
        }

        // Rows of the temperature table: the report for that maximum.
        const Csv temperatures = csv_of({"--csv", "temperature", T1c, T3c});
        for (const std::size_t n : {std::size_t{0}, temperatures.size() / 2, temperatures.size() - 1}) {
            if (n >= temperatures.size())
                break;
            const std::vector<std::string>& row = temperatures[n];
            const Report there = report_of(T1c, row[0]);
            EXPECT_EQ(as_printed(row[0]), there["T3c ="]) << at;
            EXPECT_EQ(as_printed(row[1]), finite_or_marked(there["Q23 ="])) << at << " at " << row[0];
            EXPECT_EQ(as_printed(row[2]), finite_or_marked(there["Ltag ="])) << at << " at " << row[0];
            EXPECT_EQ(as_printed(row[3]), finite_or_marked(there["rend ="])) << at << " at " << row[0];
            EXPECT_EQ(as_printed(row[4]), finite_or_marked(there["Lteor ="])) << at << " at " << row[0];
            EXPECT_EQ(as_printed(row[5]), finite_or_marked(there["rend_teor ="])) << at << " at " << row[0];
        }
    }
}

// The worked solution and a class's key, as brayton-plot writes them.
TEST(PlotProgram, WorkedSolutionAndAClassKey)
{
    const Outcome solution = run_plot({"--passaggi", "--angolo", "250", "--p2", "12", "--", "-10", "900"});
    EXPECT_EQ(solution.status, 0) << solution.err;
    for (const char* said :
         {"Soluzione passo per passo del ciclo Brayton ideale: T1c = −10 °C, T3c = 900 °C, P2 = 12 atm, alesaggio 54 "
          "mm, cilindrata 100 cm³\n",
          "\n  P2 = 12 atm (la fine della compressione)\n", "\n  T1 = T1c + 273 = (−10) + 273 = 263 K\n",
          "4. Un passo di manovella: 250° dal punto morto inferiore (passo 25 di 36, espansione)\n",
          "\n  Lp = Lattr + Lseg = "})
        EXPECT_NE(solution.out.find(said), std::string::npos) << said;
    EXPECT_NE(run_plot({"--passaggi"}).out.find("(passo 12 di 36, compressione)"), std::string::npos);

    const Outcome key = run_plot({"--esercizi", "3", "--seme", "40", "--livello", "2", "--domande", "T2c,P,Fa"});
    EXPECT_EQ(key.status, 0) << key.err;
    std::string header;
    const Csv rows = parse_csv(key.out, header);
    EXPECT_EQ(header, "seme,indirizzo,T1c,T3c,P2,alesaggio,cilindrata,angolo,T2c,P,Fa");
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_NE(key.out.find("\n40,\"?esercizio=40&livello=2&domande=T2c,P,Fa\","), std::string::npos) << key.out;
    // The answers are the report's, for the exercise's inputs.
    const std::string line = key.out.substr(key.out.find("\n41,") + 1);
    const std::string after = line.substr(line.find("\",") + 2);
    std::vector<std::string> fields;
    for (std::size_t from = 0, comma; from <= after.size(); from = comma + 1) {
        comma = after.find_first_of(",\n", from);
        fields.push_back(after.substr(from, comma - from));
        if (after[comma] == '\n')
            break;
    }
    ASSERT_EQ(fields.size(), 9u);
    const Outcome report = run_plot({"--resoconto", "--p2", fields[2], "--", fields[0], fields[1]});
    EXPECT_NE(report.out.find(" T2c = " + as_printed(fields[6]) + " C "), std::string::npos) << fields[6];
    const std::string row = "angolo= " + fields[5] + " P= " + as_printed(fields[7]) + " ";
    EXPECT_NE(report.out.find(row), std::string::npos) << row;

    const Outcome italian = run_plot({"--esercizi", "2", "--virgola"});
    EXPECT_EQ(italian.out.rfind("seme;indirizzo;T1c;T3c;P2;alesaggio;cilindrata;angolo;T2c;V3;", 0), 0u);
    EXPECT_NE(italian.out.find("\n1;?esercizio=1;18;790;8;54;100;260;"), std::string::npos) << italian.out;
}

}  // namespace
