#include "plot/plot.h"

#include <cerrno>
#include <cfenv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "plot/engine_options.h"
#include "plot/figures.h"
#include "plot/plot_data.h"
#include "reader/reader.h"

#ifndef BRAYTON_VERSION
#define BRAYTON_VERSION "unknown"
#endif

namespace {

constinit const char usage[] =
    "uso: brayton-plot [--csv stati|manovella|temperature|pressioni | --resoconto] [OPZIONI DEL MOTORE] [-o FILE] "
    "[T1c [T3c]]";

constinit const char help[] =
    "uso: brayton-plot [--csv TABELLA | --resoconto] [OPZIONI DEL MOTORE] [-o FILE] [T1c [T3c]]\n"
    "\n"
    "Disegna in un documento SVG il ciclo Brayton ideale del motore, un giro di\n"
    "manovella con gli attriti, e il lavoro e il rendimento al variare della\n"
    "temperatura massima e della pressione di fine compressione; oppure ne\n"
    "scrive i numeri come tabella CSV, o il resoconto che brayton stampa.  T1c e\n"
    "T3c sono la temperatura ambiente e quella massima in gradi centigradi,\n"
    "lette come le legge brayton (20 e 650 se mancano); un numero con il segno\n"
    "davanti è una temperatura, non un'opzione.\n"
    "\n"
    "  --csv TABELLA  una tabella CSV invece del disegno:\n"
    "                   stati        i cinque stati del ciclo\n"
    "                   manovella    i 36 passi di manovella\n"
    "                   temperature  lavoro e rendimento al variare di T3c\n"
    "                   pressioni    lavoro e rendimento al variare di P2\n"
    "  --resoconto    il resoconto di brayton per questo motore, dalla riga\n"
    "                 di T1c alle perdite per attrito\n"
    "  -o FILE        scrive in FILE (completo o per niente) invece che\n"
    "                 sullo standard output; - è lo standard output\n"
    "  -h, --help     mostra questo aiuto\n"
    "  --version      mostra la versione\n"
    "\n"
    "Opzioni del motore (numeri letti come le temperature; senza, il motore\n"
    "di brayton):\n"
    "  --alesaggio MM     alesaggio, mm (54); maggiore di 0\n"
    "  --cilindrata CM3   cilindrata V1, cm³ (100); maggiore di 0\n"
    "  --p2 ATM           pressione di fine compressione, atm (8); maggiore\n"
    "                     di 1, la pressione di aspirazione\n"
    "  --attrito COEFF    coefficiente d'attrito pistone-parete (0.1); non\n"
    "                     negativo\n"
    "  --fseg N           forza d'attrito dei segmenti, N (10); non negativa\n"
    "\n"
    "Esempio: brayton-plot --resoconto --p2 12 20 650 stampa rend_teor =\n"
    "0.508265 (0.447887 a 8 atm) e Ltag = 18.5355 J (18.0465 J a 8 atm).\n"
    "\n"
    "Stato di uscita: 0 se tutto va bene, 1 se l'uscita non si può scrivere,\n"
    "2 se un argomento non è valido.\n";

// An option, as opposed to a temperature: a hyphen not followed by a digit
// or a point.
bool is_option(const std::string& arg)
{
    return arg.size() >= 2 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9') && arg[1] != '.';
}

std::string in_quotes(const std::string& arg)
{
    return "'" + arg + "'";
}

// Writes all of `text` to `file`, then closes it; false on any failure.
bool write_and_close(std::FILE* file, const std::string& text)
{
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    return std::fclose(file) == 0 && written && flushed;
}

// Writes `text` beside `target` into a new temporary file, then renames it
// over `target`: the file appears complete or not at all, and an existing
// one is untouched when anything fails.
bool replace_file(const std::filesystem::path& target, const std::string& text, std::string& error)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".tmp-%08x", static_cast<unsigned>(random()));
        const std::string temporary = target.string() + suffix;
        std::FILE* file = std::fopen(temporary.c_str(), "wbx");  // only if it is new
        if (!file) {
            if (errno == EEXIST)
                continue;
            error = std::strerror(errno);
            return false;
        }
        if (!write_and_close(file, text)) {
            error = std::strerror(errno);
            std::remove(temporary.c_str());
            return false;
        }
        std::error_code failure;
        if (std::filesystem::exists(target, failure))  // the old file's permissions stay
            std::filesystem::permissions(temporary, std::filesystem::status(target, failure).permissions(), failure);
        std::filesystem::rename(temporary, target, failure);
        if (failure) {
            error = failure.message();
            std::remove(temporary.c_str());
            return false;
        }
        return true;
    }
    error = "nessun nome libero per il file temporaneo";
    return false;
}

// Writes `text` to `path`.  A regular file (or a link to one, which stays
// a link) is replaced whole; anything else that is already there, such as
// a device or a pipe, is written to directly.
bool write_file(const std::string& path, const std::string& text, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code no_file;  // it may well not exist yet
    const fs::file_status status = fs::status(path, no_file);
    if (fs::is_directory(status)) {
        error = "è una cartella";
        return false;
    }
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || !write_and_close(file, text)) {
            error = std::strerror(errno);
            return false;
        }
        return true;
    }
    std::error_code failure;
    const fs::path target = fs::is_regular_file(status) ? fs::canonical(path, failure) : fs::path(path);
    if (failure) {
        error = failure.message();
        return false;
    }
    return replace_file(target, text, error);
}

bool write_standard_output(const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 &&
           !std::ferror(stdout);
}

}  // namespace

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
            const bool takes_value = name == "--csv" || name == "-o" || name == "--output" || engine;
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
            } else if (engine) {
                if (!read_engine_value(*engine, value, options.engine)) {
                    error = "valore non valido per " + in_quotes(name) + ": " + in_quotes(value) + " (deve essere " +
                            engine->rule + ")";
                    return false;
                }
            } else if (name == "--csv" || name == "--resoconto") {
                const Product product = name == "--csv" ? Product::table : Product::report;
                if (options.product != Product::drawing && options.product != product) {
                    error = "'--csv' e '--resoconto' non vanno insieme";
                    return false;
                }
                options.product = product;
                if (product == Product::table && !table_named(value, options.table)) {
                    error = "tabella sconosciuta: " + in_quotes(value) + " (stati, manovella, temperature o pressioni)";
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
    return true;
}

int main(int argc, char** argv)
{
    // Plain IEEE arithmetic, whatever start-up code the toolchain linked in.
    std::fesetenv(FE_DFL_ENV);

    PlotOptions options;
    std::string error;
    if (!parse_arguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), options, error)) {
        std::fprintf(stderr, "brayton-plot: %s\n%s\n", error.c_str(), usage);
        return 2;
    }

    std::string text;
    if (options.help)
        text = help;
    else if (options.version)
        text = std::string("brayton-plot ") + BRAYTON_VERSION + "\n";
    else {
        const PlotData data = plot_data(options.T1c, options.T3c, options.engine);
        text = options.product == Product::table    ? table_csv(options.table, data)
               : options.product == Product::report ? data.report
                                                    : figures_svg(data);
    }

    if (options.output.empty() || options.output == "-" || options.help || options.version) {
        if (!write_standard_output(text)) {
            std::fprintf(stderr, "brayton-plot: errore di scrittura sullo standard output\n");
            return 1;
        }
    } else if (!write_file(options.output, text, error)) {
        std::fprintf(stderr, "brayton-plot: impossibile scrivere %s: %s\n", in_quotes(options.output).c_str(),
                     error.c_str());
        return 1;
    }
    return 0;
}
