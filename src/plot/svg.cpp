/*
 * Builds an SVG document as one growing string. The constructor writes the header and a white
 * background, each drawing call appends its element, so later ones paint over earlier ones, and
 * `finish` adds the closing tag. Points that are not finite never reach the text. The rest serves
 * the plots: `round_range` widens the values to round bounds, `Scale::ticks` finds the round
 * values between two bounds, and `Panel::axes` draws them as grid, marks and labels.
 */
#include "plot/svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "plot/round.h"

namespace {

bool finite_point(Point p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// A coordinate or a length: two decimals are a hundredth of a pixel.
std::string number(double value)
{
    // Needs the "C" locale's decimal point: a decimal comma would split a coordinate in two in a
    // list of points.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// The result starts with a space, so it can follow the closing quote of the attribute before it. A
// null `dash` means a solid line.
std::string attributes(const Style& style)
{
    std::string a = " stroke=\"" + std::string(style.stroke) + "\" stroke-width=\"" + number(style.width) +
                    "\" fill=\"" + style.fill + "\"";
    if (style.opacity != 1)
        a += " fill-opacity=\"" + number(style.opacity) + "\"";
    if (style.dash)
        a += " stroke-dasharray=\"" + std::string(style.dash) + "\"";
    return a;
}

// Works byte by byte, which leaves UTF-8 intact: no byte of a multi-byte character equals one of
// these five. "a<b" becomes "a&lt;b".
std::string escaped(const std::string& text)
{
    std::string out;
    for (const char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += ch;
        }
    }
    return out;
}

std::string points_attribute(const std::vector<Point>& points)
{
    std::string a;
    for (const Point& p : points)
        a += number(p.x) + "," + number(p.y) + " ";
    if (!a.empty())
        a.pop_back();
    return a;
}

}  // namespace

Svg::Svg(double width, double height)
{
    out_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        number(width) + "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(width) + " " + number(height) +
        "\" font-family=\"sans-serif\">\n";
    rect({0, 0}, width, height, {"none", 0, "white"});
}

void Svg::line(Point a, Point b, const Style& style)
{
    if (!finite_point(a) || !finite_point(b))
        return;
    out_ += "<line x1=\"" + number(a.x) + "\" y1=\"" + number(a.y) + "\" x2=\"" + number(b.x) + "\" y2=\"" +
            number(b.y) + "\"" + attributes(style) + "/>\n";
}

void Svg::rect(Point corner, double width, double height, const Style& style)
{
    if (!finite_point(corner) || !std::isfinite(width) || !std::isfinite(height))
        return;
    out_ += "<rect x=\"" + number(corner.x) + "\" y=\"" + number(corner.y) + "\" width=\"" + number(width) +
            "\" height=\"" + number(height) + "\"" + attributes(style) + "/>\n";
}

void Svg::polyline(const std::vector<Point>& points, const Style& style)
{
    std::vector<Point> run;
    // Ends the current run. Points A, B, NaN, C, D give two separate lines, A-B and C-D, so a gap
    // is not bridged; a run of one point draws nothing.
    auto flush = [&] {
        if (run.size() >= 2)
            out_ += "<polyline points=\"" + points_attribute(run) + "\"" + attributes(style) + "/>\n";
        run.clear();
    };
    for (const Point& p : points) {
        if (finite_point(p))
            run.push_back(p);
        else
            flush();
    }
    flush();
}

void Svg::polygon(const std::vector<Point>& points, const Style& style)
{
    // All or nothing, unlike a polyline: leaving out one corner would fill a different shape.
    if (points.size() < 3 || !std::all_of(points.begin(), points.end(), finite_point))
        return;
    out_ += "<polygon points=\"" + points_attribute(points) + "\"" + attributes(style) + "/>\n";
}

void Svg::circle(Point centre, double radius, const Style& style)
{
    if (!finite_point(centre))
        return;
    out_ += "<circle cx=\"" + number(centre.x) + "\" cy=\"" + number(centre.y) + "\" r=\"" + number(radius) + "\"" +
            attributes(style) + "/>\n";
}

void Svg::text(Point at, const std::string& text, const TextStyle& style)
{
    if (!finite_point(at))
        return;
    // Indexed by the value of `Anchor`, so the order here must follow that of the enumeration.
    static const char* const anchors[] = {"start", "middle", "end"};
    out_ += "<text x=\"" + number(at.x) + "\" y=\"" + number(at.y) + "\" font-size=\"" + number(style.size) +
            "\" text-anchor=\"" + anchors[static_cast<int>(style.anchor)] + "\" fill=\"" + style.colour + "\"";
    if (style.bold)
        out_ += " font-weight=\"bold\"";
    // Turns about the text's own anchor point, which therefore stays at `at`.
    if (style.rotate != 0)
        out_ += " transform=\"rotate(" + number(style.rotate) + " " + number(at.x) + " " + number(at.y) + ")\"";
    out_ += '>';
    out_ += escaped(text);
    out_ += "</text>\n";
}

std::string Svg::finish()
{
    // `out_` itself stays open, so a second call also gives a complete document.
    return out_ + "</svg>\n";
}

std::vector<double> Scale::ticks(int count) const
{
    const double step = round_step_nearest((high_ - low_) / count);
    std::vector<double> ticks;
    // The tolerance keeps a bound that rounding puts just off a multiple: 0.3 / 0.1 comes out
    // slightly below 3, and a bare floor would lose the last tick.
    const double first = std::ceil(low_ / step - 1e-9), last = std::floor(high_ / step + 1e-9);
    // Written as negations so that a NaN from the bounds also ends here, with no ticks.
    if (!(step > 0) || !(last - first < 1000))
        return ticks;
    for (double n = first; n <= last; ++n)
        ticks.push_back(n * step == 0 ? 0 : n * step);  // no "-0"
    return ticks;
}

void Panel::axes(Svg& svg, int x_ticks, int y_ticks, bool x_labels) const
{
    const Style grid{"#d8d8d8", 0.8};
    const Style tick{"black", 1};
    for (const double v : x.ticks(x_ticks)) {
        svg.line({x(v), top}, {x(v), bottom()}, grid);
        svg.line({x(v), bottom()}, {x(v), bottom() + 4}, tick);
        if (x_labels)
            svg.text({x(v), bottom() + 17}, number_text(v), {12, Anchor::middle});
    }
    for (const double v : y.ticks(y_ticks)) {
        svg.line({left, y(v)}, {right(), y(v)}, grid);
        svg.line({left - 4, y(v)}, {left, y(v)}, tick);
        // `y` places the baseline of the text, so 4 more pixels centre the label on its mark.
        svg.text({left - 7, y(v) + 4}, number_text(v), {12, Anchor::end});
    }
    svg.rect({left, top}, width, height, {"black", 1});
}

bool round_range(const std::vector<double>& values, double& low, double& high, int count)
{
    bool any = false;
    for (const double v : values) {
        if (!std::isfinite(v))
            continue;
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    }
    if (!any)
        return false;
    // Equal values would give a zero step, so the range is opened around them: 50 alone becomes 45
    // to 55, and 0 becomes -1 to 1.
    if (high - low <= 1e-9 * std::max(std::fabs(low), std::fabs(high))) {
        const double half = low == 0 ? 1 : std::fabs(low) / 10;
        low -= half;
        high += half;
    }
    const double smallest = low, largest = high;
    const double step = round_step_nearest((high - low) / count);
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;
    // Room between the extreme values and the frame, except at a zero that
    // bounds values of one sign.
    const double room = 0.02 * (high - low);
    // Values 0 to 99 with a count of 5 round to 0 to 100; the gap of 1 is under the room of 2, so
    // the top moves to 120, while the bottom stays at 0.
    if (high - largest < room && !(high == 0 && largest <= 0))
        high += step;
    if (smallest - low < room && !(low == 0 && smallest >= 0))
        low -= step;
    // Bounds that overflowed or collapsed are refused here, but `low` and `high` have already been
    // overwritten; only the return for no finite value leaves them untouched.
    return std::isfinite(low) && std::isfinite(high) && low < high;
}

std::string number_text(double value)
{
    if (std::isnan(value))
        return "indefinito";
    if (std::isinf(value))
        return value > 0 ? "∞" : "−∞";
    std::ostringstream out;
    // The stream's default of six significant digits drops trailing zeros: 0.50 gives "0.5",
    // 1234567 gives "1.23457e+06".
    out << value;
    return out.str();
}
