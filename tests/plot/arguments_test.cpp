// brayton-plot's arguments, read into its options: what each option sets,
// and the one-line message of each bad argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/inputs.h"
#include "plot/plot.h"

namespace {

// The outcome of one parse, kept whole so that a test can check the options of a good command line
// or print the message of a refused one.
struct Read {
    bool ok;
    PlotOptions options;
    std::string error;
};

// Every call parses into a fresh PlotOptions, so what an option leaves unset keeps its default and
// nothing carries over from an earlier call. The arguments start at the first real one, without
// the program's name.
Read read(const std::vector<std::string>& args)
{
    Read r;
    r.ok = parse_arguments(args, r.options, r.error);
    return r;
}

TEST(Arguments, WhatEachOptionSets)
{
    // With no arguments at all, what is read here are the defaults.
    const Read usual = read({});
    ASSERT_TRUE(usual.ok);
    EXPECT_EQ(static_cast<double>(usual.options.inputs.T1c), 20);
    EXPECT_EQ(static_cast<double>(usual.options.inputs.T3c), 650);
    EXPECT_EQ(usual.options.product, Product::drawing);
    EXPECT_EQ(usual.options.angle, 120);

    // An option takes its value after an equals sign or as the next argument. After "--" the rest
    // are temperatures, T1c first, so -20 is not taken for an option.
    const Read engine = read({"--p2=12", "--alesaggio", "70", "--", "-20", "700"});
    ASSERT_TRUE(engine.ok) << engine.error;
    EXPECT_EQ(static_cast<double>(engine.options.inputs.engine.P2), 12);
    EXPECT_EQ(static_cast<double>(engine.options.inputs.engine.alesaggio), 70);
    EXPECT_EQ(static_cast<double>(engine.options.inputs.T1c), -20);
    EXPECT_EQ(static_cast<double>(engine.options.inputs.T3c), 700);
    EXPECT_TRUE(engine.options.engine_given);

    const Read figure = read({"--figura", "meccanismo", "--angolo", "250", "-5"});
    ASSERT_TRUE(figure.ok) << figure.error;
    EXPECT_TRUE(figure.options.one_figure);
    EXPECT_EQ(figure.options.figure, Figure::meccanismo);
    EXPECT_EQ(figure.options.angle, 250);
    EXPECT_EQ(static_cast<double>(figure.options.inputs.T1c), -5);  // a number with its sign is a temperature

    // A change may join name and value with a colon or an equals sign, and commas separate the
    // changes. The size is asserted first because changes[1] would be out of range on a shorter
    // list.
    const Read table = read({"--csv=confronto", "--virgola", "--confronto", "p2:8,T3c=700", "-o", "x.csv"});
    ASSERT_TRUE(table.ok) << table.error;
    EXPECT_EQ(table.options.table, Table::confronto);
    EXPECT_TRUE(table.options.decimal_comma && table.options.compare);
    ASSERT_EQ(table.options.changes.size(), 2u);
    EXPECT_EQ(table.options.changes[1].input, input_named("T3c"));
    EXPECT_EQ(table.options.output, "x.csv");

    const Read key = read({"--esercizi", "40", "--seme", "7", "--livello", "3", "--domande", "P,Fa"});
    ASSERT_TRUE(key.ok) << key.error;
    EXPECT_EQ(key.options.product, Product::exercises);
    EXPECT_EQ(key.options.exercises, 40);
    EXPECT_EQ(key.options.seed, 7);
    EXPECT_EQ(key.options.level, 3);
    EXPECT_EQ(key.options.questions, "P,Fa");
}

TEST(Arguments, EachBadArgumentSaidInOneLine)
{
    struct Case {
        std::vector<std::string> args;
        // Compared whole, so a change to a message's wording must be made here too.
        std::string error;
    };
    // Some rows turn on more than the bad value. A repeat is caught across spellings, as with "-o"
    // and "--output". "--angolo 120" beside "--csv" is refused though 120 is also the default, so
    // it is the option's presence that counts, not its value. In the last row five exercises from
    // seed 2147483647 would end at 2147483647 + 4 = 2147483651, past the largest 32-bit int.
    const Case cases[] = {
        {{"--p2", "1"}, "valore non valido per '--p2': '1' (deve essere un numero finito maggiore di 1)"},
        {{"--p2", "1,5"},
         "valore non valido per '--p2': '1,5' (deve essere un numero finito maggiore di 1; il "
         "separatore decimale è il punto, per esempio 20.5)"},
        {{"--attrito=-1"}, "valore non valido per '--attrito': '-1' (deve essere un numero finito non negativo)"},
        {{"--T1c", "20"}, "opzione sconosciuta: '--T1c'"},
        {{"--p2"}, "l'opzione '--p2' vuole un valore"},
        {{"--virgola=1"}, "l'opzione '--virgola' non vuole un valore"},
        {{"--p2", "9", "--p2=10"}, "l'opzione '--p2' è data più di una volta"},
        {{"-o", "a", "--output=b"}, "l'opzione '--output' è data più di una volta"},
        {{"20,5"}, "temperatura T1c non valida: '20,5' (il separatore decimale è il punto, per esempio 20.5)"},
        {{"1", "2", "3"}, "troppe temperature: '3' (al più due, T1c e T3c)"},
        {{"--angolo", "125"}, "valore non valido per '--angolo': '125' (un multiplo di 10 da 10 a 360)"},
        {{"--angolo", "120", "--csv", "stati"},
         "'--angolo' vale solo con '--passaggi', con '--figura meccanismo' e con tutte le figure"},
        {{"--esercizi", "2", "20"}, "con '--esercizi' il motore e le temperature li dà ogni esercizio"},
        {{"--csv", "confronto"}, "'--csv confronto' vuole '--confronto NOME=VALORE,…', il ciclo di riferimento"},
        {{"--confronto", "x=1"},
         "confronto non valido: 'x=1' (NOME=VALORE, separati da virgole, con NOME tra " + input_names() + ")"},
        {{"--esercizi", "5", "--seme", "2147483647"},
         "troppi esercizi dal seme 2147483647: l'ultimo seme sarebbe 2147483651, oltre 2147483647"},
    };
    for (const Case& c : cases) {
        const Read r = read(c.args);
        // The first argument labels a failure, so each case needs at least one; rows that share
        // it, such as those for "--p2", are told apart by the expected message.
        EXPECT_FALSE(r.ok) << c.args[0];
        EXPECT_EQ(r.error, c.error) << c.args[0];
    }
}

}  // namespace
