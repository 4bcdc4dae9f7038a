// What every figure of the plot program shares: the page's size and
// margins, the colours and text styles, a panel that draws values and notes
// what it had to leave out, and the few curves of the cycle.
#pragma once

#include <string>
#include <vector>

#include "documents/plot_data.h"
#include "figures/labels.h"
#include "figures/svg.h"

namespace drawing {

// Every figure is as wide as a phone's screen shows it with its small
// texts (tick_size) still readable, and its panels stand at the same place.
inline constexpr double width = 580;
inline constexpr double left = 100;
inline constexpr double panel_width = width - left - 26;
inline constexpr double margin = 16;  // from the page's edge to a text at the left

inline constexpr const char* ink = "#222222";
inline constexpr const char* soft_ink = "#555555";
inline constexpr const char* compression_colour = "#1f63b4";
inline constexpr const char* expansion_colour = "#c8321e";
inline constexpr const char* cut_fill = "#5b9bd5";
inline constexpr const char* tail_fill = "#f0a030";
// The same two colours as they look laid thinly (0.45 and 0.5) on white:
// over another fill they still look as in the legend.
inline constexpr const char* cut_fill_on_white = "#b5d2ec";
inline constexpr const char* tail_fill_on_white = "#f8d098";
inline constexpr const char* heat_fill = "#e8c0b0";
inline constexpr const char* beyond_fill = "#ececec";  // where the heating ends beyond V1
inline constexpr const char* marked_colour = "#2a8a3a";
// The reference of a comparison: a thin dashed outline, its states 1′ to 5′.
inline constexpr const char* reference_colour = "#6a3d9a";
inline constexpr Style reference_line{reference_colour, 1.5, "none", 1, "6 4"};
inline constexpr TextStyle reference_state_style{tick_size, Anchor::start, true, reference_colour};

inline constexpr TextStyle title_style{19, Anchor::start, true};
inline constexpr TextStyle line_style{tick_size};
inline constexpr TextStyle panel_title{18, Anchor::start, true};
inline constexpr TextStyle axis_title{tick_size, Anchor::middle};
inline constexpr TextStyle note{tick_size, Anchor::start, false, "#8a1c1c"};
inline constexpr TextStyle state_style{tick_size, Anchor::start, true};
inline constexpr double line_height = 22;  // between the lines of a text of the small size

// The hatching of a negative work: a pattern, defined once in a figure
// under this id (`pattern`), and the fill that uses it.
std::string negative_pattern(const std::string& id);
std::string negative_fill(const std::string& id);

// What a panel draws, with a record of the values it had to leave out.
class Plot {
public:
    Plot(Svg& svg, const Panel& panel) : svg_(svg), panel_(panel) {}

    // A line through the points (value coordinates); a point that is not
    // finite is left out and breaks the line.
    void curve(const std::vector<Point>& values, const Style& style);
    // A filled area, drawn only if all of its points are finite.
    void area(const std::vector<Point>& values, const Style& style);
    void dot(Point value, double radius, const Style& style);
    // A family of dots or of squares, as one path.
    void dots(const std::vector<Point>& values, double radius, const Style& style);
    void squares(const std::vector<Point>& values, double half, const Style& style);
    // Whether a value had to be left out.
    bool omitted() const { return omitted_; }
    // Where the points drawn so far lie on the page.
    const std::vector<Point>& placed() const { return placed_; }
    // Keeps the labels off every line drawn so far and every hatched area.
    void keep_off(Labels& labels) const;

private:
    Point place(Point v);
    Svg& svg_;
    const Panel& panel_;
    bool omitted_ = false;
    std::vector<Point> placed_;                // on the page
    std::vector<std::vector<Point>> lines_;    // each curve, on the page
    std::vector<std::vector<Point>> hatches_;  // each hatched area, on the page
};

// A value in joules, as the report writes it.
std::string joule(double value);

// Points on the adiabatic p·V^k = constant through (V, p) = (Va, pa), from
// the volume Va to Vb, spaced evenly in the logarithm of the volume.
std::vector<Point> adiabatic(double Va, double pa, double Vb, int count = 160);

// The same along p·V^n = constant, the polytropic of exponent n.
std::vector<Point> polytropic(double Va, double pa, double Vb, double n, int count = 160);

// The path of an expansion or compression from (Va, pa) to (Vb, pb): the
// adiabatic where it loses nothing (`ideal`), else the polytropic through
// both ends.
std::vector<Point> path_between(double Va, double pa, double Vb, double pb, bool ideal, int count = 160);

std::vector<Point> joined(std::vector<Point> a, const std::vector<Point>& b);

// The work that a loop drawn on the p–V or the T–s plane stands for, from
// its points (value coordinates): the integral of y dx around it, positive
// for a loop run clockwise, as a cycle that gives work is drawn.
double enclosed(const std::vector<Point>& loop);

// A shaded area as a legend says it: "Ltag = 18.0465 J" where the drawing
// encloses the report's value within 0.5 %, else both, "area 17.8 J (Ltag
// del resoconto 18.0465 J)".
std::string area_text(double drawn, const std::string& symbol, double report);

bool finite(double x, double y);

// The inputs and the engine, as the pieces of a line: "T1c = 20 °C", …;
// with `friction`, the friction data too.
std::vector<std::string> inputs_said(const PlotData& p, bool friction);

// The inputs in which the reference differs from the cycle, as the pieces
// of a line ("P2 = 8 atm"); each value to more digits where six do not
// tell it from the cycle's.  Empty where there is no reference or it has
// the same inputs.
std::vector<std::string> reference_said(const PlotData& p);

// The line under a figure's inputs that names the reference, or "".
std::string reference_line_text(const PlotData& p);

// The one line of a figure whose drawing the reference would not change.
inline constexpr const char* coincide_note = "In questa figura il riferimento coincide con il ciclo.";

// How a diagram shows the reference: not at all without one; not apart
// from the cycle where its `points` (in value coordinates) are the cycle's;
// not where a scale holding both would shrink the cycle (within_reach, on
// either axis); else drawn.
enum class Shown { none, coincides, too_far, drawn };
Shown plane_shown(const PlotData& p, std::vector<Point> (*points)(const PlotData&));

// Whether the reference's values reach at most 20 times as far from zero as
// the cycle's: farther, a scale that held both would leave the cycle less
// than a twentieth of the figure, and its names no room.
bool within_reach(const std::vector<double>& mine, const std::vector<double>& theirs);

// The line of a figure that leaves the reference out for that reason.
std::string too_far_note(const PlotData& p);

// Whether two lists of values are the same, value by value (NaN as NaN).
bool same_values(const std::vector<double>& a, const std::vector<double>& b);

// Writes a state's name beside its marker at `at` (Labels::place_beside),
// farther off with a leader line where it is crowded.
void state_name(Svg& svg, Labels& labels, const std::string& name, const TextStyle& style, Point at, Point usual,
                const std::vector<Point>& markers, double enough = HUGE_VAL);

// The name of a state of the reference: "1′".
std::string primed(const char* name);

// Which of the reference's states (on the page) stand where the cycle's
// state of the same number does, within a marker's size: their names are
// not written twice, and the legend says it in `shared_said` ("1′ e 2′
// sovrapposti a 1 e 2").
std::vector<bool> on_own_states(const std::vector<Point>& mine, const std::vector<Point>& theirs);
std::string shared_said(const std::vector<bool>& shared);

// The note of a diagram that left out values that are not finite, and the
// states (`missing`, "2, 3") it could not draw.
std::string omitted_said(const std::string& missing);

}  // namespace drawing
