/*
 * Gives the figures their common drawing steps and wording. Values enter a Plot through its
 * drawing methods, which put each point through place(), hand the result to the Svg and keep page
 * positions that the labels must later avoid. The free functions compute curve points and areas in
 * value coordinates, before any panel is involved, and build the Italian lines about inputs,
 * reference and omissions. Two of them decide whether a reference is drawn, by comparing its
 * points with the cycle's. Only Plot keeps state, and it grows with each drawing call, so its
 * records cover just what has been drawn so far.
 */
#include "figures/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "documents/comparison.h"
#include "documents/inputs.h"
#include "documents/tables.h"

namespace drawing {

using gas::k;

std::string negative_pattern(const std::string& id)
{
    // userSpaceOnUse measures the tile in the figure's units instead of the filled shape's box, so
    // the stripes keep the same spacing in large and small areas.
    return "<defs><pattern id=\"" + id +
           "\" width=\"7\" height=\"7\" patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\">"
           "<rect width=\"7\" height=\"7\" fill=\"#f6d5cf\"/>"
           "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"7\" stroke=\"#c8321e\" stroke-width=\"2.2\"/></pattern></defs>\n";
}

std::string negative_fill(const std::string& id)
{
    // Plot::area recognises a hatched area by this "url(" beginning, so the two must change
    // together.
    return "url(#" + id + ")";
}

// A point that is not finite sets omitted_ and stays out of placed_, but is still returned. The
// lists built from it therefore keep one entry per value, and a gap stays where it was.
Point Plot::place(Point v)
{
    const Point p = panel_.at(v.x, v.y);
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
        omitted_ = true;
    else
        placed_.push_back(p);
    return p;
}

void Plot::curve(const std::vector<Point>& values, const Style& style)
{
    std::vector<Point> points;
    points.reserve(values.size());
    for (const Point& v : values)
        points.push_back(place(v));
    svg_.polyline(points, style);
    lines_.push_back(points);
}

void Plot::area(const std::vector<Point>& values, const Style& style)
{
    std::vector<Point> points;
    points.reserve(values.size());
    for (const Point& v : values)
        points.push_back(place(v));
    svg_.polygon(points, style);
    // Only hatched areas are recorded, since labels may lie on a plain colour. One point that is
    // not finite keeps the whole area out, because the polygon is not drawn then.
    if (std::string(style.fill).rfind("url(", 0) == 0 &&
        std::all_of(points.begin(), points.end(), [](Point q) { return std::isfinite(q.x) && std::isfinite(q.y); }))
        hatches_.push_back(points);
}

// Call it after the curves and areas are drawn and before labels are placed: later lines are
// unknown to it. Dots and squares are not passed on; their positions are in placed().
void Plot::keep_off(Labels& labels) const
{
    for (const std::vector<Point>& line : lines_)
        labels.avoid_line(line);
    for (const std::vector<Point>& hatch : hatches_)
        labels.avoid_area(hatch);
}

void Plot::dot(Point value, double radius, const Style& style)
{
    svg_.circle(place(value), radius, style);
}

void Plot::dots(const std::vector<Point>& values, double radius, const Style& style)
{
    Path path;
    for (const Point& v : values)
        path.dot(place(v), radius);
    svg_.path(path, style);
}

void Plot::squares(const std::vector<Point>& values, double half, const Style& style)
{
    Path path;
    for (const Point& v : values)
        path.square(place(v), half);
    svg_.path(path, style);
}

std::string joule(double value)
{
    return std::isfinite(value) ? display_number(value) + " J" : display_number(value);
}

std::vector<Point> adiabatic(double Va, double pa, double Vb, int count)
{
    return polytropic(Va, pa, Vb, k, count);
}

// Equal ratios of volume separate the points, and both ends are included, so there are count + 1
// of them. From V = 1 to 4 with count = 2, pa = 8 and exponent 1, the volumes are 1, 2, 4 and the
// pressures 8, 4, 2.
std::vector<Point> polytropic(double Va, double pa, double Vb, double exponent, int count)
{
    std::vector<Point> points;
    // The max keeps a negative count from becoming a huge unsigned size; the loop then adds
    // nothing.
    points.reserve(static_cast<std::size_t>(std::max(count + 1, 0)));
    for (int n = 0; n <= count; ++n) {
        const double V = Va * std::pow(Vb / Va, static_cast<double>(n) / count);
        points.push_back({V, pa * std::pow(Va / V, exponent)});
    }
    return points;
}

// The exponent solves pa·Va^n = pb·Vb^n: from (1, 8) to (2, 2) it is ln 4 / ln 2 = 2. Va and Vb
// must differ, or the divisor is zero. In the ideal case pb is not used, and the end pressure
// follows from k.
std::vector<Point> path_between(double Va, double pa, double Vb, double pb, bool ideal, int count)
{
    return ideal ? adiabatic(Va, pa, Vb, count) : polytropic(Va, pa, Vb, std::log(pa / pb) / std::log(Vb / Va), count);
}

std::vector<Point> joined(std::vector<Point> a, const std::vector<Point>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Sums trapezoids, doubled until the end; the modulo adds the side from the last point back to the
// first, so the loop need not repeat its start. For (0,0), (0,1), (1,1), (1,0) the terms are 0, 2,
// 0, 0, giving an area of +1. An empty loop gives 0.
double enclosed(const std::vector<Point>& loop)
{
    double twice = 0;
    for (std::size_t n = 0; n < loop.size(); ++n) {
        const Point a = loop[n], b = loop[(n + 1) % loop.size()];
        twice += (b.x - a.x) * (a.y + b.y);
    }
    return twice / 2;
}

std::string area_text(double drawn, const std::string& symbol, double report)
{
    // For a report of 18.0465 the tolerance is about 0.09, so a drawn 17.8, off by 0.25, is stated
    // separately. An area that is not finite cannot be compared, and the report's value stands
    // alone.
    if (!std::isfinite(drawn) || std::fabs(drawn - report) <= 0.005 * std::fabs(report))
        return symbol + " = " + joule(report);
    return "area " + display_number(std::strtod(general_text(drawn, 3).c_str(), nullptr)) + " J (" + symbol +
           " del resoconto " + joule(report) + ")";
}

bool finite(double x, double y)
{
    return std::isfinite(x) && std::isfinite(y);
}

std::vector<std::string> inputs_said(const PlotData& p, bool friction)
{
    const Inputs inputs = inputs_of(p);
    std::vector<std::string> pieces;
    const bool real_said = p.reference && is_real(inputs_of(*p.reference).engine);
    for (int n = 0; n < input_count; ++n)
        if ((friction || !input_table[n].friction) && input_shown(n, inputs, real_said))
            pieces.push_back(input_said(n, display_number(input_value(inputs, n))));
    return pieces;
}

std::vector<std::string> reference_said(const PlotData& p)
{
    std::vector<std::string> pieces;
    if (!p.reference)
        return pieces;
    const Inputs main = inputs_of(p), reference = inputs_of(*p.reference);
    for (const int n : differing(main, reference)) {
        const double mine = input_value(main, n), theirs = input_value(reference, n);
        std::string value = display_number(theirs);
        // The printed texts are compared, not the numbers: otherwise the line could list a
        // difference while showing the cycle's own value.
        if (value == display_number(mine))
            value = with_minus_sign(shortest_text(theirs));
        pieces.push_back(input_said(n, value));
    }
    return pieces;
}

std::string reference_line_text(const PlotData& p)
{
    if (!p.reference)
        return "";
    std::string text;
    for (const std::string& piece : reference_said(p))
        text += (text.empty() ? "" : ", ") + piece;
    // No text here means that a reference exists but differs in no input; the case without a
    // reference has already returned.
    return text.empty() ? "Riferimento: gli stessi dati del ciclo."
                        : "Riferimento, tratteggiato: " + text + "; il resto come sopra.";
}

Shown plane_shown(const PlotData& p, std::vector<Point> (*points)(const PlotData&))
{
    if (!p.reference)
        return Shown::none;
    std::vector<double> xs[2], ys[2];
    // Index 0 holds the cycle and 1 the reference. The axes are kept apart because being too far
    // on either one is enough to leave the reference out.
    for (const int n : {0, 1})
        for (const Point& q : points(n ? *p.reference : p)) {
            xs[n].push_back(q.x);
            ys[n].push_back(q.y);
        }
    if (same_values(xs[0], xs[1]) && same_values(ys[0], ys[1]))
        return Shown::coincides;
    if (!within_reach(xs[0], xs[1]) || !within_reach(ys[0], ys[1]))
        return Shown::too_far;
    return Shown::drawn;
}

// The test is one-sided: with a cycle reaching 30, a reference reaching 600 passes and 601 does
// not, while a much smaller reference passes too. Values that are not finite are skipped, and a
// list without finite values reaches 0.
bool within_reach(const std::vector<double>& mine, const std::vector<double>& theirs)
{
    const auto farthest = [](const std::vector<double>& values) {
        double far = 0;
        for (const double v : values)
            if (std::isfinite(v))
                far = std::fmax(far, std::fabs(v));
        return far;
    };
    return farthest(theirs) <= 20 * farthest(mine);
}

std::string too_far_note(const PlotData& p)
{
    std::string said;
    for (const std::string& piece : reference_said(p))
        said += (said.empty() ? "" : ", ") + piece;
    return "Il riferimento (" + said +
           ") non è disegnato: in una scala che tenesse anche lui il ciclo starebbe in meno di un ventesimo della "
           "figura.";
}

bool same_values(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t n = 0; n < a.size(); ++n)
        if (!(a[n] == b[n] || (std::isnan(a[n]) && std::isnan(b[n]))))
            return false;
    return true;
}

void state_name(Svg& svg, Labels& labels, const std::string& name, const TextStyle& style, Point at, Point usual,
                const std::vector<Point>& markers, double enough)
{
    Leader leader;
    // place_beside must run before leader is read, since it fills it in. The mark is cleared after
    // the line so that it does not carry over to what is drawn next.
    svg.text(labels.place_beside(name, style, at, usual, markers, enough, &leader, 5), name, style);
    if (leader.drawn) {
        svg.mark("richiamo");
        svg.line(leader.from, leader.to, {style.colour, 1});
        svg.mark(nullptr);
    }
}

std::string primed(const char* name)
{
    return std::string(name) + "′";
}

std::string omitted_said(const std::string& missing)
{
    return missing.empty() ? "Alcuni valori non finiti sono stati omessi."
                           : "Valori non finiti omessi; stati non disegnati: " + missing + ".";
}

std::vector<bool> on_own_states(const std::vector<Point>& mine, const std::vector<Point>& theirs)
{
    std::vector<bool> shared;
    // Distances are on the page: offsets of 3 and 4 make 5, which is shared, while exactly 6 is
    // not. A state without a counterpart, or with a NaN position, counts as not shared, so its
    // name is still written.
    for (std::size_t n = 0; n < theirs.size(); ++n)
        shared.push_back(n < mine.size() && std::hypot(mine[n].x - theirs[n].x, mine[n].y - theirs[n].y) < 6);
    return shared;
}

std::string shared_said(const std::vector<bool>& shared)
{
    std::vector<std::string> names;
    for (std::size_t n = 0; n < shared.size(); ++n)
        if (shared[n])
            names.push_back(std::to_string(n + 1));
    if (names.empty())
        return "";
    std::string theirs, mine;
    for (std::size_t n = 0; n < names.size(); ++n) {
        // The first name is tested before the last, because a single name is both and must get no
        // " e ". States 1, 3 and 4 give "1′, 3′ e 4′ sovrapposti a 1, 3 e 4".
        const char* between = n == 0 ? "" : n + 1 == names.size() ? " e " : ", ";
        theirs += between + names[n] + "′";
        mine += between + names[n];
    }
    return theirs + (names.size() == 1 ? " sovrapposto a " : " sovrapposti a ") + mine;
}

}  // namespace drawing
