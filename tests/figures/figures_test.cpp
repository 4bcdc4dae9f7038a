// The figures, whatever their inputs: nothing that is not finite reaches a
// drawing, and each says what it could not draw.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "documents/plot_data.h"
#include "figures/figures.h"

namespace {

// The first "nan" or "inf" that stands as a word of its own (in any case),
// with what surrounds it; "" if there is none.
std::string special_value_in(const std::string& text)
{
    auto letter = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
    for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
        std::string word = text.substr(at, 3);
        for (char& ch : word)
            ch = static_cast<char>(ch | 0x20);
        if ((word == "nan" || word == "inf") && (at == 0 || !letter(text[at - 1])) &&
            (at + 3 == text.size() || !letter(text[at + 3])))
            return text.substr(at < 20 ? 0 : at - 20, 43);
    }
    return "";
}

// No drawing carries a value that is not finite, whatever the inputs.
TEST(Figures, NothingThatIsNotFiniteReachesTheDrawing)
{
    const float inf = std::numeric_limits<float>::infinity();
    ASSERT_NE(special_value_in("<text x=\"-nan\">"), "");  // the search itself
    ASSERT_NE(special_value_in("y=\"INF\""), "");
    ASSERT_EQ(special_value_in("punto morto inferiore, nano"), "");
    // clang-format off
    for (auto [T1c, T3c] : {std::pair{20.0f, 650.0f}, {-273.0f, 650.0f}, {20.0f, -273.0f}, {20.0f, -300.0f},
                            // clang-format on
                            {20.0f, 200.0f},
                            {inf, 650.0f},
                            {20.0f, -inf},
                            {3000.0f, 650.0f},
                            {0.0f, 0.0f}}) {
        const PlotData p = plot_data(T1c, T3c);
        const std::string svg = figures_svg(p);
        EXPECT_EQ(special_value_in(svg), "") << T1c << " " << T3c;
        EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
        EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
    }
}

TEST(Figures, ShowWhatCouldNotBeDrawn)
{
    struct Case {
        float T1c, T3c;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {20, 650, {}},
        {-273, 650, {"stati non disegnati: 3, 4, 5", "nessun valore finito"}},
        {20, -300, {"non finiti omessi"}},
        {std::numeric_limits<float>::infinity(), 650, {"T2c non è finita"}},
        {3000, 650, {"T2c + 20 °C non è sotto"}},
    };
    for (const Case& c : cases) {
        const std::string svg = figures_svg(plot_data(c.T1c, c.T3c));
        for (const std::string& n : c.notes)
            EXPECT_NE(svg.find(n), std::string::npos) << c.T1c << " " << c.T3c << ": " << n;
        if (c.notes.empty()) {
            EXPECT_EQ(svg.find("omessi"), std::string::npos);
            EXPECT_EQ(svg.find("nessun"), std::string::npos);
        }
    }
}

}  // namespace
