// Where the texts of a figure go: labels placed clear of each other and of
// what they must not cover, lines of text wrapped to a width, and legends.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "figures/svg.h"

// The cells of one axis of a grid that a box covers: the first, and one
// past the last.
struct CellSpan {
    std::size_t begin = 0, end = 0;
};

// A place for a text, its squared distance from its marker and the ink
// under it.
struct Place {
    double squared = 0;
    Point at{};
    long ink = -1;        // not read yet, where negative
    long long floor = 0;  // the least that it and every place after it can score
};

// A line from a marker to its name, where the name stands off.
struct Leader {
    bool drawn = false;
    Point from{}, to{};
};

// Places labels one after the other, each where it overlaps nothing placed
// before it, nor any obstacle, crosses no line and stands on no hatch, and
// stays inside its bounds; among places that all do one of these, the one
// that does least.
class Labels {
public:
    explicit Labels(Box bounds);
    void obstacle(Box box) { taken_.push_back(box); }
    // Points that a label should rather not cover (crank steps), each of
    // that weight.
    void avoid(Point p, int weight) { avoided_.push_back({p, weight}); }
    // A line drawn through the points (on the page), which no label may cross.
    void avoid_line(const std::vector<Point>& points);
    // An area (on the page), hatched or so full of ink that no label may stand on it.
    void avoid_area(const std::vector<Point>& points);
    // A segment (an arrow) that no leader may cross.
    void uncrossed(Point a, Point b) { uncrossed_.push_back({a, b}); }
    // Tries more places around each marker (places_around, `finer`): for a
    // figure crowded with the lines of two cycles.
    void finer() { finer_ = true; }

    // Places `text` as near to `at` as a free place lies, anywhere in the
    // bounds; farther off than a near place, with a leader from `at` (at
    // `radius` from it) to it, as place_beside does.
    Point place_near(const std::string& text, const TextStyle& style, Point at, Leader* leader, double radius);
    // Places `text` at the first of `candidates` (baselines) that overlaps
    // nothing, or else at the least bad; returns where.
    Point place(const std::string& text, const TextStyle& style, const std::vector<Point>& candidates);
    // Places the name of the marker at `at` around it (places_around, from
    // `usual` on), nearer to it than to any of the `markers`: a place nearer
    // another marker is worse than one across a line, better than one on a
    // text.  With `enough`, a place that far from its own marker is beside
    // it when every other marker is at least that far, and markers within a
    // label's size of its own share its neighbourhood.
    // Where no usual place is free, finer places are tried (in a figure
    // placed `finer`, at once).  With `leader`, the name may then also
    // stand farther off, where nothing else crowds it, with a leader line
    // from its marker (at `radius` from it) to it, which crosses no other
    // text: better than a place across a line, worse than a free place near.
    Point place_beside(const std::string& text, const TextStyle& style, Point at, Point usual,
                       const std::vector<Point>& markers, double enough = HUGE_VAL, Leader* leader = nullptr,
                       double radius = 0);
    // Places `text` at the first of `candidates` that overlaps nothing,
    // covers no point to avoid and lies inside the bounds; false, with
    // nothing placed, if none does.
    bool place_if_free(const std::string& text, const TextStyle& style, const std::vector<Point>& candidates,
                       Point& at);
    // Takes the first of `boxes` that lies inside the bounds and holds no
    // label and no ink, for a drawing of its own; false if none does.
    bool take_free(const std::vector<Box>& boxes, Box& taken);

private:
    Point beside(const std::string& text, const TextStyle& style, Point at, const std::vector<Place>& candidates,
                 const std::vector<Point>& markers, double enough, Leader* leader, double radius);
    // The search ends where the best so far scores no more than a place's
    // floor; a place whose ink, read beforehand, is already as bad is not
    // measured.  `also` adds what else makes a place bad, and may stop
    // adding once it has added its second argument.
    Point least_bad(const std::string& text, const TextStyle& style, const std::vector<Place>& candidates,
                    const std::function<long long(const Box&, long long)>& also);
    // How much ink a box holds: the cells of a grid over the bounds that a
    // line or an area marks, counted row by row from each row's running sums.
    long ink_in(const Box& box);
    long ink_in(CellSpan columns, CellSpan rows);
    // The places of a grid of `step` over the bounds whose text's box lies
    // within `reach` of `at`, with their distances and inks, row by row;
    // with `clear_only`, those with no ink under them.
    std::vector<Place> places_within(const TextMeasure& measured, const TextStyle& style, Point at, double reach,
                                     double step, bool clear_only);
    // A row's sums of ink before each column up to `column`, from its first
    // column marked since they were last read.
    void bring_up_to_date(std::size_t row, std::size_t column);
    void mark(int column, int row);
    // A cell of the row at `column` newly marked: its sums hold no further.
    void sums_hold_before(int row, int column);
    Box bounds_;
    std::vector<Box> taken_;
    std::vector<std::pair<Point, int>> avoided_;
    std::vector<Leader> leaders_;  // drawn so far: no label may stand across one
    std::vector<std::pair<Point, Point>> uncrossed_;
    int columns_, rows_;
    std::vector<unsigned char> ink_;  // 1 where a line or an area is
    // Each row's sums of ink_ before each of its columns, and how far they
    // hold: up to the row's first column marked since they were last
    // brought up to date, or as far as they were (0 for a row never read:
    // its other sums are not set).
    std::unique_ptr<int[]> sums_;
    std::vector<int> valid_to_;
    bool finer_ = false;
    long long last_score_ = 0;  // how bad the last place least_bad took is: 0 where it is free
};

// Where a label of one character may go around a marker at `at`, best
// first after `usual` (an offset of its baseline): all round, near and
// then farther; `finer`, at more angles and distances.
std::vector<Point> places_around(Point at, Point usual, const TextStyle& style, bool finer = false);

// The text broken at its blanks into lines of at most `width`.
std::vector<std::string> wrapped(const std::string& text, double width, const TextStyle& style);

// Writes `text` wrapped to `width` from the baseline `start`; returns the
// baseline below its last line.
double paragraph(Svg& svg, Point start, double width, const std::string& text, const TextStyle& style);

// Writes the pieces one after the other, separated by ", ", on lines of at
// most `width` from the baseline `start`, a piece never broken; returns
// the baseline below the last line.
double flow(Svg& svg, Point start, double width, const std::vector<std::string>& pieces, const TextStyle& style);

// A legend: one entry a line (a long text goes on over more), each with
// its sample drawn by `sample` in a 24 × 12 box at the point.
struct LegendEntry {
    std::function<void(Svg&, Point)> sample;
    std::string text;
};

// The legend in a light frame from (left, top), `width` wide; returns its
// bottom.  It stands below a panel, where it covers nothing drawn.
double legend_block(Svg& svg, double left, double top, double width, const std::vector<LegendEntry>& entries);

// The samples of a legend: a filled swatch, a stroke, a dot, a square, an
// outlined area.
std::function<void(Svg&, Point)> swatch(std::string fill, double opacity);
std::function<void(Svg&, Point)> stroke_sample(const Style& style);
// An area's sample: its fill within its outline.
std::function<void(Svg&, Point)> area_sample(const Style& style);
std::function<void(Svg&, Point)> dot_sample(double radius, const Style& style);
std::function<void(Svg&, Point)> square_sample(double half, const Style& style);
