// brayton-plot end to end: its command line, its output files, and its
// tables against the report that brayton prints for the same inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "csv.h"
#include "documents/inputs.h"
#include "documents/questions.h"
#include "process.h"
#include "programs.h"

namespace {

// Compared byte for byte as the tail of standard error in the two tests of bad arguments, so a
// change to the program's usage text must be made here too. It starts at "uso:" and ends with a
// newline; the tests put the message and its own newline in front.
const std::string usage =
    "uso: brayton-plot [--figura NOME | --csv TABELLA [--virgola] | --resoconto | --passaggi] [--angolo GRADI] "
    "[OPZIONI DEL MOTORE] [--confronto NOME=VALORE,...] [-o FILE] [T1c [T3c]]\n"
    "     brayton-plot --esercizi N [--seme S] [--livello L] [--domande NOMI] [--virgola] [-o FILE]\n";

// The options are taken by value and their args overwritten, so a caller can keep one RunOptions
// and reuse it with other arguments; whatever args it held are ignored. The empty string passed on
// is the program's standard input.
Outcome run_plot(const std::vector<std::string>& args, RunOptions options = {})
{
    options.args = args;
    return run(plot_program, "", options);
}

// A fresh folder for files, removed with everything in it.
class Folder {
public:
    // mkdtemp fills in the six X's in place, which is why the template is a writable array and not
    // a pointer to a literal. It creates the folder with mode 0700, so a test that runs the
    // program as another user has to open the folder with chmod first.
    Folder()
    {
        char name[] = "/tmp/brayton-plot-test-XXXXXX";
        path = mkdtemp(name);
    }
    // Runs on a failed ASSERT or a skip as well, since both simply return from the test. The
    // removal belongs to the object, so a Folder is passed by reference: the destructor of a copy
    // would delete the files under the original.
    ~Folder() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string file(const std::string& name) const { return path + "/" + name; }
    // Names come in the order readdir gives them, which is unspecified and not sorted. The tests
    // therefore compare the list itself when one name is expected and its size otherwise. Names
    // that start with a dot are listed too, apart from "." and "..", so a hidden temporary file
    // left behind shows up.
    std::vector<std::string> names() const
    {
        std::vector<std::string> names;
        DIR* dir = opendir(path.c_str());
        while (dirent* entry = readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        closedir(dir);
        return names;
    }
    std::string path;
};

// A file that is missing or cannot be opened gives the empty string, the same as an empty file, so
// a comparison with non-empty text also proves that the file exists. Reading is done as the user
// who runs the tests, even where the program ran as another.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The stream is a temporary, closed at the end of the statement, so the text is on the file before
// the next line starts the program. An existing file is truncated in place and keeps its inode,
// its mode and its other names, which the test of shared files relies on.
void write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A refused command line must give three things together: status 2, nothing on standard output,
// and on standard error exactly the message, a newline and the usage text. Because whole texts are
// compared, the cases also fix which complaint wins when an argument is wrong in more than one
// way.
TEST(PlotProgram, BadArgumentsEndWithStatusTwoAndWriteNothing)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;  // the first line on standard error
    };
    const Case cases[] = {
        {{"20abc"}, "brayton-plot: temperatura T1c non valida: '20abc'"},
        {{"20,5"},
         "brayton-plot: temperatura T1c non valida: '20,5' (il separatore decimale è il punto, per esempio 20.5)"},
        {{"--p2", "1,5"},
         "brayton-plot: valore non valido per '--p2': '1,5' (deve essere un numero finito maggiore di 1; il separatore "
         "decimale è il punto, per esempio 20.5)"},
        // Control characters, a lone byte and the terminal's other controls
        // shown escaped; a character of several bytes as it is.
        {{"--bogus\n\x1b[31m\\"}, "brayton-plot: opzione sconosciuta: '--bogus\\n\\x1b[31m\\\\'"},
        {{"2\t0\r"}, "brayton-plot: temperatura T1c non valida: '2\\t0\\r'"},
        {{"20", "\xff\xc2\x9b\x7f\xe2\x88"},
         "brayton-plot: temperatura T3c non valida: '\\xff\\xc2\\x9b\\x7f\\xe2\\x88'"},
        {{"−20°"}, "brayton-plot: temperatura T1c non valida: '−20°'"},
        // The characters that reorder or hide the text around them, as \u
        // escapes: the bidirectional controls, the zero-width ones, the
        // separators, the byte order mark; their neighbours as they are.
        {{"--x\u202e1\u202a\u2066\u2069\u061c\u200b\u200f\u2028\u2029\ufeff"},
         "brayton-plot: opzione sconosciuta: "
         "'--x\\u202E1\\u202A\\u2066\\u2069\\u061C\\u200B\\u200F\\u2028\\u2029\\uFEFF'"},
        {{"20\u2027\u202f\u2065\u206a\u061b\u200a"},
         "brayton-plot: temperatura T1c non valida: '20\u2027\u202f\u2065\u206a\u061b\u200a'"},
        {{"--confronto", "T1c=\u202e02"},
         "brayton-plot: valore non valido per 'T1c' nel confronto: '\\u202E02' (non è un numero)"},
        {{"--confronto", "T1c=1e999"},
         "brayton-plot: valore non valido per 'T1c' nel confronto: '1e999' (troppo "
         "grande per essere calcolato, oltre circa 1.8e308)"},
        {{"--figura", "pv", "--figura", "ts"}, "brayton-plot: l'opzione '--figura' è data più di una volta"},
        {{"-o", "a.svg", "--output=b.svg"}, "brayton-plot: l'opzione '--output' è data più di una volta"},
        {{"--p2", "9", "--p2=10"}, "brayton-plot: l'opzione '--p2' è data più di una volta"},
        {{"--csv", "stati", "--csv", "bilancio"}, "brayton-plot: l'opzione '--csv' è data più di una volta"},
        {{"--esercizi", "2", "--seme", "2147483647"},
         "brayton-plot: troppi esercizi dal seme 2147483647: l'ultimo seme sarebbe 2147483648, oltre 2147483647"},
        {{"--esercizi", "5", "--domande", "T2c,V3,T2c"},
         "brayton-plot: domanda ripetuta: 'T2c' (ogni grandezza si chiede una volta)"},
        {{"abc"}, "brayton-plot: temperatura T1c non valida: 'abc'"},
        {{""}, "brayton-plot: temperatura T1c non valida: ''"},
        {{" 20"}, "brayton-plot: temperatura T1c non valida: ' 20'"},
        {{"20 "}, "brayton-plot: temperatura T1c non valida: '20 '"},
        {{"-"}, "brayton-plot: temperatura T1c non valida: '-'"},
        {{"20", "1e400"},
         "brayton-plot: temperatura T3c non valida: '1e400' (troppo grande per essere calcolato, oltre circa 1.8e308)"},
        {{"-1e400"},
         "brayton-plot: temperatura T1c non valida: '-1e400' (troppo grande per essere calcolato, oltre "
         "circa 1.8e308)"},
        {{"1e400,5"},
         "brayton-plot: temperatura T1c non valida: '1e400,5' (il separatore decimale è il punto, per "
         "esempio 20.5)"},
        {{"20", "650", "30"}, "brayton-plot: troppe temperature: '30' (al più due, T1c e T3c)"},
        {{"--bogus"}, "brayton-plot: opzione sconosciuta: '--bogus'"},
        {{"-x", "20"}, "brayton-plot: opzione sconosciuta: '-x'"},
        {{"-inf"}, "brayton-plot: opzione sconosciuta: '-inf'"},
        {{"--csv"}, "brayton-plot: l'opzione '--csv' vuole un valore"},
        {{"--csv", "bogus"},
         "brayton-plot: tabella sconosciuta: 'bogus' (stati, manovella, temperature, pressioni, entropia, bilancio, "
         "confronto)"},
        {{"--csv=Stati"},
         "brayton-plot: tabella sconosciuta: 'Stati' (stati, manovella, temperature, pressioni, entropia, bilancio, "
         "confronto)"},
        {{"--figura", "bogus"},
         "brayton-plot: figura sconosciuta: 'bogus' (pv, manovella, temperature, pressioni, ts, bilancio, meccanismo)"},
        {{"--figura=PV"},
         "brayton-plot: figura sconosciuta: 'PV' (pv, manovella, temperature, pressioni, ts, bilancio, meccanismo)"},
        {{"--figura"}, "brayton-plot: l'opzione '--figura' vuole un valore"},
        {{"--figura", "pv", "--csv", "stati"},
         "brayton-plot: '--figura', '--csv', '--resoconto', '--passaggi' e '--esercizi' non vanno insieme"},
        {{"--resoconto", "--figura", "ts"},
         "brayton-plot: '--figura', '--csv', '--resoconto', '--passaggi' e '--esercizi' non vanno insieme"},
        {{"--figura", "ts", "--virgola"}, "brayton-plot: '--virgola' vale solo con '--csv' e con '--esercizi'"},
        {{"--angolo", "125", "--passaggi"},
         "brayton-plot: valore non valido per '--angolo': '125' (un multiplo di 10 da 10 a 360)"},
        {{"--passaggi", "--angolo=0"},
         "brayton-plot: valore non valido per '--angolo': '0' (un multiplo di 10 da 10 a 360)"},
        {{"--angolo", "120", "--figura", "pv"},
         "brayton-plot: '--angolo' vale solo con '--passaggi', con '--figura meccanismo' e con tutte le figure"},
        {{"--angolo", "120", "--resoconto"},
         "brayton-plot: '--angolo' vale solo con '--passaggi', con '--figura meccanismo' e con tutte le figure"},
        {{"--figura", "meccanismo", "--angolo", "0"},
         "brayton-plot: valore non valido per '--angolo': '0' (un multiplo di 10 da 10 a 360)"},
        {{"--esercizi", "0"}, "brayton-plot: numero di esercizi non valido: '0' (da 1 a 1000)"},
        {{"--esercizi", "1001"}, "brayton-plot: numero di esercizi non valido: '1001' (da 1 a 1000)"},
        {{"--esercizi", "+5"}, "brayton-plot: numero di esercizi non valido: '+5' (da 1 a 1000)"},
        {{"--esercizi", "5", "--seme", "-1"},
         "brayton-plot: valore non valido per '--seme': '-1' (un numero intero da 0 a 2147483647)"},
        {{"--esercizi", "5", "--seme", "2147483648"},
         "brayton-plot: valore non valido per '--seme': '2147483648' (un numero intero da 0 a 2147483647)"},
        {{"--esercizi", "5", "--livello", "5"}, "brayton-plot: valore non valido per '--livello': '5' (1, 2, 3 o 4)"},
        {{"--esercizi", "5", "--domande", "T2c,Vx"},
         "brayton-plot: domanda sconosciuta: 'Vx' (" + question_names() + ")"},
        {{"--seme", "5"}, "brayton-plot: '--seme', '--livello' e '--domande' valgono solo con '--esercizi'"},
        {{"--esercizi", "5", "20"}, "brayton-plot: con '--esercizi' il motore e le temperature li dà ogni esercizio"},
        {{"--esercizi", "5", "--p2", "12"},
         "brayton-plot: con '--esercizi' il motore e le temperature li dà ogni esercizio"},
        {{"-o"}, "brayton-plot: l'opzione '-o' vuole un valore"},
        {{"-o", ""}, "brayton-plot: nome di file vuoto per '-o'"},
        {{"--help=yes"}, "brayton-plot: l'opzione '--help' non vuole un valore"},
        {{"--", "-x"}, "brayton-plot: temperatura T1c non valida: '-x'"},
        {{"--csv", "stati", "--resoconto"},
         "brayton-plot: '--figura', '--csv', '--resoconto', '--passaggi' e '--esercizi' non vanno insieme"},
        {{"--virgola"}, "brayton-plot: '--virgola' vale solo con '--csv' e con '--esercizi'"},
        {{"--resoconto", "--virgola"}, "brayton-plot: '--virgola' vale solo con '--csv' e con '--esercizi'"},
        // The reference of a comparison: each name once, each value as its option takes it.
        {{"--confronto", "x=1"},
         "brayton-plot: confronto non valido: 'x=1' (NOME=VALORE, separati da virgole, con NOME tra " + input_names() +
             ")"},
        {{"--confronto", "P2=8"},
         "brayton-plot: confronto non valido: 'P2=8' (NOME=VALORE, separati da virgole, con NOME tra " + input_names() +
             ")"},
        {{"--confronto", "p2=8,"},
         "brayton-plot: confronto non valido: '' (NOME=VALORE, separati da virgole, con NOME tra " + input_names() +
             ")"},
        {{"--confronto", "p2=8,5"},
         "brayton-plot: confronto non valido: '5' (NOME=VALORE, separati da virgole, con NOME tra " + input_names() +
             "; il separatore decimale è il punto, per esempio p2=8.5)"},
        {{"--confronto", "p2=1"},
         "brayton-plot: valore non valido per 'p2' nel confronto: '1' (deve essere un numero finito maggiore di 1)"},
        {{"--confronto", "attrito=-0.1"},
         "brayton-plot: valore non valido per 'attrito' nel confronto: '-0.1' (deve essere un numero finito non "
         "negativo)"},
        {{"--confronto", "cilindrata=1e39"},
         "brayton-plot: valore non valido per 'cilindrata' nel confronto: '1e39' (troppo grande per essere "
         "memorizzato, in precisione singola diventa infinito; deve essere un numero finito maggiore di 0)"},
        {{"--confronto", "T1c=20\x1b[31m"},
         "brayton-plot: valore non valido per 'T1c' nel confronto: '20\\x1b[31m' (non è un numero)"},
        {{"--confronto", "T3c:\x1b"},
         "brayton-plot: valore non valido per 'T3c' nel confronto: '\\x1b' (non è un numero)"},
        {{"--confronto", "p2=8,T1c=3,p2:9"}, "brayton-plot: nel confronto 'p2' è dato più di una volta"},
        {{"--confronto", "p2=3", "--confronto=p2=4"}, "brayton-plot: l'opzione '--confronto' è data più di una volta"},
        {{"--confronto"}, "brayton-plot: l'opzione '--confronto' vuole un valore"},
        {{"--csv", "confronto"},
         "brayton-plot: '--csv confronto' vuole '--confronto NOME=VALORE,…', il ciclo di riferimento"},
        {{"--csv", "stati", "--confronto", "p2=3"},
         "brayton-plot: '--confronto' vale con le figure, con '--resoconto' e con '--csv confronto'"},
        {{"--passaggi", "--confronto", "p2=3"},
         "brayton-plot: '--confronto' vale con le figure, con '--resoconto' e con '--csv confronto'"},
        {{"--esercizi", "2", "--confronto", "p2=3"},
         "brayton-plot: '--confronto' vale con le figure, con '--resoconto' e con '--csv confronto'"},
    };
    for (const Case& c : cases) {
        const Outcome o = run_plot(c.args);
        // Labels a failure with the first argument, which is enough to find the case in most rows;
        // the guard keeps an empty argument list from being indexed.
        const std::string shown = c.args.empty() ? "" : c.args[0];
        EXPECT_EQ(o.status, 2) << shown;
        EXPECT_EQ(o.out, "") << shown;
        EXPECT_EQ(o.err, c.message + "\n" + usage) << shown;
    }
}

// Each engine option takes a number to its last character, finite once it
// is stored in single precision, and within the option's bounds.
TEST(PlotProgram, BadEngineValuesEndWithStatusTwoAndWriteNothing)
{
    // What a message says before the rule, where the rule alone would
    // not say why: beyond double, or 0, an infinity or out of bounds once
    // stored in single precision.
    const std::string beyond = "troppo grande per essere calcolato, oltre circa 1.8e308; ";
    // 1e39 is an ordinary double but lies above the largest single precision value, about 3.4e38,
    // so it turns into infinity when stored. The text ends in "; " because the rule follows it
    // inside the same parentheses.
    const std::string infinite = "troppo grande per essere memorizzato, in precisione singola diventa infinito; ";
    // The smallest positive single precision value is about 1.4e-45, and anything below half of it
    // rounds to 0. That is what happens to 1e-46 and 1e-50, which are positive when read and break
    // "maggiore di 0" once stored.
    const std::string zero = "troppo piccolo per essere memorizzato, in precisione singola diventa 0; ";
    // `said` is the explanation expected between the opening parenthesis and "deve essere". It is
    // empty where the rule alone is expected.
    struct Bad {
        std::string value, said;
    };
    // `rule` completes the sentence after "deve essere", and `out_of_bounds` holds just the values
    // that break this option's own limits. Values that no option takes are kept in the loop below
    // and joined to these.
    struct Option {
        const char* name;
        const char* rule;
        std::vector<Bad> out_of_bounds;
    };
    // 1.00000001 is greater than 1 as a double, but single precision values just above 1 are about
    // 1.2e-7 apart, so it is stored as 1 and falls outside the limit. -1e-30 is different: it
    // keeps its sign when stored, so the plain rule is message enough. "-0" is refused where the
    // value must exceed 0, and accepted further down for the friction, which need only be
    // non-negative.
    const Option options[] = {
        {"--alesaggio", "un numero finito maggiore di 0", {{"0", ""}, {"-0", ""}, {"-54", ""}, {"1e-50", zero}}},
        {"--cilindrata", "un numero finito maggiore di 0", {{"0", ""}, {"-100", ""}, {"1e-46", zero}}},
        {"--p2",
         "un numero finito maggiore di 1",
         {{"1", ""}, {"1.00000001", "in precisione singola si arrotonda fuori dai limiti; "}, {"0.5", ""}, {"-8", ""}}},
        {"--attrito", "un numero finito non negativo", {{"-0.1", ""}, {"-1e-30", ""}}},
        {"--fseg", "un numero finito non negativo", {{"-10", ""}}},
    };
    for (const Option& option : options) {
        // These are refused by each of the options. -1e39 would overflow too, yet no explanation
        // is expected since its sign already breaks the rule; 1e400x is not a number to its end,
        // so its size goes unmentioned. An empty value counts as given and is refused as a value,
        // unlike an option with nothing after it.
        std::vector<Bad> bad = {{"", ""},           {"abc", ""},   {"8x", ""},        {" 8", ""},
                                {"1e39", infinite}, {"-1e39", ""}, {"1e400", beyond}, {"1e400x", ""}};
        bad.insert(bad.end(), option.out_of_bounds.begin(), option.out_of_bounds.end());
        for (const auto& [value, said] : bad) {
            // Both spellings must give the same message, naming the option without its "=". In the
            // first, a valid --resoconto follows, which shows that the report is not printed
            // before the values are checked. It also shows that "-54" after an option is taken as
            // its value and not as another option.
            for (const std::vector<std::string>& args : {std::vector<std::string>{option.name, value, "--resoconto"},
                                                         {std::string(option.name) + "=" + value}}) {
                const Outcome o = run_plot(args);
                const std::string at = std::string(option.name) + " '" + value + "'";
                EXPECT_EQ(o.status, 2) << at;
                EXPECT_EQ(o.out, "") << at;
                EXPECT_EQ(o.err, "brayton-plot: valore non valido per '" + std::string(option.name) + "': '" + value +
                                     "' (" + said + "deve essere " + option.rule + ")\n" + usage)
                    << at;
            }
        }
        // With the option as the last argument there is nothing to take as its value, and the
        // complaint is about the missing value instead of the rule.
        const Outcome missing = run_plot({option.name});
        EXPECT_EQ(missing.status, 2) << option.name;
        EXPECT_EQ(missing.err, "brayton-plot: l'opzione '" + std::string(option.name) + "' vuole un valore\n" + usage);
    }
    // At the bounds that are allowed, and just inside the others.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--attrito", "0", "--fseg", "0"},
                                                 {"--attrito=-0"},
                                                 {"--p2", "1.0000002"},
                                                 {"--alesaggio", "1e-3", "--cilindrata", "1e-3"},
                                                 {"--p2", "3e38", "--alesaggio", "1e30"}}) {
        // 1.0000002 is stored as about 1.00000024, the second single precision value above 1, so
        // it passes where 1.00000001 did not. 3e38 is still below the single precision maximum of
        // about 3.4e38. The checks here are on acceptance, status 0 and a silent standard error;
        // the figures printed for such engines are not looked at.
        std::vector<std::string> with = args;
        with.push_back("--resoconto");
        const Outcome o = run_plot(with);
        EXPECT_EQ(o.status, 0) << args[0];
        EXPECT_EQ(o.err, "") << args[0];
    }
}

// The engine options at brayton's values change no byte of any output.
TEST(PlotProgram, TheUsualEngineSaidAloudChangesNothing)
{
    // The real cycle's at their usual values: the ideal cycle, every document as it is without them.
    const std::vector<std::string> usual = {"--alesaggio", "54",          "--cilindrata=100", "--p2", "8.0",
                                            "--attrito",   "0.1",         "--fseg",           "1e1",  "--eta-c",
                                            "1",           "--eta-e=1.0", "--rigenerazione",  "0"};
    // The empty list stands for the plain drawing. The comparison table is absent because --csv
    // confronto is refused without --confronto, so it has no plain form to compare with.
    for (const std::vector<std::string>& product : {std::vector<std::string>{},
                                                    {"--resoconto"},
                                                    {"--passaggi"},
                                                    {"--csv", "stati"},
                                                    {"--csv", "manovella"},
                                                    {"--csv", "temperature"},
                                                    {"--csv", "pressioni"},
                                                    {"--csv", "entropia"},
                                                    {"--csv", "bilancio"}}) {
        std::vector<std::string> args = product;
        args.insert(args.end(), usual.begin(), usual.end());
        // The temperatures go last, after the engine options, and are tried both left out and
        // given. "-40" needs no "--" in front, as a sign followed by a digit is read as a
        // temperature.
        for (const std::vector<std::string>& inputs : {std::vector<std::string>{}, {"-40", "1500"}}) {
            std::vector<std::string> plain = product, said = args;
            plain.insert(plain.end(), inputs.begin(), inputs.end());
            said.insert(said.end(), inputs.begin(), inputs.end());
            const Outcome a = run_plot(plain), b = run_plot(said);
            EXPECT_EQ(a.status, 0);
            EXPECT_FALSE(a.out.empty());
            // Compared with == inside EXPECT_TRUE, so a failure names the document instead of
            // printing two whole drawings. Whole documents are compared this way in other tests
            // too.
            EXPECT_TRUE(a.out == b.out) << (product.empty() ? "the drawing" : product.back());
        }
    }
}

// What twelve atmospheres do to the usual cycle, as the README and the
// help tell it; every option reaches the report.
TEST(PlotProgram, EngineOptionsReachTheReport)
{
    const Outcome twelve = run_plot({"--resoconto", "--p2", "12", "20", "650"});
    EXPECT_EQ(twelve.status, 0);
    // rfind with position 0 can match at the very start or not at all, so a result of 0 means
    // "begins with". The tests use this form throughout for prefixes; a find would accept the text
    // anywhere.
    EXPECT_EQ(twelve.out.rfind(" T1c = 20 P2 = 12 atm  T3c = 650\n", 0), 0u);
    EXPECT_NE(twelve.out.find("\n Ltag = 18.5355 rend = 0.450564\n Lteor = 20.9092 rend_teor = 0.508265\n"),
              std::string::npos);
    // The help quotes computed results, so a change to the model that moves these digits must be
    // carried into the help text as well as into the report expected above.
    EXPECT_NE(run_plot({"--help"}).out.find("rend_teor =\n0.508265 (0.447887 a 8 atm) e Ltag = 18.5355 J"),
              std::string::npos);

    const Outcome other =
        run_plot({"--resoconto", "--alesaggio", "70", "--cilindrata", "250", "--attrito", "0", "--fseg", "0"});
    // The stroke is the displacement over the piston's area: 250 cm³ is 250000 mm³, the area for a
    // 70 mm bore is π·70²/4 = 3848.45 mm², and the quotient is 64.9613 mm. Both options must
    // arrive for this number to appear.
    EXPECT_NE(other.out.find("\n corsa = 64.9613 mm\n"), std::string::npos);
    EXPECT_NE(other.out.find("\n coeff_attr = 0\n"), std::string::npos);
    // With friction and ring force both 0 the losses add up to 0. The text is matched at the very
    // end of the report, so nothing may be printed after the totals.
    const std::string totals = "\n\n Lseg= 0 Lp = 0\n";
    EXPECT_EQ(other.out.substr(other.out.size() - totals.size()), totals);

    const Outcome drawing = run_plot({"--p2", "12", "--fseg", "5"});
    EXPECT_NE(drawing.out.find("P2 = 12 atm"), std::string::npos);
    EXPECT_NE(drawing.out.find("Fseg = 5 N"), std::string::npos);
    EXPECT_NE(drawing.out.find("P2 = 12 atm, come nel resoconto"), std::string::npos);
}

// The help's example of a comparison, and both reports under their names.
TEST(PlotProgram, TwoCyclesCompared)
{
    // The ">" and "<" around the expected sentence pin it as the complete text of an element in
    // the drawing. The reference names just what differs from the main cycle, here P2.
    const Outcome drawing = run_plot({"--p2", "12", "--confronto", "p2=8", "20", "650"});
    EXPECT_EQ(drawing.status, 0);
    EXPECT_NE(drawing.out.find(">Riferimento, tratteggiato: P2 = 8 atm; il resto come sopra.<"), std::string::npos);
    EXPECT_NE(run_plot({"--help"}).out.find("brayton-plot --p2 12 --confronto p2=8 20 650 mette a confronto"),
              std::string::npos);

    // A name may be joined to its value by ":" as well as "=", and both forms appear in one list.
    // Values that the list leaves out are taken from the main cycle, so the reference here is the
    // same engine at 20 and 700 °C with the ring force at 0.
    const Outcome reports = run_plot({"--resoconto", "--confronto=T3c:700,fseg=0", "20", "650"});
    EXPECT_EQ(reports.status, 0);
    const std::string alone = run_plot({"--resoconto", "20", "650"}).out,
                      theirs = run_plot({"--resoconto", "--fseg", "0", "20", "700"}).out;
    // The two halves must be byte for byte what separate runs print for each cycle, with one
    // heading line before each and an empty line between them. The headings list all the inputs,
    // including those left at their defaults.
    EXPECT_EQ(reports.out, "Ciclo: T1c=20 T3c=650 p2=8 alesaggio=54 cilindrata=100 attrito=0.1 fseg=10\n" + alone +
                               "\nRiferimento: T1c=20 T3c=700 p2=8 alesaggio=54 cilindrata=100 attrito=0.1 fseg=0\n" +
                               theirs);

    const Outcome table = run_plot({"--csv", "confronto", "--virgola", "--confronto", "p2=12"});
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(
        table.out.rfind("grandezza;unita;ciclo;riferimento;differenza;rapporto\ncorsa;mm;43,663944;43,663944;0;1\n", 0),
        0u);
    // The main cycle is at the default 8 atm and the reference at 12, so the difference is 8 − 12
    // = −4 and the ratio 8 / 12 = 0.6666667, written with a decimal comma. In the stroke's row
    // above, the two cycles agree, giving 0 and 1.
    EXPECT_NE(table.out.find("\nP2;atm;8;12;-4;0,6666667\n"), std::string::npos);
}

// A bad argument after -o writes no file, and leaves an existing one alone.
TEST(PlotProgram, BadArgumentsLeaveTheOutputFileAlone)
{
    Folder folder;
    const std::string existing = folder.file("old.svg");
    write(existing, "as it was");
    // In each list the -o comes first and is valid, and the mistake comes later: a temperature, a
    // table's name, one temperature too many. The test passes only if the arguments are all read
    // and checked before the output file is opened or created.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-o", existing, "20abc"},
                                                 {"-o", existing, "--csv", "nope"},
                                                 {"-o", folder.file("new.svg"), "20", "650", "1"}}) {
        const Outcome o = run_plot(args);
        EXPECT_EQ(o.status, 2) << args.back();
        EXPECT_EQ(o.out, "");
    }
    EXPECT_EQ(contents(existing), "as it was");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"old.svg"});
}

// Temperatures that read are not errors, whatever they are; a sign makes a
// temperature, never an option.
TEST(PlotProgram, AnyTemperatureThatReadsIsDrawn)
{
    // 1e39 becomes infinite in single precision and is drawn all the same, whereas an engine
    // option refuses it; a temperature is refused for its size when it is beyond double, as 1e400
    // is. Temperatures below absolute zero, such as -300, are accepted too.
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"-273"},
                                                 {"-.5", "+20"},
                                                 {"1e39"},
                                                 {"20", "-1e39"},
                                                 {"1e"},
                                                 {"20", "200"},
                                                 {"--", "-40", "-300"},
                                                 {"6.5e2"}}) {
        const Outcome o = run_plot(args);
        EXPECT_EQ(o.status, 0) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(o.err, "");
        EXPECT_EQ(o.out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
        // "</svg>\n" is seven characters long, so this takes exactly the end of the output: the
        // document is complete and nothing follows it.
        EXPECT_EQ(o.out.substr(o.out.size() - 7), "</svg>\n");
    }
    // The same inputs, said either way, give the same drawing.
    EXPECT_TRUE(run_plot({}).out == run_plot({"20", "650"}).out);
    // "1e" has an exponent mark without digits and is read as 1, so the drawing is that of 1 °C.
    // The plus sign leaves no trace either.
    EXPECT_TRUE(run_plot({"1e", "+650"}).out == run_plot({"1", "650"}).out);
    EXPECT_EQ(run_plot({"--csv", "stati", "20.0", "6.5e2"}).out, run_plot({"--csv=stati"}).out);
}

// The help is searched for pieces of text, some of them holding a line break and the indentation
// after it. Rewrapping the help can therefore fail this test even when no word has changed.
TEST(PlotProgram, HelpAndVersion)
{
    const Outcome help = run_plot({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("uso: brayton-plot [--figura NOME | --csv TABELLA [--virgola] | --resoconto |\n", 0), 0u);
    // Every option, in each of its forms, every figure, and every column of
    // every table.
    for (const char* said : {"--passaggi",
                             "--angolo GRADI",
                             "--esercizi N",
                             "--seme S",
                             "--livello L",
                             "--domande NOMI",
                             "--figura NOME",
                             "--figura=NOME",
                             "pv (1",
                             "manovella (2)",
                             "temperature\n                 (3)",
                             "pressioni (4",
                             "ts (5",
                             "bilancio (6)",
                             "meccanismo (7",
                             "--csv TABELLA",
                             "--csv=TABELLA",
                             "--virgola",
                             "--resoconto",
                             "-o FILE",
                             "--output=FILE",
                             "-h, --help",
                             "--version",
                             "--alesaggio MM",
                             "--cilindrata CM3",
                             "--p2 ATM",
                             "--attrito COEFF",
                             "--fseg N",
                             " -- ",
                             "stato",
                             "P_atm",
                             "V_cm3",
                             "T_K",
                             "T_C",
                             "angolo_gradi",
                             "px_mm",
                             "P_rel_atm",
                             "Ft_N",
                             "Fn_N",
                             "Fa_N",
                             "La_J",
                             "T3c_C",
                             "Q23_J",
                             "Ltag_J",
                             "rendimento",
                             "Lteor_J",
                             "rend_teor",
                             "P2_atm",
                             "T2c_C",
                             "tratto",
                             "S_J_K",
                             "voce",
                             "ciclo",
                             "frazione_Q23",
                             "--confronto NOME=VALORE,...",
                             "confronto    con --confronto",
                             "grandezza, unita,\n               ciclo, riferimento, differenza",
                             "per una temperatura in °C,\n               delle temperature in kelvin",
                             "un campo vuoto è un valore non finito",
                             "browser"})
        EXPECT_NE(help.out.find(said), std::string::npos) << said;
    // A terminal's width: at most 79 characters a line (a byte that starts a character counts).
    std::istringstream lines(help.out);
    // In UTF-8 the bytes after a character's first have 10 as their top two bits, and the mask
    // leaves those out. "è" is the two bytes c3 a8 and counts once, so accented text is measured
    // in characters and not in bytes.
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; }), 79) << line;
    EXPECT_EQ(run_plot({"-h", "20abc"}).status, 2);  // the arguments are read first
    // Help is given even when a valid temperature comes before it, and the text is the same as for
    // the long option.
    EXPECT_EQ(run_plot({"20", "-h"}).out, help.out);
    const Outcome version = run_plot({"--version"});
    EXPECT_EQ(version.status, 0);
    // Checked as a prefix, so that a new version number needs no change here.
    EXPECT_EQ(version.out.rfind("brayton-plot ", 0), 0u);
}

// The target exists beforehand with an unusual mode, 0640, so that keeping the permissions can be
// told from creating a new file with the default ones. Success is silent: both streams stay empty
// when the document goes to a file.
TEST(PlotProgram, WritesTheFileWholeAndReplacesAnOldOne)
{
    Folder folder;
    const std::string path = folder.file("ciclo.svg");
    write(path, "old");
    chmod(path.c_str(), 0640);
    const Outcome o = run_plot({"-o", path, "20", "650"});
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
    EXPECT_TRUE(contents(path) == run_plot({}).out);
    struct stat info;
    // A failed stat would leave `info` unset, so the test stops here instead of comparing rubbish.
    // The word struct in its declaration is needed because stat is also the name of the function.
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);                                    // the old file's permissions stay
    EXPECT_TRUE(run_plot({"-o", "-", "20", "650"}).out == run_plot({}).out);  // - is standard output
    const Outcome csv = run_plot({"--output=" + folder.file("t.csv"), "--csv", "temperature"});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(contents(folder.file("t.csv")), run_plot({"--csv", "temperature"}).out);
    EXPECT_EQ(folder.names().size(), 2u);  // no temporary file left over
}

// A link to a file stays a link, and the file it names gets the output; a
// pipe that is already there is written to, not replaced.
TEST(PlotProgram, WritesThroughLinksAndIntoPipes)
{
    Folder folder;
    const std::string file = folder.file("real.csv"), link = folder.file("link.csv"), fifo = folder.file("fifo");
    write(file, "old");
    // The target is relative and is resolved from the link's own folder, not from the folder the
    // tests run in.
    ASSERT_EQ(symlink("real.csv", link.c_str()), 0);
    EXPECT_EQ(run_plot({"-o", link, "--csv", "stati"}).status, 0);
    struct stat info;
    // lstat describes the link itself; stat would follow it and report a regular file even if the
    // link were still there, or would not tell a link from a file that had replaced it.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    const std::string states = run_plot({"--csv", "stati"}).out;
    EXPECT_EQ(contents(file), states);

    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for reading with O_NONBLOCK returns at once, with no writer needed. It must
    // come before the program runs: opening a pipe for writing waits for a reader, and the test
    // itself is waiting for the program to end.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // so that the writer can open it
    ASSERT_GE(reader, 0);
    EXPECT_EQ(run_plot({"-o", fifo, "--csv", "stati"}).status, 0);
    char buffer[4096];
    // Read once, after the program has ended, so the document has to fit both in the pipe's own
    // buffer and in these 4096 bytes. The table of states, with its five rows, is short enough; a
    // drawing sent through here would need a loop.
    const ssize_t n = read(reader, buffer, sizeof buffer);
    close(reader);
    // read gives -1 on failure and 0 at the end of the data; both become an empty string, since a
    // negative count converted to a size would be enormous.
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), states);
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(folder.names().size(), 3u);  // no temporary file left over
}

// Output that cannot be written: status 1, one line on standard error, and
// an existing file as it was, with nothing left beside it.
TEST(PlotProgram, OutputThatCannotBeWrittenEndsWithStatusOne)
{
    // The folder holds an old file and a folder named like a target, and both must be as they were
    // after the failures below. The cases share it, so anything one of them left behind would be
    // counted at the end.
    Folder folder;
    const std::string existing = folder.file("old.svg");
    write(existing, "as it was");
    mkdir(folder.file("a folder").c_str(), 0755);

    struct Case {
        const char* name;
        std::vector<std::string> args;
        RunOptions options;
    };
    RunOptions full, closed, small_files;
    full.output = Output::dev_full;
    closed.output = Output::closed;
    small_files.file_size_limit = 1000;  // the drawing is far larger
    // The first two fail on standard output; the other three fail on a target given with -o. In
    // the third the program may open files but not write past 1000 bytes, so the failure comes in
    // the middle of the document.
    const Case cases[] = {
        {"a full disk", {}, full},
        {"a closed output", {"--csv", "stati"}, closed},
        {"a file that cannot grow", {"-o", existing}, small_files},
        {"a folder of that name", {"-o", folder.file("a folder")}, {}},
        {"no such folder", {"-o", folder.file("none/x.svg")}, {}},
    };
    for (const Case& c : cases) {
        const Outcome o = run_plot(c.args, c.options);
        EXPECT_EQ(o.status, 1) << c.name;
        EXPECT_EQ(o.out, "") << c.name;
        // Must stop the test here: on an empty string the size() − 1 in the next check would wrap
        // round to the largest value instead of being −1.
        ASSERT_FALSE(o.err.empty()) << c.name;
        // The first newline is also the last character, so the message is exactly one line. The
        // usage text, which follows a bad argument, must not appear for an output error.
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << c.name << ": " << o.err;
        EXPECT_EQ(o.err.rfind("brayton-plot: ", 0), 0u) << c.name;
    }
    EXPECT_EQ(contents(existing), "as it was");
    struct stat info;
    EXPECT_TRUE(stat(folder.file("a folder").c_str(), &info) == 0 && S_ISDIR(info.st_mode));
    EXPECT_EQ(folder.names().size(), 2u);  // no temporary file left over
}

// brayton-plot run under strace, which sends `signal` when the program
// makes its first write: into the temporary file, for -o.  With no signal
// strace only watches.  (The leak checker of a sanitizer build cannot run
// under strace, which traces the program as a debugger does.)
Outcome interrupted_at_first_write(const std::vector<std::string>& args, const std::string& signal)
{
    RunOptions options;
    // env sets the variable and then starts strace, which starts the program. The trace goes to
    // /dev/null, so that standard error holds the program's own messages. when=1 delivers the
    // signal on the first write call, and -f follows any child processes too.
    options.args = {"ASAN_OPTIONS=detect_leaks=0",
                    "/usr/bin/strace",
                    "-f",
                    "-o",
                    "/dev/null",
                    "-e",
                    signal.empty() ? "trace=write" : "inject=write:signal=" + signal + ":when=1",
                    plot_program};
    // The program's arguments must come after its name: anything before it would be read by strace
    // as an option of its own.
    options.args.insert(options.args.end(), args.begin(), args.end());
    return run("/usr/bin/env", "", options);
}

// Interrupted while the file is written: the temporary file is removed,
// the old file stays, and the program ends as the signal ends it.
TEST(PlotProgram, AnInterruptedWriteLeavesNothingBehind)
{
    if (access("/usr/bin/strace", X_OK) != 0)
        GTEST_SKIP() << "strace is missing";
    // Just the first element spells out std::pair; the type of the list is deduced from it and the
    // others follow. The expected status is 128 plus the signal's number, as a shell reports it:
    // 130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP.
    for (const auto& [name, number] : {std::pair{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}}) {
        // A new folder for each signal, so a temporary file left by one run cannot be blamed on
        // the next.
        Folder folder;
        const std::string path = folder.file("k.svg");
        write(path, "old");
        const Outcome o = interrupted_at_first_write({"-o", path}, name);
        EXPECT_EQ(o.status, 128 + number) << name << ": " << o.err;
        EXPECT_EQ(contents(path), "old") << name;
        EXPECT_EQ(folder.names(), std::vector<std::string>{"k.svg"}) << name;
    }
    // Not interrupted, the same run writes the file.
    Folder folder;
    // The control for the loop above: under strace without a signal the document is written in
    // full, so the untouched files there are due to the signal and not to strace.
    const Outcome o = interrupted_at_first_write({"-o", folder.file("k.svg")}, "");
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(contents(folder.file("k.svg")) == run_plot({}).out);
}

// Links are followed as the shell's > follows them: a link to a missing
// file makes that file; a loop of links is an error, and stays as it was.
TEST(PlotProgram, LinksAreFollowedToTheFileTheyName)
{
    Folder folder;
    ASSERT_EQ(symlink("missing.csv", folder.file("dangling.csv").c_str()), 0);
    EXPECT_EQ(run_plot({"-o", folder.file("dangling.csv"), "--csv", "stati"}).status, 0);
    // The link's target did not exist, so finding the table under missing.csv shows that the
    // program created the file the link names, in the link's own folder.
    EXPECT_EQ(contents(folder.file("missing.csv")), run_plot({"--csv", "stati"}).out);
    struct stat info;
    ASSERT_EQ(lstat(folder.file("dangling.csv").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));

    // Each link names the other, so following them never reaches a file. symlink does not check
    // its target, which is why the first can be made before the second exists.
    ASSERT_EQ(symlink("loop-b", folder.file("loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", folder.file("loop-b").c_str()), 0);
    const Outcome loop = run_plot({"-o", folder.file("loop-a")});
    EXPECT_EQ(loop.status, 1);
    EXPECT_NE(loop.err.find("collegamenti simbolici"), std::string::npos) << loop.err;
    ASSERT_EQ(lstat(folder.file("loop-a").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    // The two links of the loop, the dangling link, and the file made through it. A temporary file
    // left by the failed run would make a fifth.
    EXPECT_EQ(folder.names().size(), 4u);
}

// Any name that can be created can be written: the temporary file's name
// does not grow from the target's.
TEST(PlotProgram, ALongNameThatCanBeCreatedIsWritten)
{
    Folder folder;
    const std::string name = std::string(246, 'a') + ".svg";  // 250 characters; most systems allow 255
    // The name leaves 5 characters before the usual limit of 255. A temporary name made by adding
    // six or more characters to it could not be created, and the run would fail although the
    // target itself is allowed.
    const Outcome o = run_plot({"-o", folder.file(name)});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(folder.names(), std::vector<std::string>{name});
}

// The program, copied where any user may run it: the build folder may lie
// where other users cannot enter (a folder of mode 0700, root's home).
// Empty, with the reason in `why`, where no such copy can be made.
std::string program_for_anyone(const Folder& folder, std::string& why)
{
    const std::string copy = folder.file("brayton-plot");
    std::ifstream in(plot_program, std::ios::binary);
    std::ofstream out(copy, std::ios::binary);
    out << in.rdbuf();
    // Closed before the checks so that an error in the last flush is seen in the state of `out`.
    // It also matters for running the copy: Linux refuses to execute a file that is still open for
    // writing.
    out.close();
    // Copying through rdbuf leaves the state of `in` alone, so !in tells that the program could
    // not be opened, and !out covers the writing. The folder needs its own chmod because mkdtemp
    // lets in nobody but its owner.
    if (!in || !out || chmod(copy.c_str(), 0755) != 0 || chmod(folder.path.c_str(), 0755) != 0) {
        why = "no copy of the program that another user may run could be made in " + folder.path;
        return "";
    }
    return copy;
}

// As a user without the right: a read-only file is refused, as the shell
// refuses it; a file that may be written in a folder that may not is
// written in place, as the shell writes it.
TEST(PlotProgram, WhatTheUserMayNotWriteIsRefused)
{
    // Permission bits do not hold root back, so when root runs the tests the program is run as
    // user 65534. Any other user is held back already and runs it directly, unless the root folder
    // is writable, in which case permissions prove nothing here and the test is skipped.
    RunOptions nobody;
    if (geteuid() == 0)
        nobody.user = 65534;
    else if (access("/", W_OK) == 0)
        GTEST_SKIP() << "this user may write anywhere";
    // The copy lies in a folder of its own, apart from the outputs, and this object must live
    // until the last run: its destructor deletes the program.
    Folder programs;
    std::string why;
    const std::string plot = program_for_anyone(programs, why);
    if (plot.empty())
        GTEST_SKIP() << why;
    // Starts from a fresh copy of `nobody` on each call, so the user carries over and the
    // arguments of one run do not.
    auto run_as_nobody = [&](const std::vector<std::string>& args) {
        RunOptions options = nobody;
        options.args = args;
        return run(plot, "", options);
    };
    Folder folder;
    // With the folder open to everyone, the program's user could create a temporary file here and
    // rename it over the target. The refusal below must therefore come from the mode of the file
    // itself.
    chmod(folder.path.c_str(), 0777);
    const std::string read_only = folder.file("ro.svg");
    write(read_only, "kept");
    chmod(read_only.c_str(), 0444);
    const Outcome refused = run_as_nobody({"-o", read_only});
    EXPECT_EQ(refused.status, 1) << refused.err;
    // Checked up to the colon, since the system's reason follows it.
    EXPECT_EQ(refused.err.rfind("brayton-plot: impossibile scrivere '" + read_only + "': ", 0), 0u) << refused.err;
    EXPECT_EQ(contents(read_only), "kept");

    const std::string closed = folder.file("chiusa");
    mkdir(closed.c_str(), 0755);
    write(closed + "/open.svg", "old");
    chmod((closed + "/open.svg").c_str(), 0666);
    // Done after the folder's first file is in place, because a folder of mode 0555 takes no new
    // names from an ordinary user. From here on no temporary file can be created beside the
    // target, while open.svg, at 0666, can still be opened and written.
    chmod(closed.c_str(), 0555);
    const Outcome in_place = run_as_nobody({"-o", closed + "/open.svg"});
    EXPECT_EQ(in_place.status, 0) << in_place.err;
    EXPECT_TRUE(contents(closed + "/open.svg") == run_plot({}).out);
    // A write there cut short by a file size limit puts the old content back.
    write(closed + "/cut.svg", "old");
    chmod((closed + "/cut.svg").c_str(), 0666);
    RunOptions limited = nobody;
    // Enough for the old three bytes and too little for the drawing, so the write starts, fails
    // part of the way, and still leaves room to put the old content back.
    limited.file_size_limit = 1000;  // the drawing is far larger
    limited.args = {"-o", closed + "/cut.svg"};
    const Outcome cut = run(plot, "", limited);
    EXPECT_EQ(cut.status, 1) << cut.err;
    EXPECT_EQ(cut.err.rfind("brayton-plot: impossibile scrivere '" + closed + "/cut.svg': ", 0), 0u) << cut.err;
    EXPECT_EQ(contents(closed + "/cut.svg"), "old");
    // Neither a temporary file nor the target itself can be created here and there is no old file
    // to write into, so the run fails. The message names the folder, which is where the right is
    // missing.
    const Outcome new_file = run_as_nobody({"-o", closed + "/new.svg"});
    EXPECT_EQ(new_file.status, 1);
    EXPECT_NE(new_file.err.find("impossibile creare il file temporaneo nella cartella '" + closed + "': "),
              std::string::npos)
        << new_file.err;
    // Gives the owner back the right to remove names from the folder; without it rm -rf, run by an
    // ordinary user, could not empty it and the temporary folder would stay. The checks since the
    // folder was closed are EXPECTs, which do not return early, so a failure among them still
    // reaches this line.
    chmod(closed.c_str(), 0755);
}

// A file that others share keeps what they share: every name of a file
// with several sees the new document, and root replacing another user's
// file leaves it that user's, with its group and its permissions.
TEST(PlotProgram, ASharedFileStaysShared)
{
    Folder folder;
    const std::string file = folder.file("a.csv"), other_name = folder.file("b.csv");
    write(file, "old");
    ASSERT_EQ(link(file.c_str(), other_name.c_str()), 0);
    EXPECT_EQ(run_plot({"-o", file, "--csv", "stati"}).status, 0);
    const std::string states = run_plot({"--csv", "stati"}).out;
    EXPECT_EQ(contents(file), states);
    EXPECT_EQ(contents(other_name), states);
    struct stat a, b;
    ASSERT_EQ(stat(file.c_str(), &a), 0);
    ASSERT_EQ(stat(other_name.c_str(), &b), 0);
    // Two names share a file when their inode numbers are equal. A temporary file renamed over
    // a.csv would give that name a new inode and leave the old content under b.csv, so a file with
    // several names has to be written in place.
    EXPECT_EQ(a.st_ino, b.st_ino);
    EXPECT_EQ(a.st_nlink, 2u);

    // Whole or not at all there too: a write that would be cut short, by a
    // file size limit below the new document's size and above the old
    // one's, or below both, leaves both names as they were, and nothing
    // beside them.
    for (const long limit : {1000L, 2L}) {
        // Writing through one name resets both. The limits are chosen around the three bytes of
        // "old": 1000 leaves room to restore them after a cut write, while under 2 they could not
        // be written back, so the old content must not be destroyed before the failure is known.
        write(file, "old");
        RunOptions small_files;
        small_files.file_size_limit = limit;
        // The run goes through the second name this time, so that neither name is treated as the
        // main one.
        const Outcome cut = run_plot({"-o", other_name}, small_files);
        EXPECT_EQ(cut.status, 1) << limit;
        EXPECT_EQ(cut.err.rfind("brayton-plot: impossibile scrivere '" + other_name + "': ", 0), 0u) << cut.err;
        EXPECT_EQ(contents(file), "old") << limit;
        EXPECT_EQ(contents(other_name), "old") << limit;
        EXPECT_EQ(folder.names().size(), 2u) << limit;
    }
    // A longer old content, written over by a shorter one, keeps no tail.
    write(file, std::string(100000, 'x'));
    EXPECT_EQ(run_plot({"-o", other_name, "--csv", "stati"}).status, 0);
    EXPECT_EQ(contents(file), states);
    ASSERT_EQ(stat(file.c_str(), &a), 0);
    EXPECT_EQ(a.st_nlink, 2u);

    // Comes after the checks that any user can make, which have already run by now; the rest needs
    // chown.
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const std::string theirs = folder.file("theirs.svg");
    write(theirs, "old");
    ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
    chmod(theirs.c_str(), 0640);
    // A file created by root belongs to root, so if the document is put in place by a rename, the
    // owner, group and mode must first be copied from the old file. The checks below see the
    // result, whichever way it is reached.
    const Outcome o = run_plot({"-o", theirs});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(contents(theirs) == run_plot({}).out);
    struct stat info;
    ASSERT_EQ(stat(theirs.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(folder.names().size(), 3u);  // no temporary file left over
}

// For a spreadsheet set to Italian: ';' between the fields and ',' before
// the decimals, and nothing else changed.
TEST(PlotProgram, TablesForItalianSpreadsheets)
{
    for (const char* table : {"stati", "manovella", "temperature", "pressioni", "entropia", "bilancio"}) {
        // "--" keeps the negative temperature a plain argument. At -273 °C the cycle starts from 0
        // K and some values are not finite, so empty fields go through the comparison too.
        for (const std::vector<std::string>& inputs : {std::vector<std::string>{}, {"--", "-273", "650"}}) {
            std::vector<std::string> args = {"--csv", table}, italian = {"--virgola", "--csv", table};
            args.insert(args.end(), inputs.begin(), inputs.end());
            italian.insert(italian.end(), inputs.begin(), inputs.end());
            const Outcome standard = run_plot(args), o = run_plot(italian);
            EXPECT_EQ(o.status, 0);
            std::string expected = standard.out;
            // Both changes are made in one pass over the original characters. Done as two
            // replacements, dots first, the new decimal commas would be turned into semicolons as
            // well. For example "22.643091,530.7541" becomes "22,643091;530,7541".
            for (char& ch : expected)
                ch = ch == ',' ? ';' : ch == '.' ? ',' : ch;
            EXPECT_TRUE(o.out == expected) << table;
            EXPECT_NE(o.out.find(';'), std::string::npos);
        }
    }
    // The row holds the state, pressure in atm, volume in cm³, and the temperature in kelvin and
    // in °C; the last two differ by 273, as 530.7541 − 273 = 257.7541.
    EXPECT_NE(run_plot({"--csv", "stati", "--virgola"}).out.find("\n2;8;22,643091;530,7541;257,7541\n"),
              std::string::npos);
    // a value that is not finite stays an empty field
    EXPECT_NE(run_plot({"--csv=stati", "--virgola", "-273"}).out.find("\n4;;100;;\n"), std::string::npos);
}

// A table without rows says why on standard error; the header is written.
TEST(PlotProgram, ATableWithoutRowsSaysWhy)
{
    // 1e39 is accepted as a temperature but is infinite in single precision, and so is the T2c
    // computed from it. An empty table is not a failure: the status stays 0, and the explanation
    // goes to standard error so that the CSV holds nothing but its header.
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
    // A table that has rows leaves standard error silent, so the explanation is not a note printed
    // every time.
    EXPECT_EQ(run_plot({"--csv", "temperature"}).err, "");
}

// A long argument is shortened in the message; the user's locale changes
// no digit.
TEST(PlotProgram, MessagesAndLocales)
{
    const std::string long_text = "1" + std::string(100000, 'x');
    const Outcome o = run_plot({long_text});
    EXPECT_EQ(o.status, 2);
    // The first line alone is compared, as the usage text follows. Forty characters are kept, the
    // "1" and 39 x's, and the size given is that of the whole argument: 1 + 100000 bytes.
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')),
              "brayton-plot: temperatura T1c non valida: '1" + std::string(39, 'x') + "…' (100001 byte)");
    // The text is 39 + 2 + 50 = 91 bytes long, and the è takes bytes 40 and 41. A cut at 40 bytes
    // would split it, so 39 are kept and the message stays valid UTF-8.
    const std::string accented = std::string(39, 'x') + "è" + std::string(50, 'y');  // cut before the è, not in it
    EXPECT_NE(run_plot({"--p2", accented}).err.find("'" + std::string(39, 'x') + "…' (91 byte)"), std::string::npos);

    // These locales write decimals with a comma, and each is set through a different variable. A
    // number printed or read by the user's locale would change the table or misread 1234.5.
    for (const char* locale : {"LC_ALL=it_IT.UTF-8", "LC_NUMERIC=de_DE.UTF-8", "LANG=fr_FR.UTF-8"}) {
        RunOptions in_locale;
        in_locale.args = {locale, plot_program, "--csv", "manovella", "-40", "1234.5"};
        EXPECT_TRUE(run("/usr/bin/env", "", in_locale).out == run_plot({"--csv", "manovella", "-40", "1234.5"}).out)
            << locale;
        in_locale.args = {locale, plot_program, "--resoconto"};
        EXPECT_TRUE(run("/usr/bin/env", "", in_locale).out == run_plot({"--resoconto"}).out) << locale;
    }
}

// The report of brayton for the same inputs, as the label → printed value
// of every labelled number, and its 36 rows.
struct Report {
    // Kept in the order printed, with repeated labels kept as well; a lookup returns the first of
    // them.
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::vector<std::string>> rows;  // px, angolo, P, Ft, Fa, La

    // A label that is not there gives "?", which no formatted field can equal. A report whose
    // wording has changed therefore fails the comparison instead of passing with an empty value.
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
    // brayton takes its inputs from standard input, one to a line, unlike brayton-plot, which
    // takes them as arguments. A third line, "x", follows the two temperatures.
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
        // Stopping one word early means that words[n + 1], the value, exists whenever a label is
        // found. A lone "=" needs a word before it to serve as the label.
        for (std::size_t n = 0; n + 1 < words.size(); ++n) {
            std::string label;
            if (words[n] == "=" && n > 0)
                label = words[n - 1] + " =";
            else if (words[n].size() > 1 && words[n].back() == '=')
                label = words[n];
            else
                continue;
            // Lines that begin with "px= " are steps of the crank, and their numbers go into the
            // row alone. Otherwise the labels repeated on each step, such as "P=", would fill the
            // list of values.
            if (line.rfind("px= ", 0) == 0)
                row.push_back(words[n + 1]);
            else
                r.values.push_back({label, words[n + 1]});
        }
        // A line counts as a step when it gave all six numbers; other lines leave the row empty
        // and are passed over.
        if (row.size() == 6)
            r.rows.push_back(row);
    }
    return r;
}

// Drops the header, since the callers use the rows by column number.
Csv csv_of(const std::vector<std::string>& args)
{
    std::string header;
    return parse_csv(run_plot(args).out, header);
}

// A field as the report would print it; a field left empty is a value that
// is not finite, and the report prints one of those as inf or nan.
std::string as_printed(const std::string& field)
{
    // The same mark that finite_or_marked gives, so an empty field matches inf and nan alike,
    // whatever their sign.
    if (field.empty())
        return "(not finite)";
    std::ostringstream out;
    // The tables carry more digits than the report. The field is read back in single precision and
    // printed with a stream's default six significant digits, so 530.7541 becomes "530.754".
    // Comparing texts instead of numbers with a tolerance means that the rounded digits must agree
    // exactly.
    out << static_cast<double>(std::strtof(field.c_str(), nullptr));
    return out.str();
}

// Looks for the letters anywhere in the text, so "-inf" and "-nan" are caught too. Anything else
// passes unchanged, including the "?" of a missing label.
std::string finite_or_marked(const std::string& printed)
{
    return printed.find("inf") != std::string::npos || printed.find("nan") != std::string::npos ? "(not finite)"
                                                                                                : printed;
}

// The tables hold what the report prints, for all sorts of inputs.
TEST(PlotProgram, TablesHoldWhatTheReportPrints)
{
    // Beside ordinary cycles these include a start or a maximum at 0 K, a maximum below absolute
    // zero, one lower than the end of compression, 1e-40, which single precision holds with fewer
    // digits, and 1e39, which it holds as infinity.
    const std::pair<std::string, std::string> inputs[] = {
        {"20", "650"},   {"20", "200"},    {"-273", "650"}, {"20", "-273"}, {"20", "-300"},        {"35.5", "1234.5"},
        {"-40", "2100"}, {"1e-40", "700"}, {"0", "0"},      {"25", "1e39"}, {"-12.25", "257.754"},
    };
    for (const auto& [T1c, T3c] : inputs) {
        const std::string at = T1c + " " + T3c;
        const Report r = report_of(T1c, T3c);
        // One row for each 10° of a full turn. An ASSERT, because the rows are indexed further
        // down.
        ASSERT_EQ(r.rows.size(), 36u) << at;
        const Csv states = csv_of({"--csv", "stati", T1c, T3c});
        // Rows are counted from 0, so states[1] is state 2. Columns 2 and 4 are the volume in cm³
        // and the temperature in °C.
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
            // The two sides order their columns differently: the table starts with the angle and
            // then the travel, the report with the travel and then the angle. Columns 2 and 5 of
            // the table have no match among the report's six numbers and are not compared.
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
        // The first, middle and last rows stand for the table, since each one costs another run of
        // brayton. For a table without rows size() − 1 wraps round to a huge number, but n is 0
        // first and the check below leaves the loop before anything is indexed.
        for (const std::size_t n : {std::size_t{0}, temperatures.size() / 2, temperatures.size() - 1}) {
            if (n >= temperatures.size())
                break;
            const std::vector<std::string>& row = temperatures[n];
            // The maximum temperature is passed on as the very text of the row's first field, so
            // the report is computed from the number that the table shows.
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

}  // namespace

namespace {

// The worked solution and a class's key, as brayton-plot writes them.
TEST(PlotProgram, WorkedSolutionAndAClassKey)
{
    // "--" ends the options, and the -10 after it is T1c. The expected texts write the minus as
    // the typographic sign and not as a hyphen, so a search for "-10" would not find them.
    const Outcome solution = run_plot({"--passaggi", "--angolo", "250", "--p2", "12", "--", "-10", "900"});
    EXPECT_EQ(solution.status, 0) << solution.err;
    // The step's number is the angle over 10, so 250° is step 25 of 36, and being past 180° it
    // belongs to the expansion. The temperature line shows a negative value put in parentheses
    // before 273 is added: (−10) + 273 = 263.
    for (const char* said :
         {"Soluzione passo per passo del ciclo Brayton ideale: T1c = −10 °C, T3c = 900 °C, P2 = 12 atm, alesaggio 54 "
          "mm, cilindrata 100 cm³\n",
          "\n  P2 = 12 atm (la fine della compressione)\n", "\n  T1 = T1c + 273 = (−10) + 273 = 263 K\n",
          "4. Un passo di manovella: 250° dal punto morto inferiore (passo 25 di 36, espansione)\n",
          "\n  Lp = Lattr + Lseg = "})
        EXPECT_NE(solution.out.find(said), std::string::npos) << said;
    // Without --angolo the step worked out is the one at 120°, number 12, in the compression.
    EXPECT_NE(run_plot({"--passaggi"}).out.find("(passo 12 di 36, compressione)"), std::string::npos);

    // Seeds count up from the one given, so the three rows are exercises 40, 41 and 42. The
    // columns after the angle are the questions asked, in the order asked.
    const Outcome key = run_plot({"--esercizi", "3", "--seme", "40", "--livello", "2", "--domande", "T2c,P,Fa"});
    EXPECT_EQ(key.status, 0) << key.err;
    std::string header;
    const Csv rows = parse_csv(key.out, header);
    EXPECT_EQ(header, "seme,indirizzo,T1c,T3c,P2,alesaggio,cilindrata,angolo,T2c,P,Fa");
    EXPECT_EQ(rows.size(), 3u);
    // The address holds commas of its own, in the list of questions, and is therefore quoted in a
    // file separated by commas.
    EXPECT_NE(key.out.find("\n40,\"?esercizio=40&livello=2&domande=T2c,P,Fa\","), std::string::npos) << key.out;
    // The answers are the report's, for the exercise's inputs.
    const std::string line = key.out.substr(key.out.find("\n41,") + 1);
    // Skips the quoted address, whose commas would upset a plain split. What is left starts with
    // T1c, so fields 0 to 5 are T1c, T3c, P2, alesaggio, cilindrata and angolo, and 6 to 8 are the
    // answers T2c, P and Fa.
    const std::string after = line.substr(line.find("\",") + 2);
    std::vector<std::string> fields;
    // The text runs on to the end of the file, so the newline after exercise 41 is what ends the
    // loop; without that test the next row's fields would be added to these.
    for (std::size_t from = 0, comma; from <= after.size(); from = comma + 1) {
        comma = after.find_first_of(",\n", from);
        fields.push_back(after.substr(from, comma - from));
        if (after[comma] == '\n')
            break;
    }
    ASSERT_EQ(fields.size(), 9u);
    // P2 and the two temperatures are handed to the report as the texts found in the key. The
    // answers are then rounded by as_printed before they are looked for, because the report shows
    // fewer digits.
    const Outcome report = run_plot({"--resoconto", "--p2", fields[2], "--", fields[0], fields[1]});
    EXPECT_NE(report.out.find(" T2c = " + as_printed(fields[6]) + " C "), std::string::npos) << fields[6];
    // The spaces around the values are part of the search, so a number that merely begins with the
    // same digits does not match.
    const std::string row = "angolo= " + fields[5] + " P= " + as_printed(fields[7]) + " ";
    EXPECT_NE(report.out.find(row), std::string::npos) << row;

    const Outcome italian = run_plot({"--esercizi", "2", "--virgola"});
    EXPECT_EQ(italian.out.rfind("seme;indirizzo;T1c;T3c;P2;alesaggio;cilindrata;angolo;T2c;V3;", 0), 0u);
    // Without --seme the exercises start from 1, and without --livello and --domande the address
    // names the exercise alone. It needs no quotes, having no semicolon in it.
    EXPECT_NE(italian.out.find("\n1;?esercizio=1;18;790;8;54;100;260;"), std::string::npos) << italian.out;
}

}  // namespace
