// brayton-plot end to end, its command line: bad arguments said in one
// line with status 2 and nothing written, the engine's options and the
// temperatures, the comparison, the help and the version, the messages
// whatever the locale.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "documents/inputs.h"
#include "documents/questions.h"
#include "documents/tables.h"
#include "plot_run.h"

namespace {

// Table-driven: the loop at the end runs the program once per row and compares status, standard
// output and standard error in full. The checks are EXPECT, not ASSERT, so one failing row does
// not hide the rows after it. To cover a new mistake, add a row; the loop needs no change.
TEST(PlotProgram, BadArgumentsEndWithStatusTwoAndWriteNothing)
{
    // An aggregate, so a row is written as an inner brace for the arguments and a string for the
    // message. The inner brace may hold a single empty string, which is one empty argument and not
    // an absent one.
    struct Case {
        std::vector<std::string> args;
        // Held without the newline and without the usage text, which the comparison in the loop
        // adds. Backslashes are doubled where the program is expected to print an escape, so
        // '\\x1b' here is four visible characters on standard error, not one control byte.
        std::string message;  // the first line on standard error
    };
    // Several rows fix which complaint wins. '1e400,5' is both too large and written with a comma,
    // and the comma hint is expected. 'p2=8,5' is split at the comma, so the item refused is '5'.
    // '-1e400' is a temperature out of range while '-inf' is an unknown option. '-o' and
    // '--output' count as one option, and the message names the second spelling. Two exercises
    // from seed 2147483647 would end at 2147483647 + 2 - 1 = 2147483648, one past the limit.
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
        {{"--csv", "bogus"}, "brayton-plot: tabella sconosciuta: 'bogus' (" + std::string(table_names()) + ")"},
        {{"--csv=Stati"}, "brayton-plot: tabella sconosciuta: 'Stati' (" + std::string(table_names()) + ")"},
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
        // Only the first argument labels a failure. Many rows share it, '--confronto' for
        // instance, so the expected message in the standard error check is what tells them apart.
        // The test for an empty list keeps args[0] valid if a row with no arguments is ever added.
        const std::string shown = c.args.empty() ? "" : c.args[0];
        EXPECT_EQ(o.status, 2) << shown;
        EXPECT_EQ(o.out, "") << shown;
        // Equality over the whole text, not a search: one message, one newline, then the usage and
        // nothing more. A second complaint about the same command line, or a raw control character
        // let through, would fail here.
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
    // The largest float is about 3.4e38, so 1e39 still reads as a finite double and becomes
    // infinite only when narrowed. That is why it has a text of its own, apart from 1e400, which
    // does not fit a double either.
    const std::string infinite = "troppo grande per essere memorizzato, in precisione singola diventa infinito; ";
    // The smallest positive float is about 1.4e-45, and values under half of it round to 0. So
    // 1e-46 and 1e-50 are greater than 0 as typed yet break the 'maggiore di 0' rule once stored,
    // which the rule alone would not explain.
    const std::string zero = "troppo piccolo per essere memorizzato, in precisione singola diventa 0; ";
    // One refused value and the explanation expected before the rule. An empty said means that the
    // message goes straight to 'deve essere'; otherwise the text must end with its own '; '
    // because the two are joined as they are.
    struct Bad {
        std::string value, said;
    };
    // What differs from one engine option to the next. The rule is the tail of the message after
    // 'deve essere ', and out_of_bounds holds only values wrong for this option's limits; those
    // wrong for all five are added in the loop.
    struct Option {
        const char* name;
        const char* rule;
        std::vector<Bad> out_of_bounds;
    };
    // Floats just above 1 are about 1.2e-7 apart, so 1.00000001 is stored as exactly 1 and is
    // refused by '--p2', with the rounding given as the reason. '-0' is refused where the value
    // must exceed 0, but it is not listed under '--attrito', whose rule is only non-negative.
    // '-1e-30' stays negative in single precision, so it is refused there without any word on
    // rounding.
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
        // Values refused by all five options. '-1e39' carries no remark on size because its sign
        // already breaks every rule in the table. '1e400x' has none either: the trailing x makes
        // it no number at all, and that comes before the overflow.
        std::vector<Bad> bad = {{"", ""},           {"abc", ""},   {"8x", ""},        {" 8", ""},
                                {"1e39", infinite}, {"-1e39", ""}, {"1e400", beyond}, {"1e400x", ""}};
        bad.insert(bad.end(), option.out_of_bounds.begin(), option.out_of_bounds.end());
        for (const auto& [value, said] : bad) {
            // Both spellings must give the same message: the value as a separate argument, even
            // when it begins with a minus, and the value joined with '='. The first element names
            // its type because the loop deduces it from there; a bare nested brace gives nothing
            // to deduce from.
            for (const std::vector<std::string>& args : {std::vector<std::string>{option.name, value, "--resoconto"},
                                                         {std::string(option.name) + "=" + value}}) {
                const Outcome o = run_plot(args);
                const std::string at = std::string(option.name) + " '" + value + "'";
                EXPECT_EQ(o.status, 2) << at;
                EXPECT_EQ(o.out, "") << at;
                // For '--p2' and 1e39 this builds "valore non valido per '--p2': '1e39' (troppo
                // grande per essere memorizzato, in precisione singola diventa infinito; deve
                // essere un numero finito maggiore di 1)", then the usage. The option is named
                // without its '=' in both spellings.
                EXPECT_EQ(o.err, "brayton-plot: valore non valido per '" + std::string(option.name) + "': '" + value +
                                     "' (" + said + "deve essere " + option.rule + ")\n" + usage)
                    << at;
            }
        }
        // With nothing after it the option has no value to judge, so a different message is
        // expected. This differs from an empty value, which is present and is refused by the rule,
        // as the first entry of bad checks.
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
        // The list elements are const, so the report option goes on a copy. Among the accepted
        // values, 1.0000002 is stored as about 1.00000024, still above 1, and 3e38 is still under
        // the largest float. They pair with the refused 1.00000001 and 1e39 above.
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
    // An empty product is the plain drawing, the program's output when no other document is asked
    // for. A new kind of output belongs in this list, or nothing here checks that the usual values
    // leave it unchanged.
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
        // Run once with no temperatures and once with a pair far from the defaults, so that a
        // match does not depend on one cycle. The temperatures come last in both command lines,
        // after the engine options in the longer one.
        for (const std::vector<std::string>& inputs : {std::vector<std::string>{}, {"-40", "1500"}}) {
            std::vector<std::string> plain = product, said = args;
            plain.insert(plain.end(), inputs.begin(), inputs.end());
            said.insert(said.end(), inputs.begin(), inputs.end());
            const Outcome a = run_plot(plain), b = run_plot(said);
            EXPECT_EQ(a.status, 0);
            // Without this, two runs that both failed and printed nothing would compare equal
            // below.
            EXPECT_FALSE(a.out.empty());
            // EXPECT_TRUE on == instead of EXPECT_EQ, so a mismatch prints the short label and not
            // two whole documents. The label is the last word of the product, or 'the drawing'
            // when that list is empty and back() would have no element to return.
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
    // rfind with position 0 can match only at the very start, so a result of 0 means that the
    // output begins with this text. The same idiom serves for the other openings checked in this
    // file.
    EXPECT_EQ(twelve.out.rfind(" T1c = 20 P2 = 12 atm  T3c = 650\n", 0), 0u);
    EXPECT_NE(twelve.out.find("\n Ltag = 18.5355 rend = 0.450564\n Lteor = 20.9092 rend_teor = 0.508265\n"),
              std::string::npos);
    // The help quotes the results checked just above, 0.508265 and 18.5355. If a change to the
    // calculation moves them, the help text has to move with the report, or this line fails.
    EXPECT_NE(run_plot({"--help"}).out.find("rend_teor =\n0.508265 (0.447887 a 8 atm) e Ltag = 18.5355 J"),
              std::string::npos);

    const Outcome other =
        run_plot({"--resoconto", "--alesaggio", "70", "--cilindrata", "250", "--attrito", "0", "--fseg", "0"});
    // The stroke follows from the two options together: 250 cm3 over the area of a 70 mm bore is
    // about 64.96 mm. A wrong value here means that one of them was not used.
    EXPECT_NE(other.out.find("\n corsa = 64.9613 mm\n"), std::string::npos);
    EXPECT_NE(other.out.find("\n coeff_attr = 0\n"), std::string::npos);
    const std::string totals = "\n\n Lseg= 0 Lp = 0\n";
    // Compares the tail only. The report must be at least as long as totals; otherwise the
    // subtraction wraps round and substr throws, which also fails the test.
    EXPECT_EQ(other.out.substr(other.out.size() - totals.size()), totals);

    const Outcome drawing = run_plot({"--p2", "12", "--fseg", "5"});
    EXPECT_NE(drawing.out.find("P2 = 12 atm"), std::string::npos);
    EXPECT_NE(drawing.out.find("Fseg = 5 N"), std::string::npos);
    EXPECT_NE(drawing.out.find("P2 = 12 atm, come nel resoconto"), std::string::npos);
}

// The help's example of a comparison, and both reports under their names.
TEST(PlotProgram, TwoCyclesCompared)
{
    const Outcome drawing = run_plot({"--p2", "12", "--confronto", "p2=8", "20", "650"});
    EXPECT_EQ(drawing.status, 0);
    // The '>' and '<' take in the markup on both sides, so the sentence must be the whole text of
    // its element, with nothing before or after it.
    EXPECT_NE(drawing.out.find(">Riferimento, tratteggiato: P2 = 8 atm; il resto come sopra.<"), std::string::npos);
    EXPECT_NE(run_plot({"--help"}).out.find("brayton-plot --p2 12 --confronto p2=8 20 650 mette a confronto"),
              std::string::npos);

    // The colon and the equals sign are both accepted between name and value, and this run mixes
    // them in one list. Names left out of the reference keep the main cycle's values: T1c stays 20
    // and p2 stays 8.
    const Outcome reports = run_plot({"--resoconto", "--confronto=T3c:700,fseg=0", "20", "650"});
    EXPECT_EQ(reports.status, 0);
    // The expected text comes from the program itself: the main cycle run alone, and the reference
    // cycle run as if it were the main one. So the comparison must print exactly the two ordinary
    // reports, and this test need not change when the report's layout does.
    const std::string alone = run_plot({"--resoconto", "20", "650"}).out,
                      theirs = run_plot({"--resoconto", "--fseg", "0", "20", "700"}).out;
    EXPECT_EQ(reports.out, "Ciclo: T1c=20 T3c=650 p2=8 alesaggio=54 cilindrata=100 attrito=0.1 fseg=10\n" + alone +
                               "\nRiferimento: T1c=20 T3c=700 p2=8 alesaggio=54 cilindrata=100 attrito=0.1 fseg=0\n" +
                               theirs);

    const Outcome table = run_plot({"--csv", "confronto", "--virgola", "--confronto", "p2=12"});
    EXPECT_EQ(table.status, 0);
    // With '--virgola' the fields are parted by semicolons and the decimals use a comma. The
    // stroke does not depend on p2, so it shows difference 0 and ratio 1.
    EXPECT_EQ(
        table.out.rfind("grandezza;unita;ciclo;riferimento;differenza;rapporto\ncorsa;mm;43,663944;43,663944;0;1\n", 0),
        0u);
    // Fixes the direction of both columns: the difference is cycle minus reference, 8 - 12 = -4,
    // and the ratio is cycle over reference, 8 / 12 = 0,6666667. Swapping the two cycles would
    // give 4 and 1,5.
    EXPECT_NE(table.out.find("\nP2;atm;8;12;-4;0,6666667\n"), std::string::npos);
}

// A bad argument after -o writes no file, and leaves an existing one alone.
TEST(PlotProgram, BadArgumentsLeaveTheOutputFileAlone)
{
    Folder folder;
    const std::string existing = folder.file("old.svg");
    write(existing, "as it was");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"-o", existing, "20abc"},
                                                 {"-o", existing, "--csv", "nope"},
                                                 {"-o", folder.file("new.svg"), "20", "650", "1"}}) {
        const Outcome o = run_plot(args);
        EXPECT_EQ(o.status, 2) << args.back();
        EXPECT_EQ(o.out, "");
    }
    EXPECT_EQ(contents(existing), "as it was");
    // Checked after all three runs, so a file created by any of them would show up. The third run
    // names new.svg, which must not appear, not even empty.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"old.svg"});
}

// Temperatures that read are not errors, whatever they are; a sign makes a
// temperature, never an option.
TEST(PlotProgram, AnyTemperatureThatReadsIsDrawn)
{
    // The limits on the engine options do not apply here: 1e39, refused for '--p2', is drawn as a
    // temperature, and so is -300, below absolute zero. '-.5' shows that a sign followed by a
    // point also starts a temperature. '--' is accepted before values that would have been read as
    // temperatures anyway.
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
        // The closing tag and its newline are 7 bytes. Together with the opening checked above,
        // this shows that the document was written through to its end.
        EXPECT_EQ(o.out.substr(o.out.size() - 7), "</svg>\n");
    }
    // The same inputs, said either way, give the same drawing.
    EXPECT_TRUE(run_plot({}).out == run_plot({"20", "650"}).out);
    // An exponent letter with no digits after it is dropped, so '1e' is read as 1, and a leading
    // plus changes nothing.
    EXPECT_TRUE(run_plot({"1e", "+650"}).out == run_plot({"1", "650"}).out);
    // The defaults are 20 and 650: writing them out in another notation gives the same table as
    // leaving them out. The run also covers '--csv' with its value apart and joined.
    EXPECT_EQ(run_plot({"--csv", "stati", "20.0", "6.5e2"}).out, run_plot({"--csv=stati"}).out);
}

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
    // What it draws, first: the ideal cycle or the real one, with the options that make it real.
    const std::string first = help.out.substr(0, help.out.find("\n\n  --"));
    // first stops at the blank line before the first option, so these words must stand in the
    // introduction; finding them further down, among the options, is not enough. They contain line
    // breaks, so rewrapping the help means changing them here too.
    for (const char* said : {"ciclo\nBrayton del motore, ideale o reale", "--eta-c, --eta-e e\n--rigenerazione"})
        EXPECT_NE(first.find(said), std::string::npos) << said;
    // A terminal's width: at most 79 characters a line (a byte that starts a character counts), none ending
    // with a blank.
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        // In UTF-8 the bytes that continue a character have 10 as their top two bits, and the mask
        // leaves those out: 'è' is two bytes and counts once. The mask gives the same answer
        // whether char is signed or not.
        EXPECT_LE(std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; }), 79) << line;
        // The test for an empty line comes first because back() may not be called on an empty
        // string.
        EXPECT_TRUE(line.empty() || line.back() != ' ') << "'" << line << "'";
    }
    EXPECT_EQ(run_plot({"-h", "20abc"}).status, 2);  // the arguments are read first
    // Valid arguments before '-h' do not matter: the full help is printed, the same as with
    // '--help' alone.
    EXPECT_EQ(run_plot({"20", "-h"}).out, help.out);
    const Outcome version = run_plot({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("brayton-plot ", 0), 0u);
}

// A long argument is shortened in the message; the user's locale changes
// no digit.
TEST(PlotProgram, MessagesAndLocales)
{
    const std::string long_text = "1" + std::string(100000, 'x');
    const Outcome o = run_plot({long_text});
    EXPECT_EQ(o.status, 2);
    // Only the first line is compared, since the usage follows it. The part kept is 40 bytes, the
    // 1 and 39 of the x's, while the count in brackets is the full length: 1 + 100000.
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')),
              "brayton-plot: temperatura T1c non valida: '1" + std::string(39, 'x') + "…' (100001 byte)");
    // The è takes bytes 40 and 41, so a cut at 40 bytes would split it; the message is expected to
    // stop at 39. The total is 39 + 2 + 50 = 91 bytes.
    const std::string accented = std::string(39, 'x') + "è" + std::string(50, 'y');  // cut before the è, not in it
    EXPECT_NE(run_plot({"--p2", accented}).err.find("'" + std::string(39, 'x') + "…' (91 byte)"), std::string::npos);

    for (const char* locale : {"LC_ALL=it_IT.UTF-8", "LC_NUMERIC=de_DE.UTF-8", "LANG=fr_FR.UTF-8"}) {
        RunOptions in_locale;
        // env takes the leading NAME=VALUE as a variable to set and runs the rest as the command,
        // so only the child process sees the locale. These locales write decimals with a comma:
        // 1234.5 tests the reading of a number, and the table the writing.
        in_locale.args = {locale, plot_program, "--csv", "manovella", "-40", "1234.5"};
        EXPECT_TRUE(run("/usr/bin/env", "", in_locale).out == run_plot({"--csv", "manovella", "-40", "1234.5"}).out)
            << locale;
        // Replaces the whole argument list, so the locale and the program have to be given again.
        in_locale.args = {locale, plot_program, "--resoconto"};
        EXPECT_TRUE(run("/usr/bin/env", "", in_locale).out == run_plot({"--resoconto"}).out) << locale;
    }
}

}  // namespace
