// The command line of brayton-plot: its options and its temperatures, read
// as the dialogue reads a number, each to its last character.
#include "plot/plot.h"

#include <tuple>

#include "documents/inputs.h"
#include "documents/questions.h"
#include "engine/crank_sweep.h"
#include "engine/exercise.h"
#include "reader/reader.h"

namespace {

// An option, as opposed to a temperature: a hyphen not followed by a digit
// or a point.
bool is_option(const std::string& arg)
{
    // A lone "-" is too short to be an option and goes to the temperatures, as do "-5" and "-.5";
    // "--" is an option.
    return arg.size() >= 2 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9') && arg[1] != '.';
}

// What a message adds to a number written with a decimal comma.
std::string comma_hint(const std::string& text)
{
    // The text opens with "; " because it follows another reason inside the same brackets.
    return text.find(',') == std::string::npos ? "" : "; il separatore decimale è il punto, per esempio 20.5";
}

// What a message adds to a temperature that does not read: that it is too
// large, or that the decimal separator is the point; or nothing.
std::string temperature_hint(int n, const std::string& text)
{
    const std::string words = input_fault_words(input_fault(n, text));
    // The words for the input's fault come first; the comma is mentioned only when there are none.
    if (!words.empty())
        return " (" + words + ")";
    // Here the hint stands alone in its brackets, so substr(2) drops its leading "; ". The two
    // functions must agree on those two characters.
    return text.find(',') == std::string::npos ? "" : " (" + comma_hint(text).substr(2) + ")";
}

// A whole number written in decimal digits, from `low` to `high`.
bool whole_number(const std::string& text, long long low, long long high, long long& value)
{
    // At most twelve digits, so std::stoll cannot overflow and throw. A sign or a space is
    // refused, while leading zeros pass: "007" reads as 7.
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // The value is written before the range is checked, so a caller may use it only when the
    // result is true.
    value = std::stoll(text);
    return value >= low && value <= high;
}

// The number of the engine option `name` ("--p2") in the table of inputs,
// or -1.
int engine_input(const std::string& name)
{
    const int n = name.rfind("--", 0) == 0 ? input_named(name.substr(2)) : -1;
    // An input without a metavar is a temperature, given by position, so two hyphens before its
    // name do not make an option of it.
    return n >= 0 && input_table[n].metavar ? n : -1;
}

bool takes_value(const std::string& name)
{
    // This list must keep in step with act(): an option whose value act() reads but which is
    // absent here would leave that value to be read as an argument of its own.
    for (const char* option : {"--csv", "--figura", "-o", "--output", "--angolo", "--esercizi", "--seme", "--livello",
                               "--domande", "--confronto"})
        if (name == option)
            return true;
    return engine_input(name) >= 0;
}

// The number of the `k`-th input that is an argument, not an option (a
// temperature), or -1.
int argument_input(int k)
{
    // The test of metavar comes first, so k counts down only on temperatures. With k = 1 the first
    // temperature lowers it to 0 and the second is returned.
    for (int n = 0; n < input_count; ++n)
        if (!input_table[n].metavar && k-- == 0)
            return n;
    return -1;
}

// The arguments read one by one into the options.
class Parser {
public:
    // Both references must outlive the parser. Options are filled as the arguments are read, so
    // after a failure they hold whatever came before it.
    Parser(PlotOptions& options, std::string& error) : options_(options), error_(error) {}

    bool read(const std::vector<std::string>& args);

private:
    // Returns false so that a caller can record the message and stop in one statement.
    bool fail(const std::string& message)
    {
        error_ = message;
        return false;
    }
    bool option(const std::vector<std::string>& args, std::size_t& n);
    bool once(const std::string& name);
    bool act(const std::string& arg, const std::string& name, const std::string& value);
    bool product(const std::string& name, const std::string& value);
    bool number(const std::string& name, const std::string& value);
    bool asked(const std::string& value);
    bool temperature(const std::string& arg);
    bool fits() const;

    PlotOptions& options_;
    std::string& error_;
    // The count of temperatures read so far, which is also the index of the next one for
    // argument_input().
    int temperatures_ = 0;
    // The first is set by "--" and stays set to the end. The other two remember what was given,
    // for fits(), since the values alone would not tell a given option from a default.
    bool only_temperatures_ = false, angle_given_ = false, exercise_given_ = false;
    std::vector<std::string> given_;  // the options met so far, each by its long name
};

bool Parser::read(const std::vector<std::string>& args)
{
    for (std::size_t n = 0; n < args.size(); ++n) {
        // option() takes n by reference and moves it onto the value it consumes, so the loop's own
        // step then reaches the next argument. After "--" even "-x" is read as a temperature.
        const bool ok = !only_temperatures_ && is_option(args[n]) ? option(args, n) : temperature(args[n]);
        if (!ok)
            return false;
    }
    // Combinations are judged only once everything is read, so the order of the options does not
    // matter.
    return fits();
}

// --name=value or --name value, for the options that take a value.
bool Parser::option(const std::vector<std::string>& args, std::size_t& n)
{
    const std::string& arg = args[n];
    std::string name = arg, value;
    bool has_value = false;
    // Only the first equals sign splits, so "--confronto=p2=8" gives the value "p2=8". A short
    // option is not split: "-o=x" stays whole and is unknown.
    if (const std::size_t equals = arg.find('='); arg.rfind("--", 0) == 0 && equals != std::string::npos) {
        name = arg.substr(0, equals);
        value = arg.substr(equals + 1);
        has_value = true;
    }
    // has_value is kept apart from the value because "--output=" gives an empty one, which must
    // not be replaced by the next argument.
    if (takes_value(name) && !has_value) {
        if (n + 1 == args.size())
            return fail("l'opzione " + in_quotes(name) + " vuole un valore");
        // The next argument is taken whatever it begins with, so a negative number can be a value.
        value = args[++n];
    } else if (!takes_value(name) && has_value) {
        return fail("l'opzione " + in_quotes(name) + " non vuole un valore");
    }
    return once(name) && act(arg, name, value);
}

// Each option once: a second one would silently win over the first.
bool Parser::once(const std::string& name)
{
    if (name == "--")
        return true;
    // Short names are turned into long ones first, so that "-o a --output b" counts as a
    // repetition.
    const std::string long_name = name == "-o" ? "--output" : name == "-h" ? "--help" : name;
    for (const std::string& g : given_)
        if (g == long_name)
            return fail("l'opzione " + in_quotes(name) + " è data più di una volta");
    given_.push_back(long_name);
    return true;
}

bool Parser::act(const std::string& arg, const std::string& name, const std::string& value)
{
    if (const int n = engine_input(name); n >= 0) {
        options_.engine_given = true;
        if (!read_input(n, value, options_.inputs))
            return fail("valore non valido per " + in_quotes(name) + ": " + in_quotes(value) + " (" +
                        why_not_read(n, value) + comma_hint(value) + ")");
    } else if (name == "--") {
        only_temperatures_ = true;
    } else if (name == "-h" || name == "--help") {
        options_.help = true;
    } else if (name == "--version") {
        options_.version = true;
    } else if (name == "--virgola") {
        options_.decimal_comma = true;
    } else if (name == "--csv" || name == "--resoconto" || name == "--figura" || name == "--passaggi" ||
               name == "--esercizi") {
        return product(name, value);
    } else if (name == "--angolo" || name == "--seme" || name == "--livello") {
        return number(name, value);
    } else if (name == "--domande") {
        return asked(value);
    } else if (name == "--confronto") {
        options_.compare = true;
        // The error string is handed on, so the message here is not composed by fail() as in the
        // other branches.
        return read_changes(value, options_.changes, error_);
    } else if (name == "-o" || name == "--output") {
        if (value.empty())
            return fail("nome di file vuoto per " + in_quotes(name));
        options_.output = value;
    } else {
        return fail("opzione sconosciuta: " + in_quotes(arg));
    }
    return true;
}

// What brayton-plot writes instead of the drawing.
bool Parser::product(const std::string& name, const std::string& value)
{
    // The same product given twice is already stopped by once(); this catches two different ones.
    if (!options_.chosen.empty() && options_.chosen != name)
        return fail("'--figura', '--csv', '--resoconto', '--passaggi' e '--esercizi' non vanno insieme");
    options_.chosen = name;
    options_.product = name == "--csv"         ? Product::table
                       : name == "--resoconto" ? Product::report
                       : name == "--passaggi"  ? Product::solution
                       : name == "--esercizi"  ? Product::exercises
                                               : Product::drawing;
    // Tells a single requested figure from the drawing made when no product is chosen; fits()
    // treats the two differently.
    options_.one_figure = name == "--figura";
    if (name == "--csv" && !table_named(value, options_.table))
        return fail("tabella sconosciuta: " + in_quotes(value) + " (" + table_names() + ")");
    if (name == "--figura" && !figure_named(value, options_.figure))
        return fail("figura sconosciuta: " + in_quotes(value) + " (" + figure_names() + ")");
    long long count = 0;
    if (name == "--esercizi" && !whole_number(value, 1, 1000, count))
        return fail("numero di esercizi non valido: " + in_quotes(value) + " (da 1 a 1000)");
    if (name == "--esercizi")
        options_.exercises = static_cast<int>(count);
    return true;
}

// --angolo, --seme and --livello: whole numbers within their ranges.
bool Parser::number(const std::string& name, const std::string& value)
{
    long long number = 0;
    const bool angle = name == "--angolo", seed = name == "--seme";
    const long long low = seed ? 0 : angle ? 10 : 1, high = angle ? 360 : seed ? largest_seed : largest_level;
    // The range is checked before the cast and the angle test. For the angle, 15 lies in the range
    // and is refused by is_crank_angle(). The message spells out the angles and levels as fixed
    // text, so a change of their limits must be made there too.
    if (!whole_number(value, low, high, number) || (angle && !is_crank_angle(static_cast<int>(number))))
        return fail("valore non valido per " + in_quotes(name) + ": " + in_quotes(value) +
                    (angle  ? " (un multiplo di 10 da 10 a 360)"
                     : seed ? " (un numero intero da 0 a " + std::to_string(largest_seed) + ")"
                            : " (1, 2, 3 o 4)"));
    (angle ? angle_given_ : exercise_given_) = true;
    if (angle)
        options_.angle = static_cast<int>(number);
    else if (seed)
        options_.seed = number;
    else
        options_.level = static_cast<int>(number);
    return true;
}

bool Parser::asked(const std::string& value)
{
    // The list serves only to check the names; what is kept is the text itself. The other two
    // variables choose the message and name the question at fault.
    std::vector<const Question*> asked;
    std::string bad;
    bool repeated = false;
    if (!questions_named(value, asked, bad, repeated))
        return fail(repeated ? "domanda ripetuta: " + in_quotes(bad) + " (ogni grandezza si chiede una volta)"
                             : "domanda sconosciuta: " + in_quotes(bad) + " (" + question_names() + ")");
    options_.questions = value;
    exercise_given_ = true;
    return true;
}

// The temperatures, in the order of the table.
bool Parser::temperature(const std::string& arg)
{
    // The index is that of the next temperature, and it advances only after a successful read. One
    // argument too many gives -1.
    const int n = argument_input(temperatures_);
    if (n < 0)
        return fail("troppe temperature: " + in_quotes(arg) + " (al più due, T1c e T3c)");
    if (!read_input(n, arg, options_.inputs))
        return fail(std::string("temperatura ") + input_table[n].name + " non valida: " + in_quotes(arg) +
                    temperature_hint(n, arg));
    ++temperatures_;
    return true;
}

// What belongs to one product only.
bool Parser::fits() const
{
    const PlotOptions& o = options_;
    const bool exercises = o.product == Product::exercises;
    // Each row holds whether something was given, whether it lacks what it needs, and the message;
    // the first row with both true wins. The first row names std::tuple to fix the type that the
    // other braced rows take. For example, "--angolo 90" alone passes, since one_figure is false,
    // but with a single figure whose at_step is false it is refused. The last row works the other
    // way round: the table is given and the option is missing.
    for (const auto& [given, alone, what] :
         {std::tuple{angle_given_,
                     o.product != Product::solution &&
                         !(o.product == Product::drawing && (!o.one_figure || figure_info(o.figure).at_step)),
                     "'--angolo' vale solo con '--passaggi', con '--figura meccanismo' e con tutte le figure"},
          {exercise_given_, !exercises, "'--seme', '--livello' e '--domande' valgono solo con '--esercizi'"},
          {o.engine_given || temperatures_ > 0, exercises,
           "con '--esercizi' il motore e le temperature li dà ogni esercizio"},
          {o.compare,
           o.product == Product::solution || exercises || (o.product == Product::table && o.table != Table::confronto),
           "'--confronto' vale con le figure, con '--resoconto' e con '--csv confronto'"},
          {o.product == Product::table && o.table == Table::confronto, !o.compare,
           "'--csv confronto' vuole '--confronto NOME=VALORE,…', il ciclo di riferimento"}}) {
        if (given && alone) {
            error_ = what;
            return false;
        }
    }
    // The exercises take consecutive seeds, so the last is seed + count - 1. From largest_seed one
    // exercise still fits, and two do not.
    if (exercises && o.seed + o.exercises - 1 > static_cast<long long>(largest_seed)) {
        error_ = "troppi esercizi dal seme " + std::to_string(o.seed) + ": l'ultimo seme sarebbe " +
                 std::to_string(o.seed + o.exercises - 1) + ", oltre " + std::to_string(largest_seed);
        return false;
    }
    if (o.decimal_comma && o.product != Product::table && !exercises) {
        error_ = "'--virgola' vale solo con '--csv' e con '--esercizi'";
        return false;
    }
    return true;
}

}  // namespace

bool parse_arguments(const std::vector<std::string>& args, PlotOptions& options, std::string& error)
{
    // The parser lives for this one call, and the caller's options are not reset first, so they
    // should arrive with their defaults.
    return Parser(options, error).read(args);
}
