/*
 * Runs the brayton-plot command: the arguments become one complete text, which then goes to
 * standard output or to a file. main lets parse_arguments fill a PlotOptions, then takes one of
 * three paths: the help or version, the key of a set of exercises, or a PlotData built in steps
 * and rendered as a drawing, table, report or worked solution. The text is finished before the
 * output is opened, so an output file is not touched while it is being computed. The helpers
 * before main assemble the help from fixed passages and from the tables of inputs, questions and
 * quantities, wrapped to the terminal's width in characters rather than bytes.
 */
#include "plot/plot.h"

#include <cerrno>
#include <cfenv>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "documents/inputs.h"
#include "documents/plot_data.h"
#include "documents/quantities.h"
#include "documents/questions.h"
#include "documents/worked_solution.h"
#include "figures/figures.h"
#include "plot/output_file.h"

#ifndef BRAYTON_VERSION
// Stands in when the build defines no version. A build that does define it must give a string
// literal, quotes included, since main joins it to other text with +.
#define BRAYTON_VERSION "unknown"
#endif

namespace {

// Printed on standard error after the reason when the arguments are refused; the long help is
// printed only on request. The synopsis is repeated at the head of help_start, so a changed option
// has to be changed in both.
constinit const char usage[] =
    "uso: brayton-plot [--figura NOME | --csv TABELLA [--virgola] | --resoconto | --passaggi] [--angolo GRADI] "
    "[OPZIONI DEL MOTORE] [--confronto NOME=VALORE,...] [-o FILE] [T1c [T3c]]\n"
    "     brayton-plot --esercizi N [--seme S] [--livello L] [--domande NOMI] [--virgola] [-o FILE]";

// Lines broken by hand, unlike the passages that go through wrapped. {T1c} and {T3c} are filled by
// with_usual_values after the breaks are fixed, so a longer usual value makes its line longer and
// moves nothing to the next.
constinit const char help_start[] =
    "uso: brayton-plot [--figura NOME | --csv TABELLA [--virgola] | --resoconto |\n"
    "                  --passaggi] [--angolo GRADI] [OPZIONI DEL MOTORE]\n"
    "                  [--confronto NOME=VALORE,...] [-o FILE] [--] [T1c [T3c]]\n"
    "     brayton-plot --esercizi N [--seme S] [--livello L] [--domande NOMI]\n"
    "                  [--virgola] [-o FILE]\n"
    "\n"
    "Disegna in un documento SVG (si apre in qualunque browser) il ciclo\n"
    "Brayton del motore, ideale o reale (con i rendimenti isentropici della\n"
    "compressione e delle espansioni e il rigeneratore, --eta-c, --eta-e e\n"
    "--rigenerazione): il diagramma p-V, un giro di manovella con gli attriti,\n"
    "il lavoro e il rendimento al variare della temperatura massima e della\n"
    "pressione di fine compressione, il diagramma T-s, il bilancio dell'energia\n"
    "e il meccanismo con le sue forze; oppure una sola figura, o i numeri come\n"
    "tabella CSV, o il resoconto che brayton stampa.  T1c e T3c sono la\n"
    "temperatura ambiente e quella massima in gradi centigradi, lette come le\n"
    "legge brayton ({T1c} e {T3c} se mancano); un numero con il segno davanti è\n"
    "una temperatura, non un'opzione, e dopo -- ogni argomento è una\n"
    "temperatura.\n"
    "\n"
    "  --figura NOME, --figura=NOME\n"
    "                 una sola figura, documento SVG a sé: pv (1, il diagramma\n"
    "                 p-V con i passi di manovella), manovella (2), temperature\n"
    "                 (3), pressioni (4, con le pressioni dei lavori massimi),\n"
    "                 ts (5, il diagramma T-s), bilancio (6), meccanismo (7, il\n"
    "                 manovellismo in scala a un passo, con le forze Ft, Fn,\n"
    "                 Fattr e quella della biella)\n"
    "  --csv TABELLA, --csv=TABELLA\n"
    "                 una tabella CSV invece del disegno (sotto le colonne)\n"
    "  --virgola      la tabella per un foglio di calcolo in italiano: ';' tra\n"
    "                 i campi e la virgola come separatore decimale\n"
    "  --resoconto    il resoconto di brayton per questo motore, dalla riga\n"
    "                 di T1c alle perdite per attrito\n"
    "  --passaggi     la soluzione passo per passo: ogni grandezza del\n"
    "                 resoconto con la sua formula, la formula con i numeri e\n"
    "                 il risultato, e un passo di manovella per intero\n"
    "  --angolo GRADI il passo di manovella della soluzione e del meccanismo\n"
    "                 (figura 7): un multiplo di 10 da 10 a 360 (120)\n"
    "  --esercizi N   la chiave di N esercizi (da 1 a 1000) per una classe, in\n"
    "                 CSV: una riga per esercizio, con il seme, l'indirizzo\n"
    "                 che lo apre nella pagina, i dati e le risposte\n"
    "  --seme S       il seme del primo esercizio, un intero da 0 a 2147483647\n"
    "                 (1); gli altri hanno i semi seguenti\n"
    "  --livello L    1: T1c e T3c; 2: anche P2; 3: anche alesaggio e\n"
    "                 cilindrata; 4: T1c, T3c e P2 del ciclo reale, con\n"
    "                 eta-c, eta-e e in metà degli esercizi rigenerazione (1)\n";

// Wrapped after its option, its lists of names put in.
constinit const char help_questions[] =
    "le grandezze chieste, separate da virgole ({usual}; al livello 4 {real_usual}): {report}, del ciclo reale "
    "{real}, e {crank} del passo di manovella dell'esercizio";

// Wrapped as the options' words are, with the names of the inputs put in.
constinit const char help_comparison[] =
    "confronta il ciclo con un riferimento: lo stesso ciclo con questi valori cambiati, NOME tra {inputs}, ogni "
    "valore letto come la sua opzione (anche NOME:VALORE, come nell'indirizzo della pagina).  Le figure disegnano "
    "anche il riferimento, tratteggiato, con gli stati 1′-5′; --resoconto scrive i due resoconti; --csv confronto li "
    "mette a fianco.  Vale con le figure, --resoconto e --csv confronto";

// Joined to the help as it stands: no marks are replaced here, so a "{name}" would be printed
// literally. It ends with the heading of the engine's options, and so must come directly before
// the lines that help_text makes for them.
constinit const char help_output[] =
    "  -o FILE, --output=FILE\n"
    "                 scrive in FILE (completo o per niente) invece che\n"
    "                 sullo standard output; - è lo standard output\n"
    "  -h, --help     mostra questo aiuto\n"
    "  --version      mostra la versione\n"
    "\n"
    "Opzioni del motore (numeri letti come le temperature, anche nella forma\n"
    "--p2=12; senza, il motore di brayton):\n";

// After the engine's options, one for each of its inputs.
constinit const char help_tables[] =
    "\n"
    "Le tabelle: una riga di intestazione, poi un valore per campo, con le\n"
    "cifre che bastano a rileggere il valore esatto in singola precisione\n"
    "(1.1, non 1.10000002); un campo vuoto è un valore non finito (infinito\n"
    "o indefinito).  Senza --virgola i campi sono separati da ',' e il\n"
    "separatore decimale è il punto: in un foglio di calcolo in italiano si\n"
    "importano indicando la lingua inglese per la colonna.\n"
    "  stati        i cinque stati del ciclo: stato (1-5), P_atm pressione\n"
    "               assoluta (atm), V_cm3 volume (cm³), T_K e T_C temperatura\n"
    "               (K e °C); per un ciclo reale anche gli stati ideali 2s,\n"
    "               4s e 5s e, con il rigeneratore, x e y\n"
    "  manovella    i 36 passi di manovella: angolo_gradi (°), px_mm corsa\n"
    "               del pistone dal punto morto inferiore (mm), V_cm3 volume\n"
    "               (cm³), P_rel_atm pressione relativa del gas (atm), Ft_N\n"
    "               forza del gas, Fn_N spinta sulla parete, Fa_N forza\n"
    "               d'attrito (N), La_J lavoro d'attrito finora (J)\n"
    "  temperature  il ciclo al variare della temperatura massima: T3c_C\n"
    "               (°C), Q23_J calore fornito, Ltag_J lavoro del ciclo\n"
    "               tagliato (J), rendimento, Lteor_J lavoro del ciclo\n"
    "               teorico (J), rend_teor; da T2c + 20 °C a 2000 °C (o a\n"
    "               1.5 volte T3c)\n"
    "  pressioni    il ciclo al variare della pressione di fine compressione:\n"
    "               P2_atm (atm), T2c_C temperatura di fine compressione\n"
    "               (°C), poi le colonne di temperature; da 1.1 a 30 atm (o a\n"
    "               1.5 volte P2), fin dove la compressione porta l'aria a\n"
    "               20 °C da T3c; in entrambe, con il rigeneratore, poi\n"
    "               rend_rig, vuoto dove il rigeneratore non dà calore\n"
    "  entropia     i punti del diagramma T-s: tratto (1-2, 2-3, 3-4, 4-1,\n"
    "               3-5, 5-1; per un ciclo reale anche 1-2s, 3-4s, 3-5s, x,\n"
    "               y), S_J_K entropia della carica da S1 = 0 (J/K), T_K\n"
    "               temperatura (K)\n"
    "  bilancio     il bilancio dell'energia di un giro: voce (Q23, L23, L34,\n"
    "               L12, Ltag, Q23-Ltag, Lattr, Lseg, Lp, Ltag-Lp per il ciclo\n"
    "               tagliato; Q23, L23, L35, L12, L51, Lteor, Q23-Lteor per il\n"
    "               teorico), ciclo (tagliato o teorico), J valore (J) come nel\n"
    "               resoconto, frazione_Q23 quota del calore fornito; L12,\n"
    "               L51 e gli attriti entrano nei lavori netti con il meno;\n"
    "               per un ciclo reale, dopo quelle di ciascun ciclo, Lc, Le4\n"
    "               e Ltag+Lc+Le4, Lc, Le e Lteor+Lc+Le, fino al lavoro netto\n"
    "               del ciclo ideale; con il rigeneratore, prima delle\n"
    "               perdite del teorico, Q_rig e Q_est\n";

// The table of the second law, wrapped, with the names of its rows.
constinit const char help_performance_table[] =
    "il secondo principio e le prestazioni, per il ciclo ideale come per il reale: grandezza, unita, valore, una "
    "riga ciascuna per {names}: l'entropia generata, il lavoro perso T1·Sgen, i rapporti tra lavoro di compressione e "
    "di espansione, i lavori netti per unità di massa e i rendimenti come frazione di quello di Carnot";

// The comparison's table, wrapped, with the names of its rows of a real cycle.
constinit const char help_comparison_table[] =
    "con --confronto, il ciclo e il riferimento a fianco: una riga per grandezza del resoconto, da corsa a Lp, poi P, "
    "V (V1, V4 e V5) e T dei cinque stati: grandezza, unita, ciclo, riferimento, differenza (ciclo - riferimento) e "
    "rapporto (ciclo / riferimento; per una temperatura in °C, delle temperature in kelvin); il rendimento di un ciclo "
    "percorso al contrario, o senza calore, non si confronta: differenza e rapporto vuoti; dove un ciclo è reale, poi "
    "{real} e, con un rigeneratore, {regenerated}";

// The results in the example are fixed words, not computed when the help is printed: a change in
// the engine's usual values or in its formulas means working them out again. The exit statuses are
// those that main returns.
constinit const char help_end[] =
    "\n"
    "Gli esercizi: i dati di ognuno vengono dal suo seme, sempre gli stessi,\n"
    "qui e nella pagina (?esercizio=S&livello=L&domande=NOMI&tolleranza=T).\n"
    "\n"
    "Esempio: brayton-plot --resoconto --p2 12 20 650 stampa rend_teor =\n"
    "0.508265 (0.447887 a 8 atm) e Ltag = 18.5355 J (18.0465 J a 8 atm);\n"
    "brayton-plot --p2 12 --confronto p2=8 20 650 mette a confronto i due cicli\n"
    "in ogni figura.\n"
    "\n"
    "Stato di uscita: 0 se tutto va bene, 1 se l'uscita non si può scrivere,\n"
    "2 se un argomento non è valido.\n";

// The number of characters of UTF-8 `text`.
std::size_t width_of(const std::string& text)
{
    std::size_t width = 0;
    // Each character of UTF-8 has exactly one byte that is not of the form 10xxxxxx, so counting
    // those bytes counts characters. "è" is C3 A8: C3 & C0 is C0 and counts, A8 & C0 is 80 and
    // does not, which gives 1 where size() gives 2. Counting bytes would break lines with accents
    // too early.
    for (const char ch : text)
        width += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return width;
}

// Where a line of the help may break: between words, or also after a
// comma within one (a list of names without spaces).
enum class Breaks { between_words, after_commas_too };

// A word as the lines may take it: whole, or in pieces that each end at a comma.
std::vector<std::string> pieces_of(const std::string& word, Breaks breaks)
{
    // The pieces put together again give exactly the word, and there is always at least one, even
    // for an empty word: wrapped relies on both.
    std::vector<std::string> pieces;
    std::size_t at = 0;
    // The test of `breaks` comes first, so with between_words no comma is looked for and the word
    // stays whole. Otherwise each piece keeps its comma: "pv,ts,bilancio" gives "pv,", "ts," and
    // "bilancio".
    for (std::size_t comma; breaks == Breaks::after_commas_too && (comma = word.find(',', at)) != std::string::npos;
         at = comma + 1)
        pieces.push_back(word.substr(at, comma + 1 - at));
    // What follows the last comma. A word that ends in a comma has nothing left and gets no empty
    // piece; an empty word has no pieces yet and gets one empty piece.
    if (at < word.size() || pieces.empty())
        pieces.push_back(word.substr(at));
    return pieces;
}

// `words` after `first`, in lines of at most `width` characters, each line
// after the first indented to `indent`.
std::string wrapped(std::string first, const std::string& words, std::size_t indent, std::size_t width,
                    Breaks breaks = Breaks::between_words)
{
    // `line` is the line being filled and `out` the finished ones, each with its newline. `first`
    // is taken as it is and counts towards the width; for the text to align, callers make it as
    // long as `indent`, as the 17 characters of "  --domande NOMI " are.
    std::string out, line = std::move(first);
    // While this holds no break is made, so the first piece stays beside the option's name even if
    // it is too long, instead of leaving the name alone on its line.
    bool fresh = true;  // nothing of `words` on the line yet
    // The bound is <= because a last word that is empty starts at words.size(); an empty `words`
    // thus passes once and gives `first` alone. After the last word `at` is words.size() + 1,
    // which ends the loop.
    for (std::size_t at = 0; at <= words.size();) {
        std::size_t end = words.find(' ', at);
        if (end == std::string::npos)
            end = words.size();
        // Two spaces in a row enclose an empty word, which adds its own blank to the line: this is
        // how the double space after a full stop is kept.
        std::string blank = fresh ? "" : " ";  // before the word, not between its pieces
        for (const std::string& piece : pieces_of(words.substr(at, end - at), breaks)) {
            // Measured in characters, with the blank that would come before the piece: at width
            // 74, a line of 70 takes a blank and 3 characters, but not 4. A piece too long for any
            // line is not cut; it gets a line of its own and runs past the width.
            if (!fresh && width_of(line) + blank.size() + width_of(piece) > width) {
                // The blank of a sentence's end (two spaces) ends no line.
                line.erase(line.find_last_not_of(' ') + 1);
                out += line + "\n";
                line = std::string(indent, ' ') + piece;
            } else {
                line += blank + piece;
            }
            fresh = false;
            // Only the first piece of a word has a blank before it; the others follow directly, so
            // a list that was split but fits on the line reads as it was written.
            blank.clear();
        }
        at = end + 1;
    }
    // The last line is still in `line`, since the loop moves a line to `out` only when another one
    // starts.
    return out + line + "\n";
}

// `text` with each "{name}" replaced by `value`.
std::string with(std::string text, const std::string& name, const std::string& value)
{
    // The braces are part of the mark, so "{real}" does not match inside "{real_usual}", and the
    // two can be replaced in either order.
    const std::string mark = "{" + name + "}";
    // Each search starts again from the beginning, so every occurrence is replaced. `value` must
    // not contain the mark itself, or the loop would find it again without end.
    for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
        text.replace(at, mark.size(), value);
    return text;
}

// Names separated by commas, the last after `last`.
std::string listed(const std::vector<std::string>& names, const char* last = ", ")
{
    std::string list;
    // `last` is used only between the last two names: with " e ", three names give "a, b e c", two
    // give "a e b", and one stands alone. No names give an empty text.
    for (std::size_t n = 0; n < names.size(); ++n)
        list += (n == 0 ? "" : n + 1 == names.size() ? last : ", ") + names[n];
    return list;
}

// The help of --domande: the questions asked where none are named, and
// every question, those of the report, of the real cycle and of the crank step.
std::string questions_help()
{
    std::vector<std::string> report, real, crank;
    // Each question goes into one list only, and `crank` is tested first: one that is marked both
    // crank and real is listed with the crank step. Within a list the order is that of
    // questions().
    for (const Question& q : questions())
        (q.crank ? crank : q.real ? real : report).push_back(q.name);
    // Level 1 stands for the levels whose usual questions are those of the ideal cycle, level 4
    // for the real one, as the words of help_questions say.
    std::string text = with(help_questions, "usual", default_questions_of(1));
    text = with(text, "real_usual", default_questions_of(4));
    text = with(with(text, "report", listed(report)), "real", listed(real));
    // Breaks after commas are allowed because a list of names may be one long word without spaces,
    // which could otherwise run past the 74 characters.
    return wrapped("  --domande NOMI ", with(text, "crank", listed(crank, " e ")), 17, 74, Breaks::after_commas_too);
}

// The help of the table of the second law, with the names of its rows.
std::string performance_table_help()
{
    std::vector<std::string> names;
    // The names come from the table of quantities, so one newly marked as `performance` appears in
    // the help without a change to the words.
    for (const QuantityInfo& q : quantities())
        if (q.performance)
            names.push_back(q.symbol);
    return wrapped("  prestazioni  ", with(help_performance_table, "names", listed(names, " e ")), 15, 72);
}

// The help of the comparison's table, with the names of its rows of a real cycle.
std::string comparison_table_help()
{
    std::vector<std::string> real, regenerated;
    // The inputs of a real cycle come first in the list, before the quantities that the next loop
    // adds to it.
    for (int n = 0; n < input_count; ++n)
        if (input_table[n].real)
            real.push_back(input_table[n].symbol);
    // Quantities shown only with a regenerator go into a list of their own, because the help names
    // them under that condition; the other compared ones of a real cycle join the inputs.
    for (const QuantityInfo& q : quantities())
        if (q.compared && of_real_cycle(q))
            (q.shown == ShownFor::regenerated ? regenerated : real).push_back(q.symbol);
    const std::string text =
        with(with(help_comparison_table, "real", listed(real)), "regenerated", listed(regenerated, " e "));
    return wrapped("  confronto    ", text, 15, 72);
}

// `text` with each "{name}" of an input replaced by its usual value.
std::string with_usual_values(std::string text)
{
    // The values are those of a default Inputs, so the help follows a change of the defaults. An
    // input whose mark does not occur in the text changes nothing.
    for (int n = 0; n < input_count; ++n)
        text = with(text, input_table[n].name, shortest_text(input_value(Inputs{}, n)));
    return text;
}

// The help: its words, the inputs' names and usual values in them, and a
// line for each engine option.
std::string help_text()
{
    std::string comparison = help_comparison;
    // 8 is the length of "{inputs}". The mark must be present in help_comparison: if find returned
    // npos, replace would throw std::out_of_range.
    comparison.replace(comparison.find("{inputs}"), 8, input_names(" e "));
    std::string engine;
    for (int n = 0; n < input_count; ++n) {
        const InputInfo& input = input_table[n];
        // An input without a metavar gets no line among the engine's options.
        if (!input.metavar)
            continue;
        std::string option = std::string("  --") + input.name + " " + input.metavar;
        // Pads the option to column 21, where the descriptions start: 14 characters get 7 blanks.
        // One of 21 or more gets a single blank, so that it never touches its description; the
        // test also keeps the unsigned subtraction from wrapping round.
        option += std::string(option.size() < 21 ? 21 - option.size() : 1, ' ');
        // `unit` may be empty, and then its comma is left out, but it may not be null, since its
        // first character is read. The number in brackets is the usual value.
        engine += wrapped(option,
                          std::string(input.described) + (*input.unit ? ", " : "") + input.unit + " (" +
                              shortest_text(input_value(Inputs{}, n)) + "); " + input.help_bounds,
                          21, 72);
    }
    // --confronto with its argument is longer than the 17 columns left for a name, so it has a
    // line to itself and its description starts from 17 blanks. The descriptions of the last two
    // tables come after help_tables, to continue its list.
    return with_usual_values(help_start) + questions_help() + "  --confronto NOME=VALORE,...\n" +
           wrapped(std::string(17, ' '), comparison, 17, 78) + help_output + engine + help_tables +
           performance_table_help() + comparison_table_help() + help_end;
}

bool write_standard_output(const std::string& text)
{
    // The flush is part of the test: standard output is buffered, so a full disk may show only
    // when the buffer is written out, after fwrite has reported success. An empty text succeeds if
    // the flush does.
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 &&
           !std::ferror(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    // Plain IEEE arithmetic, whatever start-up code the toolchain linked in.
    std::fesetenv(FE_DFL_ENV);
#ifdef LC_MESSAGES
    // The system's messages (why a file cannot be written) in the user's
    // language, where it has them; numbers keep the "C" locale's format.
    std::setlocale(LC_MESSAGES, "");
#endif

    PlotOptions options;
    std::string error;
    // The program's name is skipped only if there is one: with argc 0, argv + 1 would lie past
    // argv + argc and the range would be invalid.
    if (!parse_arguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), options, error)) {
        std::fprintf(stderr, "brayton-plot: %s\n%s\n", error.c_str(), usage);
        return 2;
    }

    std::string text;
    std::string note;  // said on standard error, after the output
    // Help comes before the version if both are asked for, and neither computes a cycle.
    if (options.help)
        text = help_text();
    else if (options.version)
        text = std::string("brayton-plot ") + BRAYTON_VERSION + "\n";
    else {
        if (options.product == Product::exercises) {
            // Where no questions are named, the level chooses them. The same list is both resolved
            // into `asked` and passed on to the key, so the two agree.
            const std::string list =
                options.questions.empty() ? default_questions_of(options.level) : options.questions;
            std::vector<const Question*> asked;
            std::string bad;
            bool repeated = false;
            questions_named(list, asked, bad, repeated);
            // `seed` is that of the first exercise; the help gives the others the seeds that
            // follow. The range it states, up to 2147483647, fits in 32 bits, so the cast changes
            // no such seed.
            text = exercise_key(static_cast<std::uint32_t>(options.seed), options.exercises, options.level, list, asked,
                                options.decimal_comma);
        } else {
            // The cycles over the ranges of T3c and P2, only where they are shown.
            const bool all_figures = options.product == Product::drawing && !options.one_figure;
            // True if the output includes this figure or its table. The product is tested along
            // with each choice, so that `figure` counts only for a drawing and `table` only for a
            // table: for --resoconto and --passaggi both ranges are left out.
            auto shown = [&](Figure figure, Table table) {
                return all_figures || (options.product == Product::drawing && options.figure == figure) ||
                       (options.product == Product::table && options.table == table);
            };
            const Inputs& in = options.inputs;
            PlotData data = plot_data(in.T1c, in.T3c, in.engine, false);
            add_ranges(data, shown(Figure::temperature, Table::temperature),
                       shown(Figure::pressioni, Table::pressioni));
            // The reference starts from the inputs given, not from the usual ones: with --p2 12
            // --confronto p2=8 the two cycles differ in P2 alone, and any other option given holds
            // for both.
            if (options.compare)
                add_reference(data, changed(in, options.changes));
            // The product decides first; the last two cases are left for a drawing, of one figure
            // or of all. The report goes through comparison_report with or without a reference.
            text = options.product == Product::table      ? table_csv(options.table, data, options.decimal_comma)
                   : options.product == Product::report   ? comparison_report(data)
                   : options.product == Product::solution ? worked_solution(data, options.angle)
                   : options.one_figure                   ? figure_svg(data, options.figure, options.angle)
                                                          : figures_svg(data, options.angle);
            const bool temperatures = options.table == Table::temperature;
            // For any table but that of the temperatures this is the pressure range, even where
            // the table has no range at all; the test below therefore checks the table again
            // before it speaks of missing rows.
            const Range range = temperatures ? data.temperature_range : data.pressure_range;
            // A range that could not be made is not an error: the table is still written, the
            // reason goes to standard error, and the exit status stays 0.
            if (options.product == Product::table && (temperatures || options.table == Table::pressioni) &&
                range != Range::made)
                note = std::string("brayton-plot: la tabella ") + (temperatures ? "temperature" : "pressioni") +
                       " non ha righe: " + why_no_range(range, temperatures) + "\n";
        }
    }

    // Help and version go to standard output even if -o names a file, which is then left alone.
    if (options.output.empty() || options.output == "-" || options.help || options.version) {
        if (!write_standard_output(text)) {
            std::fprintf(stderr, "brayton-plot: errore di scrittura sullo standard output\n");
            return 1;
        }
    } else if (!write_output_file(options.output, text, error)) {
        std::fprintf(stderr, "brayton-plot: impossibile scrivere %s: %s\n", in_quotes(options.output).c_str(),
                     error.c_str());
        // Status 1 means the output could not be written, 2 that an argument was refused.
        // Returning here also drops the note, which would speak of a table that was not delivered.
        return 1;
    }
    // Kept off standard output so that it cannot end up among the rows of a CSV. An empty note
    // prints nothing.
    std::fputs(note.c_str(), stderr);
    return 0;
}
