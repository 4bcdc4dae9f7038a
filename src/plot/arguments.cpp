// The command line of brayton-plot: its options and its temperatures, read
// as the dialogue reads a number, each to its last character.
#include "plot/plot.h"

#include <tuple>

#include "documents/engine_options.h"
#include "documents/questions.h"
#include "documents/worked_solution.h"
#include "engine/exercise.h"
#include "reader/reader.h"

namespace {

// An option, as opposed to a temperature: a hyphen not followed by a digit
// or a point.
bool is_option(const std::string& arg)
{
    return arg.size() >= 2 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9') && arg[1] != '.';
}

// What a message adds to a number written with a decimal comma.
std::string comma_hint(const std::string& text)
{
    return text.find(',') == std::string::npos ? "" : "; il separatore decimale è il punto, per esempio 20.5";
}

// A whole number written in decimal digits, from `low` to `high`.
bool whole_number(const std::string& text, long long low, long long high, long long& value)
{
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoll(text);
    return value >= low && value <= high;
}

}  // namespace

bool parse_arguments(const std::vector<std::string>& args, PlotOptions& options, std::string& error)
{
    int temperatures = 0;
    bool only_temperatures = false;
    bool angle_given = false, exercise_given = false;
    std::vector<std::string> given;  // the options met so far, each by its long name
    for (std::size_t n = 0; n < args.size(); ++n) {
        const std::string& arg = args[n];
        if (!only_temperatures && is_option(arg)) {
            // --name=value or --name value, for the options that take a value
            std::string name = arg, value;
            bool has_value = false;
            if (const std::size_t equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
                name = arg.substr(0, equals);
                value = arg.substr(equals + 1);
                has_value = true;
            }
            const EngineOption* engine = engine_option(name.c_str());
            const bool takes_value = name == "--csv" || name == "--figura" || name == "-o" || name == "--output" ||
                                     name == "--angolo" || name == "--esercizi" || name == "--seme" ||
                                     name == "--livello" || name == "--domande" || name == "--confronto" || engine;
            if (takes_value && !has_value) {
                if (n + 1 == args.size()) {
                    error = "l'opzione " + in_quotes(name) + " vuole un valore";
                    return false;
                }
                value = args[++n];
            } else if (!takes_value && has_value) {
                error = "l'opzione " + in_quotes(name) + " non vuole un valore";
                return false;
            }
            // Each option once: a second one would silently win over the first.
            const std::string long_name = name == "-o" ? "--output" : name == "-h" ? "--help" : name;
            if (name != "--") {
                for (const std::string& g : given)
                    if (g == long_name) {
                        error = "l'opzione " + in_quotes(name) + " è data più di una volta";
                        return false;
                    }
                given.push_back(long_name);
            }
            if (name == "--") {
                only_temperatures = true;
            } else if (name == "-h" || name == "--help") {
                options.help = true;
            } else if (name == "--version") {
                options.version = true;
            } else if (name == "--virgola") {
                options.decimal_comma = true;
            } else if (engine) {
                options.engine_given = true;
                if (!read_engine_value(*engine, value, options.engine)) {
                    error = "valore non valido per " + in_quotes(name) + ": " + in_quotes(value) + " (deve essere " +
                            engine->rule + comma_hint(value) + ")";
                    return false;
                }
            } else if (name == "--csv" || name == "--resoconto" || name == "--figura" || name == "--passaggi" ||
                       name == "--esercizi") {
                if (!options.chosen.empty() && options.chosen != name) {
                    error = "'--figura', '--csv', '--resoconto', '--passaggi' e '--esercizi' non vanno insieme";
                    return false;
                }
                options.chosen = name;
                options.product = name == "--csv"         ? Product::table
                                  : name == "--resoconto" ? Product::report
                                  : name == "--passaggi"  ? Product::solution
                                  : name == "--esercizi"  ? Product::exercises
                                                          : Product::drawing;
                options.one_figure = name == "--figura";
                long long count = 0;
                if (name == "--csv" && !table_named(value, options.table)) {
                    error = "tabella sconosciuta: " + in_quotes(value) + " (" + table_names() + ")";
                    return false;
                }
                if (name == "--figura" && !figure_named(value, options.figure)) {
                    error = "figura sconosciuta: " + in_quotes(value) + " (" + figure_names() + ")";
                    return false;
                }
                if (name == "--esercizi") {
                    if (!whole_number(value, 1, 1000, count)) {
                        error = "numero di esercizi non valido: " + in_quotes(value) + " (da 1 a 1000)";
                        return false;
                    }
                    options.exercises = static_cast<int>(count);
                }
            } else if (name == "--angolo" || name == "--seme" || name == "--livello") {
                long long number = 0;
                const bool angle = name == "--angolo", seed = name == "--seme";
                const long long high = angle ? 360 : seed ? largest_seed : 3;
                if (!whole_number(value,
                                  seed    ? 0
                                  : angle ? 10
                                          : 1,
                                  high, number) ||
                    (angle && !is_crank_angle(static_cast<int>(number)))) {
                    error = "valore non valido per " + in_quotes(name) + ": " + in_quotes(value) +
                            (angle  ? " (un multiplo di 10 da 10 a 360)"
                             : seed ? " (un numero intero da 0 a " + std::to_string(largest_seed) + ")"
                                    : " (1, 2 o 3)");
                    return false;
                }
                (angle ? angle_given : exercise_given) = true;
                if (angle)
                    options.angle = static_cast<int>(number);
                else if (seed)
                    options.seed = number;
                else
                    options.level = static_cast<int>(number);
            } else if (name == "--domande") {
                std::vector<const Question*> asked;
                std::string bad;
                bool repeated = false;
                if (!questions_named(value, asked, bad, repeated)) {
                    error = repeated ? "domanda ripetuta: " + in_quotes(bad) + " (ogni grandezza si chiede una volta)"
                                     : "domanda sconosciuta: " + in_quotes(bad) + " (" + question_names() + ")";
                    return false;
                }
                options.questions = value;
                exercise_given = true;
            } else if (name == "--confronto") {
                if (!read_changes(value, options.changes, error))
                    return false;
                options.compare = true;
            } else if (name == "-o" || name == "--output") {
                if (value.empty()) {
                    error = "nome di file vuoto per " + in_quotes(name);
                    return false;
                }
                options.output = value;
            } else {
                error = "opzione sconosciuta: " + in_quotes(arg);
                return false;
            }
            continue;
        }
        if (temperatures == 2) {
            error = "troppe temperature: " + in_quotes(arg) + " (al più due, T1c e T3c)";
            return false;
        }
        Quantity& temperature = temperatures == 0 ? options.T1c : options.T3c;
        if (!read_whole_number(arg, temperature)) {
            error = std::string("temperatura ") + (temperatures == 0 ? "T1c" : "T3c") +
                    " non valida: " + in_quotes(arg) +
                    (arg.find(',') == std::string::npos ? "" : " (" + comma_hint(arg).substr(2) + ")");
            return false;
        }
        ++temperatures;
    }
    // What belongs to one product only.
    const bool exercises = options.product == Product::exercises;
    for (const auto& [given, alone, what] :
         {std::tuple{angle_given,
                     options.product != Product::solution &&
                         !(options.product == Product::drawing &&
                           (!options.one_figure || options.figure == Figure::meccanismo)),
                     "'--angolo' vale solo con '--passaggi', con '--figura meccanismo' e con tutte le figure"},
          {exercise_given, !exercises, "'--seme', '--livello' e '--domande' valgono solo con '--esercizi'"},
          {options.engine_given || temperatures > 0, exercises,
           "con '--esercizi' il motore e le temperature li dà ogni esercizio"},
          {options.compare,
           options.product == Product::solution || options.product == Product::exercises ||
               (options.product == Product::table && options.table != Table::confronto),
           "'--confronto' vale con le figure, con '--resoconto' e con '--csv confronto'"},
          {options.product == Product::table && options.table == Table::confronto, !options.compare,
           "'--csv confronto' vuole '--confronto NOME=VALORE,…', il ciclo di riferimento"}}) {
        if (given && alone) {
            error = what;
            return false;
        }
    }
    if (exercises && options.seed + options.exercises - 1 > static_cast<long long>(largest_seed)) {
        error = "troppi esercizi dal seme " + std::to_string(options.seed) + ": l'ultimo seme sarebbe " +
                std::to_string(options.seed + options.exercises - 1) + ", oltre " + std::to_string(largest_seed);
        return false;
    }
    if (options.decimal_comma && options.product != Product::table && options.product != Product::exercises) {
        error = "'--virgola' vale solo con '--csv' e con '--esercizi'";
        return false;
    }

    return true;
}
