// Two cycles compared in the figures: what each figure draws of the
// reference, or says of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "documents/comparison.h"
#include "documents/plot_data.h"
#include "figures/figures.h"

namespace {

std::size_t count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// The texts of a document, one after the other, a line of a legend or a
// note joined to the next by a blank, the characters XML reserves as they are.
std::string texts_of(const std::string& svg)
{
    std::string all;
    for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
        const std::size_t from = svg.find('>', at) + 1, to = svg.find("</text>", from);
        all += svg.substr(from, to - from) + " ";
    }
    for (const auto& [entity, ch] :
         {std::pair{"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        for (std::size_t at; (at = all.find(entity)) != std::string::npos;)
            all.replace(at, std::strlen(entity), ch);
    return all;
}

PlotData compared_with_ranges(const Inputs& main, const std::string& changes)
{
    std::vector<Change> read;
    std::string error;
    EXPECT_TRUE(read_changes(changes, read, error)) << error;
    PlotData p = plot_data(main.T1c, main.T3c, main.engine);
    add_reference(p, changed(main, read));
    return p;
}

// What each figure draws of the reference, or the one line it says instead.
TEST(Comparison, EachFigureDrawsTheReferenceOrSaysWhyNot)
{
    const std::string coincide = "In questa figura il riferimento coincide con il ciclo.";
    // No change: every figure says the two coincide, and draws nothing of the reference.
    {
        const PlotData p = compared_with_ranges({}, "");
        for (const FigureInfo& f : figure_list) {
            const std::string svg = figure_svg(p, f.figure), said = texts_of(svg);
            EXPECT_EQ(count(said, coincide), 1u) << f.name;
            EXPECT_EQ(count(svg, "class=\"riferimento"), 0u) << f.name;
            EXPECT_NE(said.find("Riferimento: gli stessi dati del ciclo."), std::string::npos) << f.name;
        }
        EXPECT_EQ(count(texts_of(figures_svg(p)), coincide), 7u);
    }
    // Only the friction: the cycle's figures coincide, the crank turn and the balance do not.
    {
        const PlotData p = compared_with_ranges({}, "attrito=0.2");
        for (const FigureInfo& f : figure_list) {
            const bool friction = f.figure == Figure::manovella || f.figure == Figure::bilancio;
            const std::string svg = figure_svg(p, f.figure), said = texts_of(svg);
            EXPECT_EQ(count(said, coincide), friction || f.figure == Figure::meccanismo ? 0u : 1u) << f.name;
            EXPECT_NE(said.find("Riferimento, tratteggiato: coeff_attr = 0.2; il resto come sopra."), std::string::npos)
                << f.name;
        }
        const std::string crank = figure_svg(p, Figure::manovella);
        EXPECT_EQ(count(crank, "<polyline class=\"riferimento\""), 5u);  // a dashed curve on each panel
        EXPECT_NE(texts_of(crank).find("Tratteggiate le curve del riferimento: parete La = "), std::string::npos);
    }
    // The pressure: both outlines, the reference's states named, its works in the legend.
    {
        Inputs main;
        main.engine.P2 = 12;
        const PlotData p = compared_with_ranges(main, "p2=8");
        const std::string pv = figure_svg(p, Figure::pv), ts = figure_svg(p, Figure::ts);
        for (const std::string* svg : {&pv, &ts}) {
            EXPECT_EQ(count(*svg, "<polyline class=\"riferimento\""), 6u);
            EXPECT_NE(texts_of(*svg).find("Ltag = 18.0465 J, Lteor = 22.0979 J"), std::string::npos);  // at 8 atm
            // 1′ lies on 1 and is said so; the others are named.
            EXPECT_NE(texts_of(*svg).find("1′ sovrapposto a 1"), std::string::npos);
            for (const char* name : {">2′<", ">3′<", ">4′<", ">5′<"})
                EXPECT_EQ(count(*svg, name), 1u) << name;
        }
        // On the curves of figure 4 (only P2 differs): one ring on each curve of each panel.
        const std::string f4 = figure_svg(p, Figure::pressioni);
        EXPECT_EQ(count(f4, "<circle class=\"riferimento\""), 4u);
        EXPECT_NE(texts_of(f4).find("riferimento (P2 = 8 atm), come nel suo resoconto"), std::string::npos);
        // Off the curves of figure 3, which keep P2 at 12 atm.
        const std::string f3 = figure_svg(p, Figure::temperature);
        EXPECT_EQ(count(f3, "<circle class=\"riferimento\""), 0u);
        EXPECT_NE(texts_of(f3).find("Il riferimento (P2 = 8 atm) non è segnato: queste curve variano solo T3c"),
                  std::string::npos);
        // The balance: each item of both cycles, and the difference of the report's values: the rings' work
        // does not change with the pressure, to the last digit.
        const std::string balance = texts_of(figure_svg(p, Figure::bilancio));
        EXPECT_EQ(count(balance, "· differenza "), 16u);
        EXPECT_NE(balance.find("riferimento −0.873279 J · differenza 0 J"), std::string::npos);
        EXPECT_NE(balance.find("riferimento 18.0465 J · differenza +0.488928 J"), std::string::npos);
        EXPECT_NE(balance.find("riferimento: rendimento = Ltag/Q23 = 0.365773"), std::string::npos);
    }
    // A reference on the curves of figure 3 but far off its scale; beyond
    // any scale that would still show the cycle on the p–V and T–s planes.
    {
        const PlotData p = compared_with_ranges({}, "T3c=1e6");
        EXPECT_NE(texts_of(figure_svg(p, Figure::temperature)).find("sta su queste curve, ma fuori scala"),
                  std::string::npos);
        for (const Figure f : {Figure::pv, Figure::ts}) {
            const std::string svg = figure_svg(p, f);
            EXPECT_NE(texts_of(svg).find("non è disegnato: in una scala che tenesse anche lui"), std::string::npos);
            EXPECT_EQ(count(svg, "class=\"riferimento\""), 0u);
        }
    }
    // A value that six digits do not tell from the cycle's is said to more.
    {
        const PlotData p = compared_with_ranges({}, "p2=8.000001");
        EXPECT_NE(texts_of(figure_svg(p, Figure::pv)).find("Riferimento, tratteggiato: P2 = 8.000001 atm"),
                  std::string::npos);
    }
    // The crank step's mark stands on its step as the figure draws it with its reference.
    {
        const PlotData p = compared_with_ranges({}, "p2=20,alesaggio=80");
        const std::string mark = figure_step(p, Figure::pv, 120), svg = figure_svg(p, Figure::pv);
        const std::size_t cx = mark.find("cx=\""), cy = mark.find("cy=\"");
        ASSERT_NE(cx, std::string::npos);
        const double x = std::stod(mark.substr(cx + 4)), y = std::stod(mark.substr(cy + 4));
        char dot[64];
        std::snprintf(dot, sizeof dot, "M%.2f,%.2fa3.20", x - 3.2, y);
        EXPECT_NE(svg.find(dot), std::string::npos) << mark;
    }
}

}  // namespace
