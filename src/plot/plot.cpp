#include "plot/plot.h"

#include <cerrno>
#include <cfenv>
#include <clocale>
#include <cstdio>
#include <cstring>

#include "documents/plot_data.h"
#include "documents/questions.h"
#include "documents/worked_solution.h"
#include "figures/figures.h"
#include "plot/output_file.h"

#ifndef BRAYTON_VERSION
#define BRAYTON_VERSION "unknown"
#endif

namespace {

constinit const char usage[] =
    "uso: brayton-plot [--figura NOME | --csv TABELLA [--virgola] | --resoconto | --passaggi] [--angolo GRADI] "
    "[OPZIONI DEL MOTORE] [--confronto NOME=VALORE,...] [-o FILE] [T1c [T3c]]\n"
    "     brayton-plot --esercizi N [--seme S] [--livello L] [--domande NOMI] [--virgola] [-o FILE]";

constinit const char help[] =
    "uso: brayton-plot [--figura NOME | --csv TABELLA [--virgola] | --resoconto |\n"
    "                  --passaggi] [--angolo GRADI] [OPZIONI DEL MOTORE]\n"
    "                  [--confronto NOME=VALORE,...] [-o FILE] [--] [T1c [T3c]]\n"
    "     brayton-plot --esercizi N [--seme S] [--livello L] [--domande NOMI]\n"
    "                  [--virgola] [-o FILE]\n"
    "\n"
    "Disegna in un documento SVG (si apre in qualunque browser) il ciclo Brayton\n"
    "ideale del motore: il diagramma p-V, un giro di manovella con gli attriti,\n"
    "il lavoro e il rendimento al variare della temperatura massima e della\n"
    "pressione di fine compressione, il diagramma T-s, il bilancio\n"
    "dell'energia e il meccanismo con le sue forze; oppure una sola figura,\n"
    "o i numeri come tabella CSV, o il resoconto che brayton stampa.  T1c e\n"
    "T3c sono la temperatura ambiente e quella massima in gradi centigradi,\n"
    "lette come le legge brayton (20 e 650 se mancano); un numero con il\n"
    "segno davanti è una temperatura, non un'opzione, e dopo -- ogni\n"
    "argomento è una temperatura.\n"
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
    "                 cilindrata (1)\n"
    "  --domande NOMI le grandezze chieste, separate da virgole (T2c,V3,L12,\n"
    "                 Q23,T4c,Ltag,rendimento,rend_teor): corsa, Maria, Cp,\n"
    "                 Cv, R, T2c, V2, V3, L12, T4c, T5c, L23, L34, L35, L51,\n"
    "                 Q23, Ltag, rendimento, Lteor, rend_teor, Lseg, Lp, e P,\n"
    "                 Ft e Fa del passo di manovella dell'esercizio\n"
    "  --confronto NOME=VALORE,...\n"
    "                 confronta il ciclo con un riferimento: lo stesso ciclo con\n"
    "                 questi valori cambiati, NOME tra T1c, T3c, p2, alesaggio,\n"
    "                 cilindrata, attrito e fseg, ogni valore letto come la sua\n"
    "                 opzione (anche NOME:VALORE, come nell'indirizzo della\n"
    "                 pagina).  Le figure disegnano anche il riferimento,\n"
    "                 tratteggiato, con gli stati 1′-5′; --resoconto scrive i due\n"
    "                 resoconti; --csv confronto li mette a fianco.  Vale con le\n"
    "                 figure, --resoconto e --csv confronto\n"
    "  -o FILE, --output=FILE\n"
    "                 scrive in FILE (completo o per niente) invece che\n"
    "                 sullo standard output; - è lo standard output\n"
    "  -h, --help     mostra questo aiuto\n"
    "  --version      mostra la versione\n"
    "\n"
    "Opzioni del motore (numeri letti come le temperature, anche nella forma\n"
    "--p2=12; senza, il motore di brayton):\n"
    "  --alesaggio MM     alesaggio, mm (54); maggiore di 0\n"
    "  --cilindrata CM3   cilindrata V1, cm³ (100); maggiore di 0\n"
    "  --p2 ATM           pressione di fine compressione, atm (8); maggiore\n"
    "                     di 1, la pressione di aspirazione\n"
    "  --attrito COEFF    coefficiente d'attrito pistone-parete (0.1); non\n"
    "                     negativo\n"
    "  --fseg N           forza d'attrito dei segmenti, N (10); non negativa\n"
    "\n"
    "Le tabelle: una riga di intestazione, poi un valore per campo, con le\n"
    "cifre che bastano a rileggere il valore esatto in singola precisione\n"
    "(1.1, non 1.10000002); un campo vuoto è un valore non finito (infinito\n"
    "o indefinito).  Senza --virgola i campi sono separati da ',' e il\n"
    "separatore decimale è il punto: in un foglio di calcolo in italiano si\n"
    "importano indicando la lingua inglese per la colonna.\n"
    "  stati        i cinque stati del ciclo: stato (1-5), P_atm pressione\n"
    "               assoluta (atm), V_cm3 volume (cm³), T_K e T_C temperatura\n"
    "               (K e °C)\n"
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
    "               20 °C da T3c\n"
    "  entropia     i punti del diagramma T-s: tratto (1-2, 2-3, 3-4, 4-1,\n"
    "               3-5, 5-1), S_J_K entropia della carica da S1 = 0 (J/K),\n"
    "               T_K temperatura (K)\n"
    "  bilancio     il bilancio dell'energia di un giro: voce (Q23, L23, L34,\n"
    "               L12, Ltag, Q23-Ltag, Lattr, Lseg, Lp, Ltag-Lp per il ciclo\n"
    "               tagliato; Q23, L23, L35, L12, L51, Lteor, Q23-Lteor per il\n"
    "               teorico), ciclo (tagliato o teorico), J valore (J) come nel\n"
    "               resoconto, frazione_Q23 quota del calore fornito; L12,\n"
    "               L51 e gli attriti entrano nei lavori netti con il meno\n"
    "  confronto    con --confronto, il ciclo e il riferimento a fianco: una\n"
    "               riga per grandezza del resoconto, da corsa a Lp, poi P, V\n"
    "               e T dei cinque stati: grandezza, unita, ciclo,\n"
    "               riferimento, differenza (ciclo - riferimento) e rapporto\n"
    "               (ciclo / riferimento)\n"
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
bool write_standard_output(const std::string& text)
{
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
    if (!parse_arguments(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), options, error)) {
        std::fprintf(stderr, "brayton-plot: %s\n%s\n", error.c_str(), usage);
        return 2;
    }

    std::string text;
    std::string note;  // said on standard error, after the output
    if (options.help)
        text = help;
    else if (options.version)
        text = std::string("brayton-plot ") + BRAYTON_VERSION + "\n";
    else {
        if (options.product == Product::exercises) {
            const std::string list = options.questions.empty() ? default_questions : options.questions;
            std::vector<const Question*> asked;
            std::string bad;
            bool repeated = false;
            questions_named(list, asked, bad, repeated);
            text = exercise_key(static_cast<std::uint32_t>(options.seed), options.exercises, options.level, list, asked,
                                options.decimal_comma);
        } else {
            // The cycles over the ranges of T3c and P2, only where they are shown.
            const bool figure_of_ranges =
                options.one_figure && (options.figure == Figure::temperature || options.figure == Figure::pressioni);
            const bool table_of_ranges = options.product == Product::table &&
                                         (options.table == Table::temperature || options.table == Table::pressioni);
            const bool ranges =
                (options.product == Product::drawing && !options.one_figure) || figure_of_ranges || table_of_ranges;
            PlotData data = plot_data(options.T1c, options.T3c, options.engine, ranges);
            if (options.compare)
                add_reference(data, changed({options.T1c, options.T3c, options.engine}, options.changes));
            text = options.product == Product::table      ? table_csv(options.table, data, options.decimal_comma)
                   : options.product == Product::report   ? comparison_report(data)
                   : options.product == Product::solution ? worked_solution(data, options.angle)
                   : options.one_figure                   ? figure_svg(data, options.figure, options.angle)
                                                          : figures_svg(data, options.angle);
            const bool temperatures = options.table == Table::temperature;
            const Range range = temperatures ? data.temperature_range : data.pressure_range;
            if (options.product == Product::table && (temperatures || options.table == Table::pressioni) &&
                range != Range::made)
                note = std::string("brayton-plot: la tabella ") + (temperatures ? "temperature" : "pressioni") +
                       " non ha righe: " + why_no_range(range, temperatures) + "\n";
        }
    }

    if (options.output.empty() || options.output == "-" || options.help || options.version) {
        if (!write_standard_output(text)) {
            std::fprintf(stderr, "brayton-plot: errore di scrittura sullo standard output\n");
            return 1;
        }
    } else if (!write_output_file(options.output, text, error)) {
        std::fprintf(stderr, "brayton-plot: impossibile scrivere %s: %s\n", in_quotes(options.output).c_str(),
                     error.c_str());
        return 1;
    }
    std::fputs(note.c_str(), stderr);
    return 0;
}
