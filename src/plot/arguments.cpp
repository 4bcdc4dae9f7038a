// The command line of brayton-plot: its options and its temperatures, read
// as the dialogue reads a number, each to its last character.
#include "plot/plot.h"

#include "plot/engine_options.h"
#include "reader/reader.h"

namespace {

// An option, as opposed to a temperature: a hyphen not followed by a digit
// or a point.
bool is_option(const std::string& arg)
{
    return arg.size() >= 2 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9') && arg[1] != '.';
}

}  // namespace

std::string in_quotes(const std::string& arg)
{
    constexpr std::size_t longest = 80, kept = 40;
    if (arg.size() <= longest)
        return "'" + arg + "'";
    std::size_t end = kept;
    while (end > 0 && (static_cast<unsigned char>(arg[end]) & 0xc0) == 0x80)  // not inside a character
        --end;
    std::string shown = "'";
    shown.append(arg, 0, end);
    shown += "…' (";
    shown += std::to_string(arg.size());
    shown += " byte)";
    return shown;
}

bool parse_arguments(const std::vector<std::string>& args, PlotOptions& options, std::string& error)
{
    int temperatures = 0;
    bool only_temperatures = false;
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
            const bool takes_value =
                name == "--csv" || name == "--figura" || name == "-o" || name == "--output" || engine;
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
            if (name == "--") {
                only_temperatures = true;
            } else if (name == "-h" || name == "--help") {
                options.help = true;
            } else if (name == "--version") {
                options.version = true;
            } else if (name == "--virgola") {
                options.decimal_comma = true;
            } else if (engine) {
                if (!read_engine_value(*engine, value, options.engine)) {
                    error = "valore non valido per " + in_quotes(name) + ": " + in_quotes(value) + " (deve essere " +
                            engine->rule + ")";
                    return false;
                }
            } else if (name == "--csv" || name == "--resoconto" || name == "--figura") {
                const Product product = name == "--csv"         ? Product::table
                                        : name == "--resoconto" ? Product::report
                                                                : Product::drawing;
                const bool figure = name == "--figura";
                if ((options.product != Product::drawing || options.one_figure) &&
                    (options.product != product || options.one_figure != figure)) {
                    error = "'--figura', '--csv' e '--resoconto' non vanno insieme";
                    return false;
                }
                options.product = product;
                options.one_figure = figure;
                if (product == Product::table && !table_named(value, options.table)) {
                    error = "tabella sconosciuta: " + in_quotes(value) + " (" + table_names() + ")";
                    return false;
                }
                if (figure && !figure_named(value, options.figure)) {
                    error = "figura sconosciuta: " + in_quotes(value) + " (" + figure_names() + ")";
                    return false;
                }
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
            error =
                std::string("temperatura ") + (temperatures == 0 ? "T1c" : "T3c") + " non valida: " + in_quotes(arg);
            return false;
        }
        ++temperatures;
    }
    if (options.decimal_comma && options.product != Product::table) {
        error = "'--virgola' vale solo con '--csv'";
        return false;
    }
    return true;
}
