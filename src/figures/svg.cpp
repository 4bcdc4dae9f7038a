#include "figures/svg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

#include "documents/round.h"

namespace {

bool finite_point(Point p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Every coordinate the writer writes lies within this distance of the
// origin, far beyond any page: a line or an area that reaches farther is cut
// at the edge of that square, which leaves what can be seen of it as it
// is, and a mark or a text that stands farther is left out (nothing of it
// could be seen).  So every number it formats has at most seven digits
// before its point.
constexpr double far = 1e6;

bool near(Point p)
{
    return std::fabs(p.x) <= far && std::fabs(p.y) <= far;  // false for a NaN
}

// The four sides of the far square, each a half-plane to keep.
struct Side {
    bool vertical;  // the line x = limit, else y = limit
    double limit;
    bool keeps(Point p) const
    {
        const double v = vertical ? p.x : p.y;
        return limit < 0 ? v >= limit : v <= limit;
    }
};
constexpr Side sides[] = {{true, -far}, {true, far}, {false, -far}, {false, far}};

// Where the segment from `in` (kept) to `out` (not) crosses the side,
// computed from the end that is kept, so that what can be seen keeps its
// precision; halves keep the differences of finite values finite.
Point crossing(Point in, Point out, const Side& side)
{
    const double from = side.vertical ? in.x : in.y, to = side.vertical ? out.x : out.y;
    const double across = side.vertical ? in.y : in.x, across_to = side.vertical ? out.y : out.x;
    const double ratio = (side.limit / 2 - from / 2) / (to / 2 - from / 2);
    double other = across + 2 * ((across_to / 2 - across / 2) * ratio);
    if (!std::isfinite(other))
        other = std::copysign(std::numeric_limits<double>::max(), across_to - across);
    return side.vertical ? Point{side.limit, other} : Point{other, side.limit};
}

// Cuts the segment from `a` to `b` to the far square; false if nothing of
// it lies inside.  A segment inside is left exactly as it is.
bool cut(Point& a, Point& b)
{
    if (near(a) && near(b))
        return true;
    if (!finite_point(a) || !finite_point(b))
        return false;
    for (const Side& side : sides) {
        const bool keep_a = side.keeps(a), keep_b = side.keeps(b);
        if (!keep_a && !keep_b)
            return false;
        if (!keep_a)
            a = crossing(b, a, side);
        else if (!keep_b)
            b = crossing(a, b, side);
    }
    return true;
}

// An area cut to the far square, side by side.  An area inside is left
// exactly as it is.
std::vector<Point> cut(const std::vector<Point>& area)
{
    if (std::all_of(area.begin(), area.end(), near))
        return area;
    std::vector<Point> points = area;
    for (const Side& side : sides) {
        std::vector<Point> kept;
        for (std::size_t n = 0; n < points.size(); ++n) {
            const Point a = points[n], b = points[(n + 1) % points.size()];
            if (side.keeps(a))
                kept.push_back(a);
            if (side.keeps(a) != side.keeps(b))
                kept.push_back(side.keeps(a) ? crossing(a, b, side) : crossing(b, a, side));
        }
        points = std::move(kept);
    }
    return points;
}

// Writes a coordinate or a length so that it ends at `end`, and returns
// where it starts: two decimals are a hundredth of a pixel.  The value
// times 100, rounded half away from zero to a whole number (IEEE
// arithmetic throughout, so the same digits on every platform), is written
// with its last two digits after the point; there is no "-0.00".  The
// elements keep their coordinates within the far square (and their lengths
// within its side); a value beyond that, which no element writes, is
// written at a bound, and a NaN as 0: at most 11 characters.
char* hundredths_text(char* end, double value)
{
    constexpr double bound = 4 * far;
    if (!(std::fabs(value) <= bound))
        value = std::isnan(value) ? 0 : std::copysign(bound, value);
    const double scaled = value * 100;
    const long long rounded = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    const bool negative = rounded < 0;
    // At most 4e8 hundredths: in 32 bits, and written from the last digit,
    // two digits at a time (at most 9 digits, a point and a sign).
    std::uint32_t hundredths = static_cast<std::uint32_t>(negative ? -rounded : rounded);
    static constexpr char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    const auto put_pair = [](char* at, std::uint32_t two) {
        at[0] = pairs[2 * two];
        at[1] = pairs[2 * two + 1];
    };
    char* at = end - 2;
    put_pair(at, hundredths % 100);
    *--at = '.';
    std::uint32_t whole = hundredths / 100;
    while (whole >= 100) {
        at -= 2;
        put_pair(at, whole % 100);
        whole /= 100;
    }
    if (whole >= 10) {
        at -= 2;
        put_pair(at, whole);
    } else
        *--at = static_cast<char>('0' + whole);
    if (negative)
        *--at = '-';
    return at;
}

void put(std::string& out, double value)
{
    char buffer[16];
    const char* start = hundredths_text(buffer + sizeof buffer, value);
    out.append(start, static_cast<std::size_t>(buffer + sizeof buffer - start));
}

std::string number(double value)
{
    std::string out;
    put(out, value);
    return out;
}

// Appends " name=\"value\"".
void put(std::string& out, const char* name, double value)
{
    out += ' ';
    out += name;
    out += "=\"";
    put(out, value);
    out += '"';
}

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

std::string xml_escaped(const std::string& text)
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

// Appends ` points="x,y x,y …"`: the points written from the last one
// back into a buffer, each number at most 11 characters, and appended at
// once.
void put_points(std::string& out, const std::vector<Point>& points)
{
    std::vector<char> buffer(points.size() * 24 + 1);
    char* const end = buffer.data() + buffer.size();
    char* start = end;
    for (std::size_t n = points.size(); n-- > 0;) {
        start = hundredths_text(start, points[n].y);
        *--start = ',';
        start = hundredths_text(start, points[n].x);
        if (n > 0)
            *--start = ' ';
    }
    out += " points=\"";
    out.append(start, static_cast<std::size_t>(end - start));
    out += '"';
}

// Appends "X x,y" to a path's data.
void put(std::string& d, char command, Point p)
{
    d += command;
    put(d, p.x);
    d += ',';
    put(d, p.y);
}

}  // namespace

void Path::segment(Point a, Point b)
{
    if (!cut(a, b))
        return;
    put(d_, 'M', a);
    put(d_, 'L', b);
}

void Path::dot(Point c, double radius)
{
    if (!near(c))
        return;
    // Two half circles from the leftmost point.
    put(d_, 'M', {c.x - radius, c.y});
    for (const double dx : {2 * radius, -2 * radius}) {
        d_ += 'a';
        put(d_, radius);
        d_ += ',';
        put(d_, radius);
        d_ += " 0 1 0 ";
        put(d_, dx);
        d_ += ",0";
    }
    d_ += 'z';
}

void Path::square(Point c, double half)
{
    if (!near(c))
        return;
    put(d_, 'M', {c.x - half, c.y - half});
    d_ += 'h';
    put(d_, 2 * half);
    d_ += 'v';
    put(d_, 2 * half);
    d_ += 'h';
    put(d_, -2 * half);
    d_ += 'z';
}

void Svg::open(const char* name)
{
    out_ += '<';
    out_ += name;
    if (class_) {
        out_ += " class=\"";
        out_ += class_;
        out_ += '"';
    }
}

void Svg::line(Point a, Point b, const Style& style)
{
    if (!cut(a, b))
        return;
    open("line");
    put(out_, "x1", a.x);
    put(out_, "y1", a.y);
    put(out_, "x2", b.x);
    put(out_, "y2", b.y);
    out_ += attributes(style) + "/>\n";
}

void Svg::rect(Point corner, double width, double height, const Style& style)
{
    if (!finite_point(corner) || !std::isfinite(width) || !std::isfinite(height))
        return;
    const Point end{corner.x + width, corner.y + height};
    if (!near(corner) || !near(end)) {
        // Only the part within the far square.
        const Point from{std::fmax(std::fmin(corner.x, end.x), -far), std::fmax(std::fmin(corner.y, end.y), -far)};
        const Point to{std::fmin(std::fmax(corner.x, end.x), far), std::fmin(std::fmax(corner.y, end.y), far)};
        if (!(from.x <= to.x && from.y <= to.y))
            return;
        corner = from;
        width = to.x - from.x;
        height = to.y - from.y;
    }
    open("rect");
    put(out_, "x", corner.x);
    put(out_, "y", corner.y);
    put(out_, "width", width);
    put(out_, "height", height);
    out_ += attributes(style) + "/>\n";
}

void Svg::path(const Path& path, const Style& style)
{
    if (path.empty())
        return;
    open("path");
    out_ += " d=\"";
    out_ += path.data();
    out_ += '"';
    out_ += attributes(style);
    out_ += "/>\n";
}

void Svg::polyline(const std::vector<Point>& points, const Style& style)
{
    std::vector<Point> run;
    run.reserve(points.size());
    auto flush = [&] {
        if (run.size() >= 2) {
            open("polyline");
            put_points(out_, run);
            out_ += attributes(style);
            out_ += "/>\n";
        }
        run.clear();
    };
    // Segment by segment, each cut to the far square: a line that leaves it
    // and comes back is two lines.
    for (std::size_t n = 0; n < points.size(); ++n) {
        Point a = points[n], b = n + 1 < points.size() ? points[n + 1] : points[n];
        if (!finite_point(a)) {
            flush();
            continue;
        }
        if (n + 1 == points.size() || !finite_point(b)) {
            if (run.empty() && near(a))
                run.push_back(a);  // a point alone, drawn with nothing
            continue;
        }
        if (!cut(a, b)) {
            flush();
            continue;
        }
        if (!run.empty() && (run.back().x != a.x || run.back().y != a.y))
            flush();
        if (run.empty())
            run.push_back(a);
        run.push_back(b);
    }
    flush();
}

void Svg::polygon(const std::vector<Point>& points, const Style& style)
{
    if (points.size() < 3 || !std::all_of(points.begin(), points.end(), finite_point))
        return;
    const std::vector<Point> kept = cut(points);
    if (kept.size() < 3)
        return;
    open("polygon");
    put_points(out_, kept);
    out_ += attributes(style);
    out_ += "/>\n";
}

void Svg::circle(Point centre, double radius, const Style& style)
{
    if (!near(centre))
        return;
    open("circle");
    put(out_, "cx", centre.x);
    put(out_, "cy", centre.y);
    put(out_, "r", radius);
    out_ += attributes(style) + "/>\n";
}

void Svg::text(Point at, const std::string& text, const TextStyle& style)
{
    if (!near(at))
        return;
    static const char* const anchors[] = {"start", "middle", "end"};
    open("text");
    put(out_, "x", at.x);
    put(out_, "y", at.y);
    put(out_, "font-size", style.size);
    out_ += " text-anchor=\"";
    out_ += anchors[static_cast<int>(style.anchor)];
    out_ += "\" fill=\"";
    out_ += style.colour;
    out_ += '"';
    if (style.bold)
        out_ += " font-weight=\"bold\"";
    if (style.rotate != 0)
        out_ += " transform=\"rotate(" + number(style.rotate) + " " + number(at.x) + " " + number(at.y) + ")\"";
    out_ += '>';
    out_ += xml_escaped(text);
    out_ += "</text>\n";
}

std::string Svg::finish(double height, const std::string& title, const std::string& description)
{
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        number(width_) + "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + number(width_) + " " + number(height) +
        "\" font-family=\"sans-serif\"" + (title.empty() ? "" : " role=\"img\"") + ">\n";
    if (!title.empty())
        out += "<title>" + xml_escaped(title) + "</title>\n";
    if (!description.empty())
        out += "<desc>" + xml_escaped(description) + "</desc>\n";
    Svg ground;
    ground.rect({0, 0}, width_, height, {"none", 0, "white"});
    // Room for the whole document at once: the figure is copied only once.
    out.reserve(out.size() + ground.out_.size() + out_.size() + 16);
    out += ground.out_;
    out += out_;
    out += "</svg>\n";
    out_.clear();
    return out;
}

std::vector<double> Scale::ticks(int count) const
{
    const double step = round_step_nearest((high_ - low_) / count);
    std::vector<double> ticks;
    const double first = std::ceil(low_ / step - 1e-9), last = std::floor(high_ / step + 1e-9);
    if (!(step > 0) || !(last - first < 1000))
        return ticks;
    for (double n = first; n <= last; ++n)
        ticks.push_back(n * step == 0 ? 0 : n * step);  // no "-0"
    return ticks;
}

std::vector<double> Panel::x_ticks(int count) const
{
    if (!fixed_x_ticks.empty())
        return fixed_x_ticks;
    // Fewer ticks until their labels leave a gap between them.
    for (int n = count;; --n) {
        std::vector<double> ticks = x.ticks(n);
        const std::vector<std::string> labels = tick_labels(ticks);
        bool apart = true;
        for (std::size_t k = 1; k < ticks.size() && apart; ++k) {
            const double gap = x_label_at(ticks[k], labels[k]) - text_width(labels[k], tick_size) / 2 -
                               (x_label_at(ticks[k - 1], labels[k - 1]) + text_width(labels[k - 1], tick_size) / 2);
            apart = gap >= 10;
        }
        if (n <= 2 || apart)
            return ticks;
    }
}

double Panel::x_label_at(double value, const std::string& label) const
{
    const double half = text_width(label, tick_size) / 2;
    return std::fmax(std::fmin(x(value), right() + room_right - half), left - room_left + half);
}

void Panel::axes(Svg& svg, int x_count, int y_count, bool x_labels) const
{
    Path grid, ticks;
    const std::vector<double> xs = x_ticks(x_count), ys = y.ticks(y_count);
    for (const double v : xs) {
        grid.segment({x(v), top}, {x(v), bottom()});
        ticks.segment({x(v), bottom()}, {x(v), bottom() + 4});
    }
    for (const double v : ys) {
        grid.segment({left, y(v)}, {right(), y(v)});
        ticks.segment({left - 4, y(v)}, {left, y(v)});
    }
    svg.path(grid, {"#d8d8d8", 0.8});
    svg.path(ticks, {"black", 1});
    if (x_labels) {
        const std::vector<std::string> labels = tick_labels(xs);
        for (std::size_t n = 0; n < xs.size(); ++n)
            svg.text({x_label_at(xs[n], labels[n]), bottom() + 20}, labels[n], {tick_size, Anchor::middle});
    }
    const std::vector<std::string> labels = tick_labels(ys);
    for (std::size_t n = 0; n < ys.size(); ++n)
        svg.text({left - 7, y(ys[n]) + 5.5}, labels[n], {tick_size, Anchor::end});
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
    if (high - largest < room && !(high == 0 && largest <= 0))
        high += step;
    if (smallest - low < room && !(low == 0 && smallest >= 0))
        low -= step;
    return std::isfinite(low) && std::isfinite(high) && low < high;
}

namespace {

// Each byte's width in ems: a digit, a narrow sign or letter, a wide one,
// a capital, any other; nothing for a byte inside a character of several
// bytes (its first byte counts for it, as a wide sign where it is the
// first of a dash's or a minus's).
struct ByteWidths {
    double ems[256];
    constexpr ByteWidths() : ems()
    {
        for (int ch = 0; ch < 256; ++ch)
            ems[ch] = (ch & 0xc0) == 0x80 ? 0 : (ch >= 'A' && ch <= 'Z') ? 0.7 : 0.6;
        for (const unsigned char ch : std::string_view("mwMW+=−–—"))
            if ((ch & 0xc0) != 0x80)
                ems[ch] = 0.88;
        for (const unsigned char ch : std::string_view(" .,:;'il|!()[]ftj"))
            ems[ch] = 0.36;
        for (int ch = '0'; ch <= '9'; ++ch)
            ems[ch] = 0.64;
    }
};
constexpr ByteWidths byte_widths;

}  // namespace

double text_ems(const std::string& text, double ems)
{
    for (const char ch : text)
        ems += byte_widths.ems[static_cast<unsigned char>(ch)];
    return ems;
}

double ems_width(double ems, double size, bool bold)
{
    return ems * size * (bold ? 1.1 : 1.0);
}

double text_width(const std::string& text, double size, bool bold)
{
    return ems_width(text_ems(text), size, bold);
}

Box text_box(Point at, const std::string& text, const TextStyle& style)
{
    return text_box(at, measure(text, style), style);
}

TextMeasure measure(const std::string& text, const TextStyle& style)
{
    // A text without letters that reach below the baseline needs less room there.
    return {text_width(text, style.size, style.bold), text.find_first_of("gjpqy,;()[]|") != std::string::npos};
}

Box text_box(Point at, TextMeasure text, const TextStyle& style)
{
    const double width = text.width;
    const double before = style.anchor == Anchor::start ? 0 : style.anchor == Anchor::middle ? width / 2 : width;
    const double ascent = 0.78 * style.size, descent = (text.descends ? 0.25 : 0.2) * style.size;
    if (style.rotate == -90)
        return {at.x - ascent, at.y - (width - before), at.x + descent, at.y + before};
    return {at.x - before, at.y - ascent, at.x - before + width, at.y + descent};
}

std::string with_minus_sign(const std::string& text)
{
    std::string out;
    for (const char ch : text)
        out += ch == '-' ? std::string("−") : std::string(1, ch);
    return out;
}

std::string general_text(double value, int digits)
{
    // printf's own conversion, which the report's stream uses too: the
    // conversion of to_chars with a precision would bring tables the page
    // does not need into its module.
    char buffer[48];
    // A whole number of fewer digits than asked for is written whole by
    // "%g": its digits, written here without printf's slow way round.
    static constexpr double powers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (digits >= 1 && digits <= 9 && std::fabs(value) < powers[digits] && value == std::trunc(value)) {
        char* const end = buffer + sizeof buffer;
        char* at = end;
        auto whole = static_cast<unsigned long>(std::fabs(value));
        do {
            *--at = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole > 0);
        if (std::signbit(value))
            *--at = '-';
        return std::string(at, end);
    }
    const int length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::string display_number(double value)
{
    return with_minus_sign(number_text(value == 0 ? 0.0 : value));
}

std::vector<std::string> tick_labels(const std::vector<double>& ticks)
{
    const bool plain = std::all_of(ticks.begin(), ticks.end(), [](double v) {
        const double a = std::fabs(v);
        return v == 0 || (a >= 1e-4 && a < 999999.5);
    });
    std::vector<std::string> labels;
    for (const double v : ticks) {
        if (plain || v == 0) {
            labels.push_back(display_number(v));
            continue;
        }
        // A round value: its mantissa has few digits.
        int power = static_cast<int>(std::floor(std::log10(std::fabs(v))));
        double mantissa = v / std::pow(10.0, power);
        if (std::fabs(mantissa) >= 9.9999995) {
            mantissa /= 10;
            ++power;
        }
        labels.push_back(with_minus_sign(general_text(mantissa, 4) + "e" + std::to_string(power)));
    }
    return labels;
}

std::string number_text(double value)
{
    if (std::isnan(value))
        return "indefinito";
    if (std::isinf(value))
        return value > 0 ? "∞" : "−∞";
    // Six significant digits, as the report's stream writes them (printf's "%g").
    return general_text(value, 6);
}
