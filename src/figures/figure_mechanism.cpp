#include "figures/figure_mechanism.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "documents/tables.h"
#include "figures/drawing.h"
#include "figures/labels.h"

using namespace drawing;

namespace {

constexpr double mechanism_left = margin, mechanism_width = width - 2 * margin, mechanism_height = 440;
constexpr double longest_arrow = 110;   // the largest force of the turn, on the page
constexpr double shortest_arrow = 14;   // a force too small for the scale is drawn this long, and said
constexpr double shortest_panel = 200;  // room for four forces' names around a flat mechanism
constexpr const char* gas_colour = "#d9826a";
constexpr const char* piston_fill = "#e4e6ea";
constexpr const char* rod_colour = "#7a7f88";
constexpr const char* ft_colour = "#c8321e";
constexpr const char* fn_colour = "#1f63b4";
constexpr const char* fa_colour = "#8a1c1c";
constexpr const char* rod_force_colour = "#2a8a3a";

// The mechanism's proportions beyond the model's: the piston 0.7 bores
// high, or less where the rod is short (0.9 of the rod's length less the
// crank's radius, so that it clears the crank), its pin 0.4 of its height
// below the crown; the head 0.06 bores above the top dead centre's crown.
constexpr double wall = 0.06;

// A point of the engine (mm, from the crankshaft's axis, up the cylinder)
// on the page.
struct Scale2 {
    double k, ox, oy;  // page units per mm, the axis on the page
    Point operator()(double x, double y) const { return {ox + k * x, oy - k * y}; }
};

// The forces of a step (N), as the model gives them: signed along their
// own directions, the gas force pushing the piston towards bottom dead
// centre where it is positive.
struct Forces {
    double Ft, Fn, Fa, rod;
};

Forces forces_of(const CrankStep& r)
{
    const double t = r.tgbeta;
    return {r.Ft, r.Fn, r.Fattr, static_cast<double>(r.Ft) * std::sqrt(1 + t * t)};
}

// A round step of 1, 2 or 5 times a power of ten, at least `raw`.
double round_up(double raw)
{
    if (!(raw > 0) || !std::isfinite(raw))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw * (1 - 1e-12))
            return m * power;
    return 10 * power;
}

// An arrow from `tail` along the unit direction `d`, `length` long on the
// page, its head a filled triangle; returns its tip.
Point arrow(Svg& svg, Point tail, Point d, double length, const char* colour, const char* name)
{
    const Point tip{tail.x + d.x * length, tail.y + d.y * length};
    const double head = std::fmin(9, 0.6 * length);
    const Point base{tip.x - d.x * head, tip.y - d.y * head};
    svg.mark(name);
    svg.line(tail, base, {colour, 3});
    svg.polygon(
        {tip, {base.x - d.y * head / 2, base.y + d.x * head / 2}, {base.x + d.y * head / 2, base.y - d.x * head / 2}},
        {"none", 0, colour});
    svg.mark(nullptr);
    return tip;
}

// The same, dashed, its head an outline: a reference's force.
Point dashed_arrow(Svg& svg, Point tail, Point d, double length, const char* colour, const char* name)
{
    const Point tip{tail.x + d.x * length, tail.y + d.y * length};
    const double head = std::fmin(9, 0.6 * length);
    const Point base{tip.x - d.x * head, tip.y - d.y * head};
    svg.mark(name);
    svg.line(tail, base, {colour, 2, "none", 1, "5 3"});
    svg.polygon(
        {tip, {base.x - d.y * head / 2, base.y + d.x * head / 2}, {base.x + d.y * head / 2, base.y - d.x * head / 2}},
        {colour, 1.5, "white"});
    svg.mark(nullptr);
    return tip;
}

// Names as a sentence lists them: "Ft, Fn e Fa".
std::string listed(const std::vector<std::string>& names)
{
    std::string said;
    for (std::size_t n = 0; n < names.size(); ++n)
        said += (n == 0 ? "" : n + 1 == names.size() ? " e " : ", ") + names[n];
    return said;
}

std::string newtons(double value)
{
    return std::isfinite(value) ? display_number(value) + " N" : display_number(value);
}

// A stored value with the report's six significant digits, as its rows
// show them, with the minus sign.
std::string stored(Quantity value)
{
    return display_number(value);
}

// What the figure's phases share: the step, the engine's measures and
// where they stand on the page, the labels' room and the notes.
struct MechanismDrawing {
    MechanismDrawing(Svg& svg, const PlotData& p, double top, int angle);

    Svg& svg;
    const PlotData& p;
    const CrankStep& row;
    const double r, b, bore, corsa, alfa, psucc;
    const bool geometry;  // finite and drawable
    const bool compression;
    const Forces f;
    // The mechanism's proportions, and the scale: the whole mechanism in its
    // box, from below the crank circle to above the head, the cylinder and
    // the circle side by side.
    double piston_height, pin_below_crown, crown_bdc, head, k;
    double panel_top, panel_bottom;
    Scale2 at{};
    // What the figure draws of the step: the crank pin, the piston's pin
    // (its travel from bottom dead centre psucc), the crown.
    double wrist_y, crown;
    Point O, P, W;
    Labels labels;
    std::vector<std::string> notes;
};

MechanismDrawing::MechanismDrawing(Svg& svg, const PlotData& p, double top, int angle)
    : svg(svg), p(p), row(crank_step_at(p.sweep, angle)), r(p.data.r), b(p.data.b), bore(p.data.alesaggio),
      corsa(p.data.corsa), alfa(row.alfa), psucc(row.psucc),
      geometry(std::isfinite(r) && std::isfinite(b) && std::isfinite(bore) && r > 0 && bore > 0 &&
               std::isfinite(alfa) && std::isfinite(psucc)),
      compression(row.compression), f(forces_of(row)), labels({0, 0, 0, 0})
{
    piston_height = std::fmin(0.7 * bore, 0.9 * (b - r));
    pin_below_crown = 0.4 * piston_height;
    crown_bdc = b - r + pin_below_crown;
    head = b + r + pin_below_crown;
    const double low = -r - 0.12 * corsa, high = head + wall * bore + 0.08 * corsa;
    // Below the crank circle, room for a name.
    const double half = std::fmax(bore / 2 * (1 + 2 * wall), r) + 0.1 * bore;
    panel_top = top + 20;
    k = geometry ? std::fmin(220 / (2 * half), mechanism_height / (high - low)) : 1;
    // A flat mechanism (a wide bore, a short stroke) in the middle of a
    // panel tall enough for the forces' names.
    const double drawn_height = k * (high - low) + 28, panel_height = std::fmax(drawn_height, shortest_panel);
    at = {k, mechanism_left + mechanism_width / 2, panel_top + (panel_height - drawn_height) / 2 + k * high};
    panel_bottom = geometry ? panel_top + panel_height : panel_top + 60;
    labels = Labels({mechanism_left, panel_top, mechanism_left + mechanism_width, panel_bottom});
    O = at(0, 0);
    P = at(r * std::sin(alfa), -r * std::cos(alfa));
    wrist_y = b - r + psucc;
    crown = wrist_y + pin_below_crown;
    W = at(0, wrist_y);
}

// The gas, shaded by its absolute pressure against the cycle's highest.
void mechanism_gas(MechanismDrawing& d)
{
    double highest = 0;
    for (const CrankStep& s : d.p.sweep.steps)
        if (std::isfinite(static_cast<double>(s.P)))
            highest = std::fmax(highest, static_cast<double>(s.P) + 1);
    const double absolute = static_cast<double>(d.row.P) + 1;
    const double shade =
        std::isfinite(absolute) && highest > 0 ? 0.12 + 0.78 * std::clamp(absolute / highest, 0.0, 1.0) : 0.12;
    d.svg.mark("gas");
    d.svg.rect(d.at(-d.bore / 2, d.head), d.k * d.bore, d.k * (d.head - d.crown), {"none", 0, gas_colour, shade});
    d.svg.mark(nullptr);
    // No name on the gas or on the piston: they stand beside the cylinder.
    d.labels.avoid_area({d.at(-d.bore / 2, d.head), d.at(d.bore / 2, d.head),
                         d.at(d.bore / 2, d.crown - d.piston_height), d.at(-d.bore / 2, d.crown - d.piston_height)});
}

// The cylinder, its walls and head, and the dead centres: where the crown
// stands at each.
void mechanism_cylinder(MechanismDrawing& d)
{
    const auto& at = d.at;
    const double bottom = d.crown_bdc - 1.15 * d.piston_height;
    const std::vector<Point> walls = {at(-d.bore / 2, bottom), at(-d.bore / 2, d.head), at(d.bore / 2, d.head),
                                      at(d.bore / 2, bottom)};
    d.svg.mark("cilindro");
    d.svg.polyline(walls, {ink, 3});
    d.svg.mark(nullptr);
    d.labels.avoid_line(walls);
    const TextStyle centre_style{tick_size, Anchor::start, true, soft_ink};
    for (const auto& [y, name, id] : {std::tuple{d.head, "PMS", "pms"}, std::tuple{d.crown_bdc, "PMI", "pmi"}}) {
        const Point a = at(d.bore / 2, y), z{a.x + 14, a.y};
        d.svg.mark(id);
        d.svg.line(a, z, {soft_ink, 1.5, "none", 1, "3 2"});
        d.svg.mark(nullptr);
        d.labels.avoid_line({a, z});
        std::vector<Point> places;
        for (const double dy : {5.0, -4.0, 14.0, -13.0, 22.0, -21.0})
            places.push_back({z.x + 4, z.y + dy});
        d.svg.text(d.labels.place(name, centre_style, places), name, centre_style);
    }
}

// The piston, the crank circle with its 36 steps, the rod, the crank and
// their pins.
void mechanism_moving_parts(MechanismDrawing& d)
{
    const auto& at = d.at;
    const Point crown_left = at(-d.bore / 2, d.crown);
    d.svg.mark("pistone");
    d.svg.rect(crown_left, d.k * d.bore, d.k * d.piston_height, {ink, 1.5, piston_fill});
    d.svg.mark(nullptr);
    const Point pc = at(d.bore / 2, d.crown - d.piston_height);
    d.labels.avoid_line({crown_left, {pc.x, crown_left.y}, pc, {crown_left.x, pc.y}, crown_left});
    std::vector<Point> circle;
    for (int n = 0; n <= 72; ++n)
        circle.push_back(at(d.r * std::sin(n * 3.14159265358979 / 36), -d.r * std::cos(n * 3.14159265358979 / 36)));
    d.svg.mark("giro");
    d.svg.polyline(circle, {soft_ink, 1, "none", 1, "4 3"});
    d.svg.mark(nullptr);
    d.labels.avoid_line(circle);
    Path steps;
    for (const CrankStep& s : d.p.sweep.steps)
        if (std::isfinite(static_cast<double>(s.alfa)))
            steps.dot(at(d.r * std::sin(s.alfa), -d.r * std::cos(s.alfa)), 2);
    d.svg.path(steps, {"none", 0, soft_ink});
    d.svg.mark("biella");
    d.svg.line(d.W, d.P, {rod_colour, 7});
    d.svg.mark("manovella");
    d.svg.line(d.O, d.P, {ink, 5});
    d.svg.mark(nullptr);
    d.labels.avoid_line({d.W, d.P});
    d.labels.avoid_line({d.O, d.P});
    d.svg.circle(d.P, 6, {marked_colour, 2.2, "white"});
    d.svg.mark("spinotto");
    d.svg.circle(d.W, 3.5, {ink, 1.5, "white"});
    d.svg.mark("albero");
    d.svg.circle(d.O, 4, {ink, 1.5, ink});
    d.svg.mark(nullptr);
    for (const Point& q : {d.P, d.W, d.O})
        d.labels.obstacle(Box{q.x, q.y, q.x, q.y}.grown(7));
}

// The sense of rotation: an arc beyond the circle, ahead of the pin.
void mechanism_rotation(MechanismDrawing& d)
{
    std::vector<Point> arc;
    const double far = d.r + 11 / d.k;
    for (int n = 0; n <= 12; ++n) {
        const double a = d.alfa + 0.2 + n * 0.05;
        arc.push_back(d.at(far * std::sin(a), -far * std::cos(a)));
    }
    d.svg.polyline(arc, {soft_ink, 1.5});
    const Point end = arc.back(), before = arc[arc.size() - 2];
    const double len = std::hypot(end.x - before.x, end.y - before.y);
    if (len > 0) {
        const Point u{(end.x - before.x) / len, (end.y - before.y) / len};
        d.svg.polygon({{end.x + u.x * 7, end.y + u.y * 7},
                       {end.x - u.y * 4, end.y + u.x * 4},
                       {end.x + u.y * 4, end.y - u.x * 4}},
                      {"none", 0, soft_ink});
    }
    d.labels.avoid_line(arc);
}

// A force to draw: its name, its value, where its arrow starts and points.
struct Drawn {
    const char* name;
    double force;
    Point tail, direction;
    const char* colour;
};

// Each force's sense: a positive gas force pushes the piston towards bottom
// dead centre, and the rod then presses it against the wall away from the
// crank pin (the left one on compression), whose reaction Fn points inward;
// a negative value points the other way.  The forces not finite, not drawn.
std::vector<Drawn> mechanism_forces(const MechanismDrawing& d, const Forces& f, std::vector<std::string>& not_finite)
{
    const double sign = f.Ft < 0 ? -1.0 : 1.0;
    const double inward = (d.compression ? 1 : -1) * (f.Fn < 0 ? -1 : 1);  // along x on the page
    const Point contact = d.at(inward > 0 ? -d.bore / 2 : d.bore / 2, d.wrist_y);
    const double rod_dx = d.P.x - d.W.x, rod_dy = d.P.y - d.W.y, rod_len = std::hypot(rod_dx, rod_dy);
    // The friction against the piston's motion, as the model signs it: down
    // the page on compression, when the piston rises.
    const double against = d.compression ? 1 : -1;
    // The rod's force on the crank pin, along the rod: its tip at the pin
    // where it pushes it, its tail at the pin where it pulls it.
    const Point along_rod = rod_len > 0 ? Point{sign * rod_dx / rod_len, sign * rod_dy / rod_len} : Point{0, 0};
    std::vector<Drawn> drawn;
    for (const Drawn& a :
         {Drawn{"Ft", f.Ft, d.at(-d.bore / 4, d.crown), {0, sign}, ft_colour},
          Drawn{"Fn", f.Fn, contact, {inward, 0}, fn_colour},
          Drawn{"Fa", f.Fa, {contact.x + inward * 4, contact.y}, {0, against * (f.Fa < 0 ? -1 : 1)}, fa_colour},
          Drawn{"Fb", f.rod, d.P, along_rod, rod_force_colour}}) {
        if (std::isfinite(a.force) && (a.direction.x != 0 || a.direction.y != 0))
            drawn.push_back(a);
        else
            not_finite.push_back(a.name);
    }
    return drawn;
}

// What the arrows do not show: the forces not finite, those too small for
// the scale, a gas that pulls.
void mechanism_force_notes(MechanismDrawing& d, const std::vector<std::string>& not_finite,
                           const std::vector<std::string>& short_ones, double per_unit)
{
    if (!not_finite.empty()) {
        const bool one = not_finite.size() == 1;
        d.notes.push_back(listed(not_finite) + (one ? " non è finita" : " non sono finite") +
                          " a questo passo (P = " + display_number(d.row.P) +
                          " atm): " + (one ? "la sua freccia non è disegnata." : "le loro frecce non sono disegnate."));
    }
    if (!short_ones.empty()) {
        const std::string names = listed(short_ones);
        const bool one = short_ones.size() == 1;
        d.notes.push_back(names + (one ? " è troppo piccola" : " sono troppo piccole") +
                          " per la scala delle frecce: " + (one ? "la sua freccia ha" : "le loro frecce hanno") +
                          " la lunghezza minima, quella di " +
                          display_number(std::round(shortest_arrow / d.k * 10) / 10) + " mm del motore o di " +
                          display_number(std::stod(general_text(shortest_arrow * per_unit, 3))) + " N, e non " +
                          (one ? "la sua." : "la loro."));
    }
    if (d.f.Ft < 0)
        d.notes.push_back("La pressione relativa è negativa (P = " + display_number(d.row.P) +
                          " atm): il gas tira il pistone verso il PMS, e Ft, Fn, Fattr e la forza della biella "
                          "puntano al contrario. Nel modello Fattr = coeff_attr · Fn cambia segno con Fn: spinge "
                          "il pistone nel verso del moto e La diminuisce, mentre un attrito vero si opporrebbe "
                          "sempre al moto.");
}

// The largest of the forces of the turn, of the cycle and of its reference,
// or of the side forces Fn and Fattr alone: one scale for both cycles, so
// that a played turn keeps it.
double largest_force(const PlotData& p, bool side)
{
    double largest = 0;
    for (const PlotData* cycle : {&p, p.reference.get()})
        for (const CrankStep& s : cycle ? cycle->sweep.steps : std::array<CrankStep, crank_steps>{}) {
            const Forces g = forces_of(s);
            for (const double v : {g.Fn, g.Fa, side ? 0.0 : g.Ft, side ? 0.0 : g.rod})
                if (std::isfinite(v))
                    largest = std::fmax(largest, std::fabs(v));
        }
    return largest;
}

// An arrow's length on the page for `force`, at least the shortest.
double arrow_length(double force, double per_unit, bool& short_one)
{
    const double l = std::fabs(force) / per_unit;
    short_one = l < shortest_arrow;
    return short_one ? shortest_arrow : l;
}

// Whether the reference's forces at this step differ from the cycle's, so
// that the figure draws them.
bool reference_apart(const MechanismDrawing& d)
{
    if (!d.p.reference)
        return false;
    const Forces g = forces_of(crank_step_at(d.p.reference->sweep, d.row.i * 10));
    auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    return !(same(g.Ft, d.f.Ft) && same(g.Fn, d.f.Fn) && same(g.Fa, d.f.Fa) && same(g.rod, d.f.rod));
}

// The reference's forces at the same step, dashed, from the same points and
// on the same scale; their values said under the step's numbers.
void mechanism_reference_arrows(MechanismDrawing& d, double per_unit)
{
    const CrankStep& theirs = crank_step_at(d.p.reference->sweep, d.row.i * 10);
    std::vector<std::string> not_finite;
    for (Drawn& a : mechanism_forces(d, forces_of(theirs), not_finite)) {
        bool short_one = false;
        const double l = arrow_length(a.force, per_unit, short_one);
        if (a.name == std::string("Fb") && !(a.force < 0))
            a.tail = {d.P.x - a.direction.x * l, d.P.y - a.direction.y * l};
        const std::string id = std::string("riferimento-") + a.name;
        const Point tip = dashed_arrow(d.svg, a.tail, a.direction, l, a.colour, id.c_str());
        d.labels.avoid_line({a.tail, tip});
        d.labels.uncrossed(a.tail, tip);
    }
}

// The forces' arrows; the forces drawn, each with the tip of its arrow.
std::vector<std::pair<Drawn, Point>> mechanism_arrows(MechanismDrawing& d, double per_unit)
{
    std::vector<std::string> short_ones, not_finite;
    std::vector<std::pair<Drawn, Point>> arrows;
    for (Drawn& a : mechanism_forces(d, d.f, not_finite)) {
        const std::string id = std::string("forza-") + a.name;
        bool short_one = false;
        const double l = arrow_length(a.force, per_unit, short_one);
        if (short_one)
            short_ones.push_back(a.name);
        if (a.name == std::string("Fb") && !(d.f.Ft < 0))
            a.tail = {d.P.x - a.direction.x * l, d.P.y - a.direction.y * l};
        const Point tip = arrow(d.svg, a.tail, a.direction, l, a.colour, id.c_str());
        d.labels.avoid_line({a.tail, tip});
        d.labels.uncrossed(a.tail, tip);
        arrows.push_back({a, tip});
    }
    mechanism_force_notes(d, not_finite, short_ones, per_unit);
    return arrows;
}

// Each arrow named with its value as near its tip as there is room
// (farther off, with a leader that crosses no arrow); the side forces
// where the enlarged view does not name them.
void mechanism_names(MechanismDrawing& d, const std::vector<std::pair<Drawn, Point>>& arrows, bool enlarged)
{
    for (const auto& [a, tip] : arrows) {
        if (enlarged && (a.name == std::string("Fn") || a.name == std::string("Fa")))
            continue;
        const std::string said = std::string(a.name) + " " + newtons(a.force);
        const TextStyle style{tick_size, Anchor::start, true, a.colour};
        Leader leader;
        d.svg.text(d.labels.place_near(said, style, tip, &leader, 3), said, style);
        if (leader.drawn) {
            d.svg.mark("richiamo");
            d.svg.line(leader.from, leader.to, {a.colour, 1});
            d.svg.mark(nullptr);
        }
    }
}

// The enlargement of the side forces: the largest of 1, 2 or 5 times a
// power of ten that keeps the largest side force of the turn, of both
// cycles, `longest` long; 1 where they are already to scale.
double side_enlargement(const PlotData& p, double per_unit, double longest)
{
    const double side = largest_force(p, true);
    double times = 1;
    for (double t = 1; t <= 1e12 && side > 0 && std::isfinite(side); t *= 10)
        for (const double m : {1.0, 2.0, 5.0})
            if (side * t * m / per_unit <= longest)
                times = t * m;
    return times;
}

// Where the enlarged view goes: in the panel at its right edge, as low as
// it covers nothing (the left is the gas force's name's); else in a band of
// its own below the panel.
Box enlarged_box(MechanismDrawing& d, double box_width, double box_height)
{
    std::vector<Box> places;
    const double left = mechanism_left + mechanism_width - box_width;
    for (double bottom = d.panel_bottom; bottom - box_height >= d.panel_top; bottom -= 10)
        places.push_back({left, bottom - box_height, left + box_width, bottom});
    Box box;
    if (d.labels.take_free(places, box))
        return box;
    box = {mechanism_left + mechanism_width - box_width, d.panel_bottom, mechanism_left + mechanism_width,
           d.panel_bottom + box_height};
    d.panel_bottom += box_height;
    return box;
}

// The side forces Fn and Fattr, nearly always short on the scale of Ft,
// again in a view of their own beside the mechanism, enlarged so that the
// largest of the turn is as long as a main arrow: a piece of the wall, the
// two arrows from its point of contact, their names and values, and a scale
// bar of their own.  Nothing where they are already to scale.  Returns
// whether it was drawn, when the main arrows need not name them.
bool mechanism_enlarged(MechanismDrawing& d, double per_unit)
{
    constexpr double box_width = 180, box_height = 250, longest = 110;
    const double times = side_enlargement(d.p, per_unit, longest);
    std::vector<std::string> not_finite;
    const std::vector<Drawn> drawn = mechanism_forces(d, d.f, not_finite);
    if (times < 2 || !not_finite.empty())
        return false;
    const Box box = enlarged_box(d, box_width, box_height);
    const TextStyle title{tick_size, Anchor::start, true, soft_ink};
    d.svg.text({box.left + 4, box.top + 16}, "Fn e Fattr", title);
    d.svg.text({box.left + 4, box.top + 34}, "ingrandite " + display_number(times) + " volte", title);
    const double inward = (d.compression ? 1 : -1) * (d.f.Fn < 0 ? -1 : 1);  // as the main arrows
    const Point contact{inward > 0 ? box.left + 40 : box.right - 40, box.top + 100};
    d.svg.mark("ingrandimento");
    d.svg.line({contact.x, contact.y - 50}, {contact.x, contact.y + 50}, {ink, 3});
    d.svg.mark(nullptr);
    double line_y = box.top + 178;
    for (const Drawn& a : drawn) {
        const bool fn = a.name == std::string("Fn");
        if (!fn && a.name != std::string("Fa"))
            continue;
        const Point tail = fn ? contact : Point{contact.x + inward * 4, contact.y};
        const double l = std::fmax(std::fabs(a.force) * times / per_unit, 4.0);
        const std::string id = std::string("ingrandita-") + a.name;
        arrow(d.svg, tail, a.direction, l, a.colour, id.c_str());
        // Each name and value on a line of its own under the wall.
        d.svg.text({box.left + 4, line_y}, std::string(a.name) + " " + newtons(a.force),
                   {tick_size, Anchor::start, true, a.colour});
        line_y += line_height;
    }
    const double bar_n = round_up(per_unit * 40 / times), bar = bar_n * times / per_unit;
    d.svg.mark("scala-ingrandita");
    d.svg.line({box.left + 4, box.bottom - 12}, {box.left + 4 + bar, box.bottom - 12}, {ink, 2.5});
    d.svg.mark(nullptr);
    d.svg.text({box.left + 10 + bar, box.bottom - 7}, display_number(bar_n) + " N", line_style);
    return true;
}

// The numbers of the step, as the table of the crank steps stores them, in
// two columns below the mechanism; under them the scales, as bars of a
// round length of the engine and a round force.  Returns their bottom.
double mechanism_numbers(MechanismDrawing& d, double per_mm)
{
    Svg& svg = d.svg;
    const CrankStep& row = d.row;
    double y = paragraph(svg, {margin, d.panel_bottom + 30}, width - 2 * margin,
                         "Passo di " + std::to_string(row.i * 10) + "° (" +
                             (d.compression ? "compressione" : "espansione") + ")",
                         {tick_size, Anchor::start, true});
    const double beta = std::atan(static_cast<double>(row.tgbeta)) * 180 / 3.14159265358979;
    const std::vector<std::string> columns[2] = {
        {"alfa = " + stored(row.alfa) + " rad", "tgbeta = " + stored(row.tgbeta), "β = " + display_number(beta) + "°",
         "px = " + stored(row.psucc) + " mm", "V = " + stored(row.V) + " cm³"},
        {"P = " + stored(row.P) + " atm (relativa)",
         "P + 1 = " + display_number(static_cast<double>(row.P) + 1) + " atm (assoluta)",
         "Ft = " + stored(row.Ft) + " N", "Fn = " + stored(row.Fn) + " N", "Fa = " + stored(row.Fattr) + " N",
         "La = " + stored(row.Lattr) + " J, finora"}};
    double column_bottom = y;
    for (int c = 0; c < 2; ++c) {
        double line_y = y;
        for (const std::string& line : columns[c]) {
            svg.text({c == 0 ? margin : width / 2 - 10, line_y}, line, line_style);
            line_y += line_height;
        }
        column_bottom = std::fmax(column_bottom, line_y);
    }
    if (reference_apart(d)) {
        const CrankStep& r = crank_step_at(d.p.reference->sweep, row.i * 10);
        const Forces g = forces_of(r);
        column_bottom =
            paragraph(svg, {margin, column_bottom + 4}, width - 2 * margin,
                      "Riferimento, allo stesso passo: P = " + stored(r.P) + " atm, Ft = " + newtons(g.Ft) +
                          ", Fn = " + newtons(g.Fn) + ", Fa = " + newtons(g.Fa) + ", Fb = " + newtons(g.rod),
                      {tick_size, Anchor::start, false, reference_colour});
    }
    const double per_unit = per_mm / d.k;
    const double bar_mm = round_up(40 / d.k), bar_n = round_up(per_mm * 40 / d.k);
    y = column_bottom + 10;
    double x = margin;
    for (const auto& [length_page, said] : {std::pair{bar_mm * d.k, display_number(bar_mm) + " mm del motore"},
                                            std::pair{bar_n / per_unit, display_number(bar_n) + " N delle frecce"}}) {
        svg.mark("scala");
        svg.line({x, y}, {x + length_page, y}, {ink, 2.5});
        svg.mark(nullptr);
        svg.text({x + length_page + 8, y + 5}, said, line_style);
        x = width / 2 - 10;
    }
    return y + 16;
}

// Below: the legend from `y`, then what is odd; returns the bottom.
double mechanism_legend(MechanismDrawing& d, double y)
{
    const bool compression = d.compression;
    const bool held = !(d.row.V > (compression ? d.p.cycle.V2 : d.p.cycle.V3));
    // A real cycle's loss turns the adiabatic into the polytropic through the real end.
    const bool polytropic =
        (compression ? compression_exponent(d.p.data, d.p.cycle) : expansion_exponent(d.p.data, d.p.cycle)) != gas::k;
    std::vector<LegendEntry> entries = {
        {[](Svg&, Point) {},
         std::string(compression ? "Compressione (10°–180°): il pistone sale verso il PMS; "
                                 : "Espansione (190°–360°): il pistone scende verso il PMI; ") +
             (held ? (compression ? "pressione tenuta a P2, perché V ≤ V2" : "pressione tenuta a P3, perché V ≤ V3")
              : polytropic ? std::string("pressione della politropica dallo stato ") + (compression ? "1" : "3") +
                                 ", con n = " + display_number(compression ? d.p.cycle.n_c : d.p.cycle.n_e)
                           : std::string("pressione dell'adiabatica dallo stato ") + (compression ? "1" : "3"))},
        {stroke_sample({ft_colour, 3}),
         "Ft, la forza del gas sul pistone, P · Sup_cil · 9.81: 1 atm come 1 kgf/cm², e 9.81 N per kgf"},
        {stroke_sample({fn_colour, 3}),
         std::string("Fn, la reazione della parete alla spinta della biella, ") +
             (compression ? "Ft\u00a0·\u00a0tgbeta" : "−Ft\u00a0·\u00a0tgbeta, in espansione")},
        {stroke_sample({fa_colour, 3}),
         d.f.Ft < 0 ? "Fa, l'attrito sulla parete, coeff_attr · Fn: con la pressione negativa, nel verso del moto "
                      "del pistone (sotto)"
                    : "Fa, l'attrito sulla parete, coeff_attr · Fn, contro il moto del pistone"},
        {stroke_sample({rod_force_colour, 3}), "Fb, la forza della biella sul perno di manovella, Ft/cos\u00a0β"},
        {swatch(gas_colour, 0.6), "il gas sopra il pistone, più scuro quanto più alta è la sua pressione assoluta"},
    };
    if (reference_apart(d))
        entries.push_back({stroke_sample({soft_ink, 2, "none", 1, "5 3"}),
                           "tratteggiate, le forze del riferimento allo stesso passo, sulla stessa scala"});
    double bottom = legend_block(d.svg, margin, y + 14, width - 2 * margin, entries) + 24;
    // The model's cylinder has no clearance volume.
    if (held)
        d.notes.push_back(compression
                              ? "Il modello non ha volume morto: oltre V2 il pistone prosegue fino al PMS, dove "
                                "V = 0, e la pressione resta P2."
                              : "Il modello non ha volume morto: dal PMS, dove V = 0, la pressione resta P3 "
                                "finché il volume non supera V3.");
    for (const std::string& n : d.notes)
        bottom = paragraph(d.svg, {margin, bottom}, width - 2 * margin, n, note);
    return bottom;
}

}  // namespace

double mechanism_figure(Svg& svg, const PlotData& p, double top, int angle)
{
    MechanismDrawing d(svg, p, top, angle);
    if (!d.geometry) {
        svg.rect({mechanism_left, d.panel_top}, mechanism_width, 60, {"black", 1});
        svg.text({mechanism_left + 8, d.panel_top + 36}, "nessun valore finito da disegnare", note);
        return mechanism_legend(d, d.panel_bottom);
    }
    mechanism_gas(d);
    mechanism_cylinder(d);
    mechanism_moving_parts(d);
    mechanism_rotation(d);
    // One scale for the forces of the turn, of both cycles.
    const double per_mm = round_up(largest_force(p, false) / (longest_arrow / d.k));  // N per mm of the engine drawn
    const double per_unit = per_mm / d.k;                                             // N per page unit
    const std::vector<std::pair<Drawn, Point>> arrows = mechanism_arrows(d, per_unit);
    if (reference_apart(d))
        mechanism_reference_arrows(d, per_unit);
    else if (p.reference)
        d.notes.push_back(coincide_note);
    const bool enlarged = mechanism_enlarged(d, per_unit);
    mechanism_names(d, arrows, enlarged);
    return mechanism_legend(d, mechanism_numbers(d, per_mm));
}

std::string mechanism_summary(const PlotData& p, int angle)
{
    const CrankStep& r = crank_step_at(p.sweep, angle);
    return "Il meccanismo al passo di " + std::to_string(r.i * 10) +
           "°: corsa dal punto morto inferiore px = " + display_number(r.psucc) +
           " mm, pressione relativa P = " + display_number(r.P) + " atm, Ft = " + newtons(r.Ft) +
           ", Fn = " + newtons(r.Fn) + ", Fattr = " + newtons(r.Fattr) + ", La = " + joule(r.Lattr) + ".";
}
