// Figure 7 read back from its SVG against the engine's numbers, on random
// steps and engines: the piston where its travel puts it, the crank pin on
// its circle at its angle, the rod as long as the model's, the arrows in
// the ratio of their forces (in the enlarged view too), the step's numbers
// as the report writes them, the legend's formulas against them, the
// reference's forces in a comparison, and no leader across an arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "documents/plot_data.h"
#include "documents/tables.h"
#include "figures/figures.h"
#include "model.h"
#include "svg_read.h"

namespace {

const SvgElement* find(const std::vector<SvgElement>& elements, const std::string& name, const std::string& cls)
{
    for (const SvgElement& e : elements)
        if (e.name == name && e["class"] == cls)
            return &e;
    return nullptr;
}

// The hyphen for the minus sign, as the tables write a number.
std::string plain(std::string text)
{
    for (std::size_t at; (at = text.find("−")) != std::string::npos;)
        text.replace(at, std::string("−").size(), "-");
    return text;
}

struct Arrow {
    double length;  // from its tail to the tip of its head
};

// The arrow of a force: its line from the tail, and the first point of its head, the tip.
bool arrow_of(const std::vector<SvgElement>& elements, const std::string& force, Arrow& arrow)
{
    const SvgElement* line = find(elements, "line", "forza-" + force);
    const SvgElement* head = find(elements, "polygon", "forza-" + force);
    if (!line || !head)
        return false;
    double tip_x = 0, tip_y = 0;
    std::istringstream points((*head)["points"]);
    char comma;
    points >> tip_x >> comma >> tip_y;
    arrow.length = std::hypot(tip_x - line->number("x1"), tip_y - line->number("y1"));
    return true;
}

TEST(Mechanism, DrawnToScaleWithItsForcesInRatio)
{
    std::mt19937 random(29);
    std::uniform_real_distribution<float> ambient(-30, 45), maximum(300, 2500), bore(30, 120), volume(20, 1000),
        pressure(2, 20), friction(0.02f, 0.3f);
    std::uniform_int_distribution<int> step(1, 36);
    for (int n = 0; n < 60; ++n) {
        const Engine engine{bore(random), volume(random), pressure(random), friction(random), 10};
        const PlotData p = plot_data(ambient(random), maximum(random), engine, false);
        const int angle = n == 0 ? 120 : step(random) * 10;
        const CrankStep& row = p.sweep.steps[static_cast<std::size_t>(angle / 10 - 1)];
        const std::string what = "bore " + std::to_string(static_cast<double>(engine.alesaggio)) + " V1 " +
                                 std::to_string(static_cast<double>(engine.V1)) + " at " + std::to_string(angle) + ": ";
        const std::string svg = figure_svg(p, Figure::meccanismo, angle);
        const std::vector<SvgElement> elements = svg_elements(svg);
        const SvgElement *pms = find(elements, "line", "pms"), *pmi = find(elements, "line", "pmi"),
                         *piston = find(elements, "rect", "pistone"), *crank = find(elements, "line", "manovella"),
                         *rod = find(elements, "line", "biella"), *shaft = find(elements, "circle", "albero");
        ASSERT_TRUE(pms && pmi && piston && crank && rod && shaft) << what;
        // The scale: the crown's two dead centres are a stroke apart.
        const double k = (pmi->number("y1") - pms->number("y1")) / static_cast<double>(p.data.corsa);
        ASSERT_GT(k, 0) << what;
        const double unit = 0.006 / k;  // half the last written digit, in mm
        EXPECT_NEAR((pmi->number("y1") - piston->number("y")) / k, static_cast<double>(row.psucc), 2 * unit) << what;
        // The crank pin on its circle, at its angle from bottom dead centre.
        const double ox = shaft->number("cx"), oy = shaft->number("cy");
        EXPECT_NEAR(crank->number("x1"), ox, 0.006) << what;
        const double px = (crank->number("x2") - ox) / k, py = (oy - crank->number("y2")) / k;
        const double r = p.data.r, alfa = row.alfa;
        EXPECT_NEAR(px, r * std::sin(alfa), 2 * unit) << what;
        EXPECT_NEAR(py, -r * std::cos(alfa), 2 * unit) << what;
        // The rod from the piston's pin to the crank pin, as long as the model's.
        EXPECT_NEAR(rod->number("x2"), crank->number("x2"), 0.006) << what;
        EXPECT_NEAR(std::hypot(rod->number("x2") - rod->number("x1"), rod->number("y2") - rod->number("y1")) / k,
                    static_cast<double>(p.data.b), 4 * unit)
            << what;
        // The arrows in the ratio of their forces, but for those drawn at the shortest length (said).
        const double Ft = row.Ft, tg = row.tgbeta;
        const std::map<std::string, double> forces = {
            {"Ft", Ft}, {"Fn", row.Fn}, {"Fa", row.Fattr}, {"Fb", Ft * std::sqrt(1 + tg * tg)}};
        std::map<std::string, double> lengths;
        for (const auto& [name, force] : forces) {
            Arrow a{};
            ASSERT_TRUE(arrow_of(elements, name, a)) << what << name;
            lengths[name] = a.length;
        }
        // N per page unit, from the bar of the forces' scale and its value.
        std::vector<const SvgElement*> bars;
        for (const SvgElement& e : elements)
            if (e.name == "line" && e["class"] == "scala")
                bars.push_back(&e);
        ASSERT_EQ(bars.size(), 2u) << what;
        double bar_newtons = 0;
        for (const SvgElement& e : elements)
            if (e.name == "text" && e.text.find(" N delle frecce") != std::string::npos)
                bar_newtons = std::stod(e.text);
        const double per_unit = bar_newtons / (bars[1]->number("x2") - bars[1]->number("x1"));
        ASSERT_GT(per_unit, 0) << what;
        for (const auto& [name, length] : lengths) {
            if (length < 14.05) {
                EXPECT_NEAR(length, 14, 0.05) << what << name;
                EXPECT_LE(std::fabs(forces.at(name)) / per_unit, 14.05) << what << name << " drawn longer than it is";
                EXPECT_NE(svg.find(name), std::string::npos);
            } else {
                EXPECT_NEAR(length * per_unit, std::fabs(forces.at(name)), 0.002 * std::fabs(forces.at(name)) + 0.05)
                    << what << name;
            }
        }
        // The step's numbers, with the report's six digits.
        std::vector<std::string> texts;
        for (const SvgElement& e : elements)
            if (e.name == "text")
                texts.push_back(plain(e.text));
        const auto six = [](double value) { return value == 0 ? std::string("0") : printed(value); };
        for (const std::string& expected :
             {"px = " + six(row.psucc) + " mm", "V = " + six(row.V) + " cm³", "P = " + six(row.P) + " atm (relativa)",
              "Ft = " + six(row.Ft) + " N", "Fn = " + six(row.Fn) + " N", "Fa = " + six(row.Fattr) + " N",
              "La = " + six(row.Lattr) + " J, finora", "alfa = " + six(row.alfa) + " rad",
              "tgbeta = " + six(row.tgbeta)})
            EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << what << expected;
        // The absolute pressure, P + 1 atm, to the six digits of the report.
        const auto absolute =
            std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("P + 1 = ", 0) == 0; });
        ASSERT_NE(absolute, texts.end()) << what;
        EXPECT_NE(absolute->find(" atm (assoluta)"), std::string::npos) << what;
        EXPECT_NEAR(std::stod(absolute->substr(8)), static_cast<double>(row.P) + 1,
                    5e-6 * std::fabs(static_cast<double>(row.P) + 1))
            << what << *absolute;
        EXPECT_NE(svg.find("<title>Il meccanismo a un passo di manovella, con le sue forze</title>"),
                  std::string::npos);
    }
}

// Each arrow where its force acts and the way it points, on the page (y
// down): the gas on the crown, the wall's reaction from the wall the rod
// presses the piston against, the friction along that wall, the rod's force
// on the crank pin along the rod.
TEST(Mechanism, TheForcesPointAsTheyAct)
{
    struct Case {
        float T1c, T3c;
        int angle;
        int ft_y;       // +1 down the page, towards bottom dead centre
        bool fn_left;   // from the left wall, pointing right
        int fa_y;       // the friction of the model: its sign is coeff_attr · Fn's
        int rod_sense;  // +1 pushing the crank pin away from the piston's pin
    };
    const Case cases[] = {
        {20, 650, 120, +1, true, +1, +1},   // compression, the pin on the right: the piston pressed left
        {20, 650, 250, +1, false, -1, +1},  // expansion, the pin on the left: pressed right, friction up
        {20, 200, 340, -1, true, +1, -1},   // a negative pressure: the gas pulls, the rod pulls
    };
    for (const Case& c : cases) {
        const PlotData p = plot_data(c.T1c, c.T3c);
        const std::vector<SvgElement> elements = svg_elements(figure_svg(p, Figure::meccanismo, c.angle));
        const std::string what = std::to_string(c.T3c) + " at " + std::to_string(c.angle) + ": ";
        auto direction = [&](const std::string& force) {
            const SvgElement* line = find(elements, "line", "forza-" + force);
            const SvgElement* head = find(elements, "polygon", "forza-" + force);
            EXPECT_TRUE(line && head) << what << force;
            double x = 0, y = 0;
            char comma;
            if (head) {
                std::istringstream points((*head)["points"]);
                points >> x >> comma >> y;
            }
            return line ? std::pair{x - line->number("x1"), y - line->number("y1")} : std::pair{0.0, 0.0};
        };
        const SvgElement *piston = find(elements, "rect", "pistone"), *rod = find(elements, "line", "biella");
        ASSERT_TRUE(piston && rod) << what;
        const auto [ft_x, ft_y] = direction("Ft");
        EXPECT_EQ(ft_x, 0) << what;
        EXPECT_EQ(ft_y > 0 ? 1 : -1, c.ft_y) << what << "Ft";
        const auto [fn_x, fn_y] = direction("Fn");
        EXPECT_EQ(fn_y, 0) << what;
        EXPECT_EQ(fn_x > 0, c.fn_left) << what << "Fn";
        const double wall = c.fn_left ? piston->number("x") : piston->number("x") + piston->number("width");
        EXPECT_NEAR(find(elements, "line", "forza-Fn")->number("x1"), wall, 0.006) << what << "Fn from its wall";
        const auto [fa_x, fa_y] = direction("Fa");
        EXPECT_EQ(fa_x, 0) << what;
        EXPECT_EQ(fa_y > 0 ? 1 : -1, c.fa_y) << what << "Fa";
        const auto [fb_x, fb_y] = direction("Fb");
        const double along =
            fb_x * (rod->number("x2") - rod->number("x1")) + fb_y * (rod->number("y2") - rod->number("y1"));
        EXPECT_EQ(along > 0 ? 1 : -1, c.rod_sense) << what << "Fb";
    }
}

// The stroke and the pressure's rule said as the report's rows follow them,
// and what is odd.
TEST(Mechanism, SaysTheStrokeThePressureAndWhatIsOdd)
{
    const PlotData usual = plot_data(20.0f, 650.0f);
    Engine lossy;
    lossy.eta_c = 0.8f;
    lossy.eta_e = 0.85f;
    const PlotData real = plot_data(27.0f, 1027.0f, lossy);  // its polytropics, with their exponents
    const struct {
        const PlotData& p;
        int angle;
        const char* said;
    } cases[] = {
        {usual, 10, "Compressione (10°–180°): il pistone sale verso il PMS; pressione dell'adiabatica dallo stato 1"},
        {usual, 130, "Compressione (10°–180°): il pistone sale verso il PMS; pressione tenuta a P2, perché V ≤ V2"},
        {usual, 190, "Espansione (190°–360°): il pistone scende verso il PMI; pressione tenuta a P3, perché V ≤ V3"},
        {usual, 300, "Espansione (190°–360°): il pistone scende verso il PMI; pressione dell'adiabatica dallo stato 3"},
        {real, 10, "il pistone sale verso il PMS; pressione della politropica dallo stato 1, con n = 1.50775"},
        {real, 300, "il pistone scende verso il PMI; pressione della politropica dallo stato 3, con n = 1.33338"},
    };
    for (const auto& c : cases) {
        std::string texts;
        for (const SvgElement& e : svg_elements(figure_svg(c.p, Figure::meccanismo, c.angle)))
            if (e.name == "text")
                texts += e.text + " ";
        EXPECT_NE(texts.find(c.said), std::string::npos) << c.angle << ": " << texts;
        if (&c.p == &real) {
            EXPECT_EQ(texts.find("adiabatica"), std::string::npos) << c.angle;
        }
    }
    // A negative pressure on the expansion stroke: the forces point the other way, and it is said.
    const PlotData backwards = plot_data(20.0f, 200.0f);
    ASSERT_LT(static_cast<double>(backwards.sweep.steps[33].P), 0);
    std::string texts;
    for (const SvgElement& e : svg_elements(figure_svg(backwards, Figure::meccanismo, 340)))
        if (e.name == "text")
            texts += e.text + " ";
    EXPECT_NE(texts.find("La pressione relativa è negativa"), std::string::npos);
    EXPECT_NE(texts.find("un attrito vero si opporrebbe sempre al moto."), std::string::npos);
    // Forces that are not finite (T3c = −1e39, stored as −∞; from 190° on): not drawn, and said.
    const PlotData infinite = plot_data(20.0f, -HUGE_VALF);
    ASSERT_FALSE(std::isfinite(static_cast<double>(infinite.sweep.steps[24].Ft)));
    const std::string svg = figure_svg(infinite, Figure::meccanismo, 250);
    EXPECT_EQ(svg.find("forza-"), std::string::npos);
    texts.clear();
    for (const SvgElement& e : svg_elements(svg))
        if (e.name == "text")
            texts += e.text + " ";
    EXPECT_NE(texts.find("Ft, Fn, Fa e Fb non sono finite a questo passo (P = ∞ atm): le loro frecce non sono "
                         "disegnate."),
              std::string::npos)
        << texts;
}

// The legend's formula for Fn on each stroke, against the step's numbers:
// Fn = Ft · tgbeta on compression, −Ft · tgbeta on expansion, as the sweep
// computes it; and the friction's line says what its arrow does.
TEST(Mechanism, TheLegendsFormulasAreTheSteps)
{
    for (const auto& [T3c, angle] :
         {std::pair{650.0f, 60}, {650.0f, 130}, {650.0f, 250}, {650.0f, 300}, {200.0f, 340}, {200.0f, 100}}) {
        const PlotData p = plot_data(20, T3c);
        const CrankStep& row = crank_step_at(p.sweep, angle);
        std::string texts;
        for (const SvgElement& e : svg_elements(figure_svg(p, Figure::meccanismo, angle)))
            if (e.name == "text")
                texts += e.text + " ";
        // A formula is kept on one line by no-break spaces.
        for (std::size_t at; (at = texts.find("\u00a0")) != std::string::npos;)
            texts.replace(at, 2, " ");
        const std::string what = std::to_string(T3c) + " at " + std::to_string(angle);
        const bool minus = texts.find("biella, −Ft · tgbeta") != std::string::npos;
        ASSERT_TRUE(minus || texts.find("biella, Ft · tgbeta") != std::string::npos) << what;
        const double Ft = row.Ft, tg = row.tgbeta, Fn = row.Fn;
        EXPECT_NEAR((minus ? -Ft : Ft) * tg, Fn, 1e-6 * std::fabs(Fn) + 1e-9) << what;
        EXPECT_EQ(minus, !row.compression) << what;
        const bool along = texts.find("nel verso del moto del pistone") != std::string::npos;
        EXPECT_EQ(along, static_cast<double>(row.Ft) < 0) << what;
        EXPECT_EQ(texts.find("Fa, l'attrito sulla parete, coeff_attr · Fn, contro il moto") != std::string::npos,
                  !along)
            << what;
    }
}

// The end points of a line of the drawing, and of an arrow's line to its tip.
struct Stroke {
    double x0, y0, x1, y1;
    std::string what;
};

bool cross(const Stroke& a, const Stroke& b)
{
    auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
        return (qx - px) * (ry - py) - (qy - py) * (rx - px);
    };
    const double d1 = side(b.x0, b.y0, b.x1, b.y1, a.x0, a.y0), d2 = side(b.x0, b.y0, b.x1, b.y1, a.x1, a.y1);
    const double d3 = side(a.x0, a.y0, a.x1, a.y1, b.x0, b.y0), d4 = side(a.x0, a.y0, a.x1, a.y1, b.x1, b.y1);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Every arrow's line to its tip, and every leader; each arrow's length and
// force by its name.
void arrows_and_leaders(const std::vector<SvgElement>& elements, std::vector<Stroke>& arrows,
                        std::vector<Stroke>& leaders)
{
    for (const SvgElement& e : elements) {
        const std::string c = e["class"];
        if (e.name == "line" && c == "richiamo")
            leaders.push_back({e.number("x1"), e.number("y1"), e.number("x2"), e.number("y2"), c});
        if (e.name != "polygon" ||
            (c.rfind("forza-", 0) != 0 && c.rfind("riferimento-", 0) != 0 && c.rfind("ingrandita-", 0) != 0))
            continue;
        const SvgElement* line = find(elements, "line", c);
        double x = 0, y = 0;
        char comma;
        std::istringstream points(e["points"]);
        points >> x >> comma >> y;
        if (line)
            arrows.push_back({line->number("x1"), line->number("y1"), x, y, c});
    }
}

// The texts of a drawing, one after the other.
std::string texts_of(const std::vector<SvgElement>& elements)
{
    std::string all;
    for (const SvgElement& e : elements)
        if (e.name == "text")
            all += e.text + " ";
    return all;
}

// No leader crosses an arrow, at any step, in a comparison too.
TEST(Mechanism, NoLeaderAcrossAnArrow)
{
    std::vector<PlotData> cycles = {plot_data(20, 650), plot_data(20, 200),
                                    plot_data(-10, 1400, {40, 60, 16, 0.1f, 10}),
                                    plot_data(20, 650, {120, 300, 8, 0.1f, 10})};
    cycles.push_back(plot_data(20, 650, {54, 100, 12, 0.1f, 10}));
    add_reference(cycles.back(), Inputs{20, 650, {}});
    int leaders_seen = 0;
    for (const PlotData& p : cycles)
        for (int angle = 10; angle <= 360; angle += 10) {
            std::vector<Stroke> arrows, leaders;
            arrows_and_leaders(svg_elements(figure_svg(p, Figure::meccanismo, angle)), arrows, leaders);
            leaders_seen += static_cast<int>(leaders.size());
            for (const Stroke& l : leaders)
                for (const Stroke& a : arrows)
                    EXPECT_FALSE(cross(l, a)) << "at " << angle << ": a leader across " << a.what;
        }
    EXPECT_GT(leaders_seen, 0);
}

// The side forces again in a view of their own, each arrow to the scale of
// its own bar, the enlargement said; the reference's forces dashed, on the
// main scale, in a comparison.
TEST(Mechanism, TheEnlargedViewAndTheReferencesForces)
{
    PlotData p = plot_data(20, 650, {54, 100, 12, 0.1f, 10});
    add_reference(p, Inputs{20, 650, {}});
    const PlotData& r = *p.reference;
    for (const int angle : {60, 130, 250, 300}) {
        const std::string what = "at " + std::to_string(angle) + ": ";
        const std::vector<SvgElement> elements = svg_elements(figure_svg(p, Figure::meccanismo, angle));
        std::vector<Stroke> arrows, leaders;
        arrows_and_leaders(elements, arrows, leaders);
        auto length = [&](const std::string& name) {
            for (const Stroke& a : arrows)
                if (a.what == name)
                    return std::hypot(a.x1 - a.x0, a.y1 - a.y0);
            ADD_FAILURE() << what << "no arrow " << name;
            return 0.0;
        };
        // Each scale from its bar: the main one, and the enlarged view's.
        double main = 0, enlarged = 0, times = 0;
        for (const SvgElement& e : elements) {
            if (e.name == "text" && e.text.find(" N delle frecce") != std::string::npos)
                main = std::stod(e.text);
            if (e.name == "text" && e.text.rfind("ingrandite ", 0) == 0)
                times = std::stod(e.text.substr(std::string("ingrandite ").size()));
        }
        const SvgElement *bar = nullptr, *small_bar = find(elements, "line", "scala-ingrandita");
        for (const SvgElement& e : elements)
            if (e.name == "line" && e["class"] == "scala")
                bar = &e;  // the second: the forces'
        ASSERT_TRUE(bar && small_bar && times >= 2) << what;
        for (std::size_t n = 0; n + 1 < elements.size(); ++n)
            if (&elements[n] == small_bar)
                enlarged = std::stod(elements[n + 1].text);
        const double per_unit = main / (bar->number("x2") - bar->number("x1"));
        const double small_per_unit = enlarged / (small_bar->number("x2") - small_bar->number("x1"));
        EXPECT_NEAR(per_unit / small_per_unit, times, 1e-6 * times) << what;
        const CrankStep &own = crank_step_at(p.sweep, angle), &theirs = crank_step_at(r.sweep, angle);
        for (const auto& [name, force] : {std::pair{"Fn", static_cast<double>(own.Fn)}, {"Fa", own.Fattr}}) {
            const double l = length(std::string("ingrandita-") + name);
            if (std::fabs(force) / small_per_unit > 4.05) {
                EXPECT_NEAR(l * small_per_unit, std::fabs(force), 0.003 * std::fabs(force) + 0.05) << what << name;
            }
        }
        // The reference's gas force, dashed, on the main scale; at 60° the
        // compression from state 1 is the same for both, and said so.
        if (angle == 60) {
            EXPECT_EQ(find(elements, "line", "riferimento-Ft"), nullptr) << what;
            EXPECT_NE(texts_of(elements).find("il riferimento coincide con il ciclo"), std::string::npos) << what;
            continue;
        }
        const double Ft = theirs.Ft;
        if (std::fabs(Ft) / per_unit > 14.05) {
            EXPECT_NEAR(length("riferimento-Ft") * per_unit, std::fabs(Ft), 0.003 * std::fabs(Ft) + 0.05) << what;
        }
        const SvgElement* dashed = find(elements, "line", "riferimento-Ft");
        ASSERT_TRUE(dashed) << what;
        EXPECT_EQ((*dashed)["stroke-dasharray"], "5 3") << what;
    }
}

}  // namespace
