// The figures say what they draw: each shaded area's value in its legend is
// the one the drawing encloses, within 0.5 % (found here from the T–s
// points, and from the adiabatics' own integral for p–V); odd cycles are
// named in every figure; the balance of a backward cycle gives no
// efficiency; figure 4 marks where the heating ends beyond V1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "documents/plot_data.h"
#include "figures/figures.h"
#include "svg_read.h"

namespace areas {

// The legend's texts, one after the other, as a reader reads them.
std::string legend_of(const std::string& svg)
{
    std::string text;
    for (const SvgElement& e : svg_elements(svg))
        if (e.name == "text" && e["class"] == "legenda")
            text += e.text + " ";
    return text;
}

// Every text of the document, one after the other, as a reader reads them.
std::string words_of(const std::string& svg)
{
    std::string text;
    for (const SvgElement& e : svg_elements(svg))
        if (e.name == "text")
            text += e.text + " ";
    return text;
}

// The value a legend gives after `words`: "area X J" where it says the
// drawing's own, else the report's "SYMBOL = X J".
double said_after(const std::string& legend, const std::string& words)
{
    const std::size_t at = legend.find(words);
    if (at == std::string::npos)
        return NAN;
    std::string rest = legend.substr(at + words.size());
    for (std::size_t minus; (minus = rest.find("−")) != std::string::npos;)
        rest.replace(minus, std::strlen("−"), "-");
    std::smatch m;
    if (std::regex_search(rest, m, std::regex("^(?:area |[A-Za-z0-9 -]+ = )(-?[0-9.e+-]+) J")))
        return std::stod(m[1]);
    return NAN;
}

// ∫ T dS around the points, clockwise positive.
double loop(const std::vector<std::pair<double, double>>& points)
{
    double twice = 0;
    for (std::size_t n = 0; n < points.size(); ++n) {
        const auto& [x0, y0] = points[n];
        const auto& [x1, y1] = points[(n + 1) % points.size()];
        twice += (x1 - x0) * (y0 + y1);
    }
    return twice / 2;
}

std::vector<std::pair<double, double>> path(const PlotData& p, const char* name)
{
    std::vector<std::pair<double, double>> out;
    for (const EntropyPoint& e : p.entropy)
        if (std::strcmp(e.tratto, name) == 0)
            out.push_back({e.S, e.T});
    return out;
}

template <typename... Parts>
std::vector<std::pair<double, double>> joined(Parts... parts)
{
    std::vector<std::pair<double, double>> out;
    (out.insert(out.end(), parts.begin(), parts.end()), ...);
    return out;
}

struct Case {
    float T1c, T3c;
    Engine engine;
};

std::vector<Case> cases()
{
    std::vector<Case> all = {{20, 650, {}}, {20, 200, {}}, {-8.2f, 1917, {}}, {20, 650, {54, 100, 2, 0.1f, 10}}};
    std::mt19937 random(1867);
    std::uniform_real_distribution<float> ambient(-30, 45), maximum(350, 2500), pressure(2, 20);
    for (int n = 0; n < 40; ++n)
        all.push_back({ambient(random), maximum(random), {54, 100, pressure(random), 0.1f, 10}});
    return all;
}

bool near(double said, double drawn)
{
    return std::fabs(said - drawn) <= 0.005 * std::fabs(drawn) + 1e-12;
}

TEST(FigureAreas, TheTsLegendGivesWhatIsDrawn)
{
    for (const Case& c : cases()) {
        const PlotData p = plot_data(c.T1c, c.T3c, c.engine, false);
        const std::string at = std::to_string(c.T1c) + " " + std::to_string(c.T3c) + " " +
                               std::to_string(static_cast<double>(c.engine.P2));
        const std::string legend = legend_of(figure_svg(p, Figure::ts));
        const auto p12 = path(p, "1-2"), p23 = path(p, "2-3"), p34 = path(p, "3-4"), p41 = path(p, "4-1"),
                   p51 = path(p, "5-1");
        // The cut loop, its lobes' sum where it crosses itself.
        const double cut = loop(joined(p12, p23, p34, p41));
        EXPECT_TRUE(near(said_after(legend, "ciclo tagliato 1-2-3-4-1" +
                                                std::string(p.data.T3 < p.cycle.T2   ? ", percorso al contrario: "
                                                            : p.cycle.V3 > p.data.V1 ? ", che si incrocia (V3 > V1): "
                                                                                     : ": ")),
                         cut))
            << at << ": " << legend;
        // The strip between 4-1 and 5-1, where the loop does not cross itself.
        if (p.cycle.V3 <= p.data.V1) {
            std::vector<std::pair<double, double>> back(p41.rbegin(), p41.rend());
            const double strip = loop(joined(std::vector{p34.back()}, p51, back));
            if (p.cycle.T4 < p.cycle.T5) {
                EXPECT_TRUE(near(said_after(legend, "in più nel ciclo tagliato 1-2-3-4-1, tra 4-1 e 5-1: "), -strip))
                    << at << ": " << legend;
            } else {
                EXPECT_TRUE(near(said_after(legend, "in più nel ciclo teorico 1-2-3-5-1: "), strip))
                    << at << ": " << legend;
            }
        }
        // The heat, all the area under 2-3 down to 0 K.
        EXPECT_TRUE(
            near(said_after(legend, "fino a 0 K: "), loop(joined(std::vector{std::pair{p23.front().first, 0.0}}, p23,
                                                                 std::vector{std::pair{p23.back().first, 0.0}}))))
            << at << ": " << legend;
    }
}

TEST(FigureAreas, ThePvLegendGivesWhatIsDrawn)
{
    const double k = 1.4, J = 0.101325;  // J per atm·cm³
    for (const Case& c : cases()) {
        const PlotData p = plot_data(c.T1c, c.T3c, c.engine, false);
        const std::string at = std::to_string(c.T1c) + " " + std::to_string(c.T3c) + " " +
                               std::to_string(static_cast<double>(c.engine.P2));
        const std::string legend = legend_of(figure_svg(p, Figure::pv));
        const double V1 = p.data.V1, V2 = p.cycle.V2, V3 = p.cycle.V3, V5 = p.states[4].V;
        const double P1 = p.data.P1, P2 = p.data.P2, P4 = p.states[3].P;
        // Along p·V^k constant the work is (pa Va − pb Vb)/(k − 1): the cut loop and the tail.
        const double cut = J * (P2 * (V3 - V2) + (P2 * V3 - P4 * V1) / (k - 1) - (P2 * V2 - P1 * V1) / (k - 1));
        const double tail = J * ((P4 * V1 - P1 * V5) / (k - 1) - P1 * (V5 - V1));
        const std::string cut_words =
            std::string("ciclo tagliato 1-2-3-4-1") + (p.data.T3 < p.cycle.T2 ? ", percorso al contrario: "
                                                       : V3 > V1              ? ", che si incrocia (V3 > V1): "
                                                                              : ": ");
        EXPECT_TRUE(near(said_after(legend, cut_words), cut)) << at << ": " << legend;
        // The theoretical cycle's area, and what it has more than the cut one.
        const double theoretical =
            J * (P2 * (V3 - V2) + (P2 * V3 - P1 * V5) / (k - 1) - (P2 * V2 - P1 * V1) / (k - 1) - P1 * (V5 - V1));
        if (V3 > V1) {
            EXPECT_TRUE(
                near(said_after(legend, "il ciclo teorico ha in più questa parte e il lobo 3-4: "), theoretical - cut))
                << at << ": " << legend;
            EXPECT_TRUE(near(said_after(legend, "(ciclo teorico, le due parti colorate: "), theoretical))
                << at << ": " << legend;
        } else if (p.cycle.T4 < p.cycle.T5) {
            // Run backwards: the strip between 4-1 and 5-1 is the cut cycle's, as in T–s.
            EXPECT_TRUE(near(said_after(legend, "in più nel ciclo tagliato 1-2-3-4-1, tra 4-1 e 5-1: "), -tail))
                << at << ": " << legend;
        } else {
            EXPECT_TRUE(near(said_after(legend, "in più nel ciclo teorico 1-2-3-5-1: "), tail)) << at << ": " << legend;
        }
    }
}

// Where the area drawn is not the report's work, the legend gives both, and
// a line says why; where it is, the report's alone.
TEST(FigureAreas, BothValuesAndWhyWhereTheyDiffer)
{
    const PlotData p = plot_data(20, 650, Engine{}, false);
    const std::string ts = figure_svg(p, Figure::ts), pv = figure_svg(p, Figure::pv);
    EXPECT_NE(legend_of(ts).find("ciclo tagliato 1-2-3-4-1: area 18.5 J (Ltag del resoconto 18.0465 J)"),
              std::string::npos)
        << legend_of(ts);
    EXPECT_NE(legend_of(ts).find("area 3.56 J (Lteor − Ltag del resoconto 4.05135 J)"), std::string::npos);
    EXPECT_NE(legend_of(pv).find("area 17.8 J (Ltag del resoconto 18.0465 J)"), std::string::npos) << legend_of(pv);
    EXPECT_NE(legend_of(ts).find("Q23 = 49.3381 J"), std::string::npos);
    EXPECT_NE(words_of(ts).find("invece del Cv della carica, 0.0912686 J/K"), std::string::npos) << words_of(ts);
    EXPECT_NE(words_of(pv).find("le adiabatiche sono disegnate come p·V^1.4 costante"), std::string::npos);
}

// Odd cycles named in every figure: a cut loop that crosses itself hatched
// where it runs backwards, in T–s as in p–V; the strip of a backward cycle
// given to the cycle it belongs to; a balance without efficiencies; the
// range of figure 4 where the heating ends beyond V1.
TEST(FigureAreas, OddCyclesAreNamed)
{
    Engine low;
    low.P2 = 2;
    const PlotData crossed = plot_data(20, 650, low), backwards = plot_data(20, 200), usual = plot_data(20, 650);
    for (const Figure f : {Figure::pv, Figure::ts}) {
        const std::string svg = figure_svg(crossed, f), words = words_of(svg);
        EXPECT_NE(words.find("che si incrocia (V3 > V1)"), std::string::npos) << static_cast<int>(f);
        EXPECT_NE(words.find("percorsa al contrario, lavoro negativo"), std::string::npos) << words;
        EXPECT_NE(svg.find("fill=\"url(#"), std::string::npos) << static_cast<int>(f);
        EXPECT_EQ(figure_svg(usual, f).find("fill=\"url(#"), std::string::npos) << static_cast<int>(f);
    }
    EXPECT_NE(words_of(figure_svg(backwards, Figure::ts)).find("in più nel ciclo tagliato 1-2-3-4-1, tra 4-1 e 5-1"),
              std::string::npos);
    const std::string balance = words_of(figure_svg(backwards, Figure::bilancio));
    EXPECT_EQ(balance.find("0.673616"), std::string::npos) << "an efficiency that rises with friction";
    EXPECT_EQ(balance.find("0.451541"), std::string::npos);
    EXPECT_NE(balance.find("I rendimenti non sono segnati"), std::string::npos) << balance;
    EXPECT_NE(words_of(figure_svg(usual, Figure::bilancio)).find("(Ltag − Lp)/Q23 = 0.32548"), std::string::npos);
    // Figure 4: P2 below T3/T1 shaded and said, and the largest works' words in the description too.
    const std::string pressures = figure_svg(usual, Figure::pressioni);
    EXPECT_NE(legend_of(pressures).find("P2 < T3/T1 = 3.15 atm: V3 > V1"), std::string::npos) << legend_of(pressures);
    EXPECT_NE(pressures.find("fill=\"#ececec\""), std::string::npos);
    const std::string far = figure_svg(plot_data(-8.2f, 1917), Figure::pressioni);
    EXPECT_NE(far.find(">40.33 →</text>"), std::string::npos) << "a maximum beyond the axis, at its edge";
    for (const PlotData* p : {&usual, &backwards}) {
        const std::string svg = figure_svg(*p, Figure::pressioni);
        const std::string desc = svg.substr(svg.find("<desc>"), svg.find("</desc>") - svg.find("<desc>"));
        for (const char* words : {"Lteor massimo", "Ltag massimo"}) {
            const std::size_t in_desc = desc.find(words);
            ASSERT_NE(in_desc, std::string::npos) << words;
            const std::string said = desc.substr(in_desc, desc.find_first_of(";.", in_desc + 20) - in_desc);
            EXPECT_NE(legend_of(svg).find(said.substr(0, 20)), std::string::npos) << said;
        }
    }
}

}  // namespace areas
