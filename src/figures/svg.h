// A small SVG writer: the document, lines, polylines, filled areas, paths
// of many pieces, markers and text, plus the scales and round ticks of the
// axes.  Every coordinate it writes is finite and bounded: a point that is
// not finite is left out, and what lies far beyond the page is cut off.  A family of marks (the gridlines of a panel,
// the dots of a series) is one path, so that a browser has few elements to lay out.
#pragma once

#include <string>
#include <vector>

struct Point {
    double x, y;
};

// How a shape is drawn: colours as SVG writes them ("none" for nothing).
struct Style {
    const char* stroke = "black";
    double width = 1;
    const char* fill = "none";
    double opacity = 1;          // of the fill
    const char* dash = nullptr;  // e.g. "6 4"
};

// The outline of many pieces, drawn as one element: segments, dots and
// squares.  A piece with a point that is not finite is left out.
class Path {
public:
    void segment(Point a, Point b);
    void dot(Point centre, double radius);
    void square(Point centre, double half);
    bool empty() const { return d_.empty(); }
    const std::string& data() const { return d_; }

private:
    std::string d_;
};

enum class Anchor { start, middle, end };

struct TextStyle {
    double size = 13;
    Anchor anchor = Anchor::start;
    bool bold = false;
    const char* colour = "black";
    double rotate = 0;  // degrees, about the anchor point
};

class Svg {
public:
    // A document of this width; its height is known when it is finished.
    explicit Svg(double width) : width_(width) { out_.reserve(1 << 18); }
    // A fragment of a document: no header, and no closing tag.
    Svg() = default;

    void line(Point a, Point b, const Style& style);
    void rect(Point corner, double width, double height, const Style& style);
    // An open line through the points; a point that is not finite breaks it.
    void polyline(const std::vector<Point>& points, const Style& style);
    // A closed, filled area; drawn only if every point is finite.
    void polygon(const std::vector<Point>& points, const Style& style);
    void circle(Point centre, double radius, const Style& style);
    // A path; nothing if it is empty.
    void path(const Path& path, const Style& style);
    // Text with the characters that XML reserves escaped.
    void text(Point at, const std::string& text, const TextStyle& style = {});

    // The whole document, `height` high, with its title and description for
    // screen readers and search (left out where empty).
    std::string finish(double height, const std::string& title = "", const std::string& description = "");

    // Some text of the document's own, such as a group's opening tag.
    void raw(const std::string& text) { out_ += text; }
    // A class for the elements written from now on (a legend's, say), or
    // none (null).  Each element stays one line of the document, so that a
    // page can replace just the ones that change.
    void mark(const char* element_class) { class_ = element_class; }
    // What has been written, as it is (for a fragment).
    std::string take() { return std::move(out_); }

private:
    // The element's opening: "<name" and its class, if one is set.
    void open(const char* name);
    double width_ = 0;
    std::string out_;
    const char* class_ = nullptr;
};

// A linear map from values to positions on the page.
class Scale {
public:
    constexpr Scale() = default;
    constexpr Scale(double low, double high, double from, double to) : low_(low), high_(high), from_(from), to_(to) {}
    constexpr double operator()(double value) const { return from_ + (value - low_) / (high_ - low_) * (to_ - from_); }
    double low() const { return low_; }
    double high() const { return high_; }
    // Round values between low and high, about `count` of them.
    std::vector<double> ticks(int count) const;

private:
    double low_ = 0, high_ = 1, from_ = 0, to_ = 1;
};

// A rectangle of the page with a scale on each axis.
struct Panel {
    double left, top, width, height;
    Scale x, y;
    std::vector<double> fixed_x_ticks;  // the ticks below, where round steps are not the best
    // How far a label below may reach beyond each side: on the left, short of
    // the labels of the vertical axis, which end 7 units before the frame.
    double room_left = 3, room_right = 24;

    Panel(double left, double top, double width, double height, double x_low, double x_high, double y_low,
          double y_high)
        : left(left), top(top), width(width), height(height), x(x_low, x_high, left, left + width),
          y(y_low, y_high, top + height, top)
    {
    }
    Point at(double vx, double vy) const { return {x(vx), y(vy)}; }
    double right() const { return left + width; }
    double bottom() const { return top + height; }

    // The frame, light gridlines at round values and the tick labels: on
    // the left always, below only with `x_labels`.  Below, at most `x_ticks`
    // of them, fewer where their labels would touch.
    void axes(Svg& svg, int x_ticks, int y_ticks, bool x_labels = true) const;
    // The ticks below, as `axes` draws them.
    std::vector<double> x_ticks(int count) const;
    // Where the label of the tick at `value` below stands (its middle),
    // moved in where it would reach beyond the room on a side.
    double x_label_at(double value, const std::string& label) const;
};

// The range of the finite values among `values`, widened to round ticks:
// false if there is no finite value.  A single value gets a range around it.
bool round_range(const std::vector<double>& values, double& low, double& high, int count = 6);

// A rectangle of the page.
struct Box {
    double left, top, right, bottom;
    bool overlaps(const Box& b) const { return left < b.right && b.left < right && top < b.bottom && b.top < bottom; }
    bool contains(Point p) const { return p.x > left && p.x < right && p.y > top && p.y < bottom; }
    Box grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
};

// About how wide a text is in the sans-serif face, by its characters: a
// little wider than it is, so that boxes that do not overlap leave a gap.
double text_width(const std::string& text, double size, bool bold = false);
// The same width in ems, before size and weight, added to `ems` character
// by character: a text's width grown by a word is its own ems grown by the
// word's, the very sum the whole text's width adds.
double text_ems(const std::string& text, double ems = 0);
// The width of `ems` at that size and weight.
double ems_width(double ems, double size, bool bold = false);

// The box a text takes on the page, written at `at` (its baseline) with
// that style; a text turned by -90 degrees stands upright beside it.
Box text_box(Point at, const std::string& text, const TextStyle& style);
// The same for a text whose measure is taken once and placed at many points.
struct TextMeasure {
    double width;
    bool descends;  // a letter reaches below the baseline
};
TextMeasure measure(const std::string& text, const TextStyle& style);
Box text_box(Point at, TextMeasure text, const TextStyle& style);

// A number as the report writes it (six significant digits), or a word
// where it is not finite.
std::string number_text(double value);

// A number with `digits` significant digits, as printf's "%g" writes it.
std::string general_text(double value, int digits);

// Every hyphen of a number's text turned into the minus sign (−).
std::string with_minus_sign(const std::string& text);

// The same number for the reader of a figure: the minus sign (−) instead of
// the hyphen, and no "−0".
std::string display_number(double value);

// The labels of an axis's ticks, all in one notation: plain where each
// value reads so, or else every one as a mantissa and a power of ten
// ("8e5", "1e6", "1.2e6").
std::vector<std::string> tick_labels(const std::vector<double>& ticks);

// The tick labels' font size, and the size of every other small text of a
// figure: large enough to read on a phone 390 px wide, where a figure is
// shown at about 0.66 times its size: 11 px.
inline constexpr double tick_size = 17;
