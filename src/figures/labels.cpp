#include "figures/labels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr double legend_line = 21;
constexpr TextStyle legend_text{tick_size};
constexpr double cell = 2;                // the ink grid's cell, in page units
constexpr long long ink_weight = 100000;  // a cell of ink under a label: worse than any number of crank steps

// The column or row of the grid's cell that holds `offset` (page units
// from the grid's origin) along an axis of `count` cells; -1 or `count`
// for any offset before or past them (-1 for a NaN).  A floor cheaper
// than std::floor's.
int cell_of(double offset, int count)
{
    const double at = offset / cell;
    if (!(at > -1))
        return -1;
    if (at >= count)
        return count;
    const int truncated = static_cast<int>(at);
    return static_cast<double>(truncated) > at ? truncated - 1 : truncated;
}

// Places to try at these points, in their order, nothing known of them.
std::vector<Place> as_places(const std::vector<Point>& points)
{
    std::vector<Place> places;
    places.reserve(points.size());
    for (const Point& p : points)
        places.push_back({0, p});
    return places;
}

}  // namespace

Labels::Labels(Box bounds)
    : bounds_(bounds), columns_(std::max(1, static_cast<int>(std::ceil((bounds.right - bounds.left) / cell)) + 1)),
      rows_(std::max(1, static_cast<int>(std::ceil((bounds.bottom - bounds.top) / cell)) + 1)),
      ink_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0),
      sums_(new int[static_cast<std::size_t>(columns_ + 1) * static_cast<std::size_t>(rows_)]),
      valid_to_(static_cast<std::size_t>(rows_), 0)
{
    for (std::size_t r = 0; r < static_cast<std::size_t>(rows_); ++r)
        sums_[r * (static_cast<std::size_t>(columns_) + 1)] = 0;
}

void Labels::mark(int column, int row)
{
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_)
        return;
    unsigned char& cell =
        ink_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
    if (cell == 0) {
        cell = 1;
        sums_hold_before(row, column);
    }
}

void Labels::sums_hold_before(int row, int column)
{
    int& valid = valid_to_[static_cast<std::size_t>(row)];
    valid = std::min(valid, column);
}

void Labels::avoid_line(const std::vector<Point>& points)
{
    // The cell marked last: the next mark, half a cell on, is often in it.
    int last_column = -2, last_row = -2;
    for (std::size_t n = 1; n < points.size(); ++n) {
        Point a = points[n - 1], b = points[n];
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
            continue;
        // Only the part inside the bounds, then a mark every half cell along it.
        if (std::fmax(a.x, b.x) < bounds_.left || std::fmin(a.x, b.x) > bounds_.right ||
            std::fmax(a.y, b.y) < bounds_.top || std::fmin(a.y, b.y) > bounds_.bottom)
            continue;
        // A mark's cell moves monotonically along the line, rounding and all:
        // where the first and the last marks share a cell, so do all of them.
        const int first_column = cell_of(a.x - bounds_.left, columns_), first_row = cell_of(a.y - bounds_.top, rows_);
        if (first_column == cell_of(a.x + (b.x - a.x) - bounds_.left, columns_) &&
            first_row == cell_of(a.y + (b.y - a.y) - bounds_.top, rows_)) {
            if (first_column != last_column || first_row != last_row)
                mark(first_column, first_row);
            last_column = first_column;
            last_row = first_row;
            continue;
        }
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length > 1e5)
            continue;
        const int marks = static_cast<int>(length / (cell / 2)) + 1;
        for (int k = 0; k <= marks; ++k) {
            const double t = static_cast<double>(k) / marks;
            const int column = cell_of(a.x + t * (b.x - a.x) - bounds_.left, columns_),
                      row = cell_of(a.y + t * (b.y - a.y) - bounds_.top, rows_);
            if (column != last_column || row != last_row)
                mark(column, row);
            last_column = column;
            last_row = row;
        }
    }
}

void Labels::avoid_area(const std::vector<Point>& points)
{
    if (points.size() < 3)
        return;
    avoid_line(points);
    avoid_line({points.back(), points.front()});
    // Each row of cells, filled between the crossings of its middle with
    // the edges: each edge gives its crossings to the rows it spans only,
    // and each row's are sorted.
    const bool finite = std::all_of(points.begin(), points.end(), [](Point p) { return std::isfinite(p.y); });
    // The rows whose middles may lie between an edge's ends, a row to spare
    // each side; all of them where an end is not a number.
    auto rows_of = [&](Point a, Point b) {
        if (!finite)
            return std::pair{0, rows_ - 1};
        return std::pair{std::max(0, cell_of(std::fmin(a.y, b.y) - bounds_.top, rows_) - 1),
                         std::min(rows_ - 1, cell_of(std::fmax(a.y, b.y) - bounds_.top, rows_) + 1)};
    };
    // Two passes over the edges: how many crossings each row may have, then
    // the crossings, in each row's own stretch of one list.
    std::vector<std::size_t> starts(static_cast<std::size_t>(rows_) + 1, 0);
    for (std::size_t n = 0; n < points.size(); ++n) {
        const auto [first, last] = rows_of(points[n], points[(n + 1) % points.size()]);
        for (int row = first; row <= last; ++row)
            ++starts[static_cast<std::size_t>(row) + 1];
    }
    for (std::size_t r = 1; r < starts.size(); ++r)
        starts[r] += starts[r - 1];
    std::vector<double> crossings(starts.back());
    std::vector<std::size_t> ends(starts.begin(), starts.end() - 1);
    for (std::size_t n = 0; n < points.size(); ++n) {
        const Point a = points[n], b = points[(n + 1) % points.size()];
        const auto [first, last] = rows_of(a, b);
        for (int row = first; row <= last; ++row) {
            const double y = bounds_.top + (row + 0.5) * cell;
            if ((a.y > y) != (b.y > y))
                crossings[ends[static_cast<std::size_t>(row)]++] = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
        }
    }
    for (int row = 0; row < rows_; ++row) {
        double* from = crossings.data() + starts[static_cast<std::size_t>(row)];
        double* to = crossings.data() + ends[static_cast<std::size_t>(row)];
        std::sort(from, to);
        for (double* c = from; c + 1 < to; c += 2) {
            const int left = std::max(0, cell_of(c[0] - bounds_.left, columns_));
            const int right = std::min(columns_ - 1, cell_of(c[1] - bounds_.left, columns_));
            if (left <= right) {
                // The run of cells at once; the row's sums hold no further than its start.
                std::fill_n(ink_.begin() + static_cast<std::ptrdiff_t>(row) * columns_ + left, right - left + 1, 1);
                sums_hold_before(row, left);
            }
        }
    }
}

namespace {

// The cells of an axis of `count` cells from the one holding `from` to the
// one holding `to` (page units, the grid starting at `origin`): the first
// and one past the last, within the grid.
CellSpan cells(double from, double to, double origin, int count)
{
    const int first = cell_of(from - origin, count), last = cell_of(to - origin, count);
    return {static_cast<std::size_t>(std::clamp(first, 0, count)),
            static_cast<std::size_t>(std::clamp(last + 1, 0, count))};
}

}  // namespace

long Labels::ink_in(const Box& box)
{
    if (!std::isfinite(box.left) || !std::isfinite(box.right) || !std::isfinite(box.top) || !std::isfinite(box.bottom))
        return 0;
    return ink_in(cells(box.left, box.right, bounds_.left, columns_), cells(box.top, box.bottom, bounds_.top, rows_));
}

long Labels::ink_in(CellSpan columns, CellSpan rows)
{
    if (columns.end <= columns.begin || rows.end <= rows.begin)
        return 0;
    const std::size_t width = static_cast<std::size_t>(columns_) + 1;
    long ink = 0;
    for (std::size_t r = rows.begin; r < rows.end; ++r) {
        if (static_cast<std::size_t>(valid_to_[r]) < columns.end)
            bring_up_to_date(r, columns.end);
        ink += sums_[r * width + columns.end] - sums_[r * width + columns.begin];
    }
    return ink;
}

void Labels::bring_up_to_date(std::size_t row, std::size_t column)
{
    int* sums = &sums_[row * (static_cast<std::size_t>(columns_) + 1)];
    const unsigned char* marked = &ink_[row * static_cast<std::size_t>(columns_)];
    // A row's sums are brought up to date from its first new mark on, as
    // far as a box reads them.
    std::size_t c = static_cast<std::size_t>(valid_to_[row]);
    int sum = sums[c];
    for (; c + 4 <= column; c += 4) {  // four at a time: most of a figure's rows are read whole once
        const int a = sum + marked[c], b = a + marked[c + 1], d = b + marked[c + 2];
        sum = d + marked[c + 3];
        sums[c + 1] = a;
        sums[c + 2] = b;
        sums[c + 3] = d;
        sums[c + 4] = sum;
    }
    for (; c < column; ++c) {
        sum += marked[c];
        sums[c + 1] = sum;
    }
    valid_to_[row] = static_cast<int>(column);
}

Point Labels::place(const std::string& text, const TextStyle& style, const std::vector<Point>& candidates)
{
    return least_bad(text, style, as_places(candidates), [](const Box&, long long) { return 0LL; });
}

namespace {

// What a place that needs a leader scores at least, beside its distance.
constexpr long long far_score = 50000;

// The point of the box nearest to `p`.
Point nearest_in(const Box& box, Point p)
{
    return {std::clamp(p.x, box.left, box.right), std::clamp(p.y, box.top, box.bottom)};
}

// Whether the segment from a to b passes through the inside of the box:
// the part of it between the box's sides, clipped axis by axis.
bool through(const Box& box, Point a, Point b)
{
    double from = 0, to = 1;
    const double d[2] = {b.x - a.x, b.y - a.y}, start[2] = {a.x, a.y};
    const double low[2] = {box.left, box.top}, high[2] = {box.right, box.bottom};
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            if (!(start[axis] > low[axis] && start[axis] < high[axis]))
                return false;
            continue;
        }
        double t0 = (low[axis] - start[axis]) / d[axis], t1 = (high[axis] - start[axis]) / d[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        from = std::fmax(from, t0);
        to = std::fmin(to, t1);
    }
    return from < to;
}

// Whether the segments a-b and c-d cross, each strictly between its ends.
bool crossing(Point a, Point b, Point c, Point d)
{
    auto side = [](Point p, Point q, Point r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    const double d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Sorts the places by their squared distances, those at the same distance
// in the order they come: first into bands of the distance, kept in order,
// then each band by itself, where a sort of them all took most of a
// label's time.
void nearest_first(std::vector<Place>& places)
{
    constexpr double band = 16;  // of squared distance: a few places each
    double farthest = 0;
    for (const auto& place : places)
        farthest = std::fmax(farthest, place.squared);
    const std::size_t bands = static_cast<std::size_t>(std::fmin(farthest / band, 1e6)) + 1;
    std::vector<std::size_t> starts(bands + 1, 0);
    auto band_of = [&](double squared) {
        return std::min(bands - 1, static_cast<std::size_t>(std::fmax(squared, 0.0) / band));
    };
    for (const auto& place : places)
        ++starts[band_of(place.squared) + 1];
    for (std::size_t b = 1; b <= bands; ++b)
        starts[b] += starts[b - 1];
    std::vector<Place> sorted(places.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const auto& place : places)
        sorted[next[band_of(place.squared)]++] = place;
    // Each band by insertion, which keeps equal distances in their order.
    for (std::size_t b = 0; b < bands; ++b)
        for (std::size_t n = starts[b] + 1; n < starts[b + 1]; ++n)
            for (std::size_t k = n; k > starts[b] && sorted[k].squared < sorted[k - 1].squared; --k)
                std::swap(sorted[k], sorted[k - 1]);
    places = std::move(sorted);
}

}  // namespace

Point Labels::place_beside(const std::string& text, const TextStyle& style, Point at, Point usual,
                           const std::vector<Point>& markers, double enough, Leader* leader, double radius)
{
    std::vector<Point> candidates;
    if (!finer_) {
        // The usual places; where none is free, the finer ones, each also
        // moved by half the name's width either way, for a name squeezed
        // between two lines.
        const Point placed =
            beside(text, style, at, as_places(places_around(at, usual, style)), markers, enough, nullptr, 0);
        if (last_score_ == 0) {
            if (leader)
                *leader = Leader{};
            return placed;
        }
        taken_.pop_back();
        const double half = text_width(text, style.size, style.bold) / 2;
        for (const Point& p : places_around(at, usual, style, true))
            for (const double shift : {0.0, half, -half})
                candidates.push_back({p.x + shift, p.y});
    } else {
        candidates = places_around(at, usual, style, true);
    }
    if (leader) {
        // Farther off, each with its leader.
        const double w = text_width(text, style.size, style.bold), ascent = 0.78 * style.size;
        for (const double distance : {34.0, 46.0, 60.0, 76.0, 94.0, 115.0, 140.0})
            for (int n = 0; n < 32; ++n) {
                const double angle = n * 3.14159265358979 / 16;
                candidates.push_back({at.x + distance * std::cos(angle) * 1.3 - w / 2,
                                      at.y + distance * std::sin(angle) + ascent / 2 - 1});
            }
    }
    return beside(text, style, at, as_places(candidates), markers, enough, leader, radius);
}

namespace {

// The columns' edges, each once and in order, and each column's two as
// indices of them: the columns' first cells rise with x, and so do their
// ends, so the two runs are merged.
std::vector<std::pair<std::size_t, std::size_t>> edges_of(const std::vector<std::pair<double, CellSpan>>& columns,
                                                          std::vector<std::size_t>& edges)
{
    edges.clear();
    for (std::size_t b = 0, e = 0; b < columns.size() || e < columns.size();) {
        const bool begin =
            e >= columns.size() || (b < columns.size() && columns[b].second.begin <= columns[e].second.end);
        const std::size_t edge = begin ? columns[b++].second.begin : columns[e++].second.end;
        if (edges.empty() || edges.back() != edge)
            edges.push_back(edge);
    }
    auto index = [&](std::size_t edge) {
        return static_cast<std::size_t>(std::lower_bound(edges.begin(), edges.end(), edge) - edges.begin());
    };
    std::vector<std::pair<std::size_t, std::size_t>> indices;
    for (const auto& column : columns)
        indices.push_back({index(column.second.begin), index(column.second.end)});
    return indices;
}

}  // namespace

std::vector<Place> Labels::places_within(const TextMeasure& measured, const TextStyle& style, Point at, double reach,
                                         double step, bool clear_only)
{
    const Box shape = text_box({0, 0}, measured, style);  // the text's box at the origin, moved to each place
    // A place whose box lies farther than the reach from `at` along one
    // axis lies beyond it: only the columns and rows within it are tried.
    auto within = [&](double low, double high, double to) {
        return std::fabs(std::clamp(to, low, high) - to) <= reach;
    };
    // The text's box spans along x what its place's x gives, along y what
    // its y gives: the cells of each column and of each row of places are
    // found once, and the ink under a place is the difference of the row's
    // ink summed down two of the columns' edges.
    std::vector<std::pair<double, CellSpan>> columns;
    for (double x = bounds_.left; x <= bounds_.right; x += step)
        if (within(shape.left + x, shape.right + x, at.x)) {
            const Box box = text_box({x, 0}, measured, style);
            columns.push_back({x, cells(box.left, box.right, bounds_.left, columns_)});
        }
    std::vector<std::size_t> edges;
    const std::vector<std::pair<std::size_t, std::size_t>> column_edges = edges_of(columns, edges);
    // The rows of places within reach, and the grid's rows their texts cover.
    std::vector<std::pair<double, CellSpan>> rows_of_places;
    std::size_t first_row = static_cast<std::size_t>(rows_), end_row = 0;
    for (double y = bounds_.top + 0.78 * style.size; y <= bounds_.bottom; y += step)
        if (within(shape.top + y, shape.bottom + y, at.y)) {
            const Box row_box = text_box({0, y}, measured, style);
            const CellSpan rows = cells(row_box.top, row_box.bottom, bounds_.top, rows_);
            rows_of_places.push_back({y, rows});
            if (rows.begin < rows.end) {
                first_row = std::min(first_row, rows.begin);
                end_row = std::max(end_row, rows.end);
            }
        }
    // Each edge's ink summed down those rows: the ink of a row of places
    // is the difference of two of them.
    const std::size_t width = static_cast<std::size_t>(columns_) + 1, last_edge = edges.empty() ? 0 : edges.back();
    end_row = std::max(end_row, first_row);
    std::vector<long> down(edges.size() * (end_row - first_row + 1), 0);
    for (std::size_t r = first_row; r < end_row; ++r) {
        if (static_cast<std::size_t>(valid_to_[r]) < last_edge)
            bring_up_to_date(r, last_edge);
        const long* above = &down[(r - first_row) * edges.size()];
        long* below = &down[(r + 1 - first_row) * edges.size()];
        for (std::size_t e = 0; e < edges.size(); ++e)
            below[e] = above[e] + sums_[r * width + edges[e]];
    }
    std::vector<Place> places;
    places.reserve(rows_of_places.size() * columns.size());
    for (const auto& [y, rows] : rows_of_places) {
        const bool empty = rows.end <= rows.begin;
        const long* from = empty ? nullptr : &down[(rows.begin - first_row) * edges.size()];
        const long* to = empty ? nullptr : &down[(rows.end - first_row) * edges.size()];
        for (std::size_t n = 0; n < columns.size(); ++n) {
            const auto [b, e] = column_edges[n];
            const long ink = empty ? 0 : (to[e] - from[e]) - (to[b] - from[b]);
            if (ink != 0 && clear_only)
                continue;
            const double x = columns[n].first;
            const Point edge = nearest_in({shape.left + x, shape.top + y, shape.right + x, shape.bottom + y}, at);
            const double squared = (edge.x - at.x) * (edge.x - at.x) + (edge.y - at.y) * (edge.y - at.y);
            if (squared <= reach * reach)
                places.push_back({squared, {x, y}, ink});
        }
    }
    return places;
}

Point Labels::place_near(const std::string& text, const TextStyle& style, Point at, Leader* leader, double radius)
{
    // The places of a grid over the bounds within reach of `at`, nearest first.
    constexpr double step = 6, reach = 110, near = 18;
    const TextMeasure measured = measure(text, style);
    // Beyond a near place's distance (its box grown by the gap kept) a place
    // scores at least what beside gives a place that needs a leader.
    auto nearest_with_floors = [&](std::vector<Place>& places) {
        nearest_first(places);
        for (Place& p : places) {
            const double distance = std::sqrt(p.squared);
            p.floor = leader && distance > near + 3 ? far_score + 100 * static_cast<long long>(distance) : 0;
        }
    };
    // First the places with no ink under them alone: where the best of them
    // scores less than a cell of ink, no place with ink can do as well.
    std::vector<Place> clear = places_within(measured, style, at, reach, step, true);
    nearest_with_floors(clear);
    // A free place near enough to need no leader; else the least bad
    // within reach, with its leader.
    std::vector<Point> close;
    for (const Place& p : clear)
        if (p.squared <= near * near)
            close.push_back(p.at);
    Point free;
    if (place_if_free(text, style, close, free)) {
        if (leader)
            *leader = Leader{};
        return free;
    }
    if (!clear.empty()) {
        const Point placed = beside(text, style, at, clear, {}, HUGE_VAL, leader, radius);
        if (last_score_ < ink_weight)
            return placed;
        taken_.pop_back();
        if (leader && leader->drawn)
            leaders_.pop_back();
    }
    std::vector<Place> places = places_within(measured, style, at, reach, step, false);
    nearest_with_floors(places);
    if (places.empty())
        places.push_back({0, at});
    return beside(text, style, at, places, {}, HUGE_VAL, leader, radius);
}

Point Labels::beside(const std::string& text, const TextStyle& style, Point at, const std::vector<Place>& candidates,
                     const std::vector<Point>& markers, double enough, Leader* leader, double radius)
{
    constexpr double neighbourhood = 25, near = 18;
    const bool leaders = leader != nullptr;
    // The leader of a name in `box`: from the marker's edge to the box, a little short of it.
    auto leader_of = [&](const Box& box) {
        const Point end = nearest_in(box.grown(2), at);
        const double length = std::hypot(end.x - at.x, end.y - at.y);
        const double r = length > 0 ? radius / length : 0;
        return Leader{true, {at.x + r * (end.x - at.x), at.y + r * (end.y - at.y)}, end};
    };
    // Far enough off to want a leader: its nearest edge farther from the marker than a near place stands.
    auto far = [&](const Box& box) {
        const Point edge = nearest_in(box, at);
        return leaders && std::hypot(edge.x - at.x, edge.y - at.y) > near;
    };
    const Point placed = least_bad(text, style, candidates, [&](const Box& box, long long enough_bad) {
        const Point middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
        const double own = std::hypot(middle.x - at.x, middle.y - at.y);
        if (far(box)) {
            // Its leader: it names the marker whatever stands nearer, and
            // must cross no other text.
            const Leader l = leader_of(box);
            long long bad = far_score + static_cast<long long>(own) * 100;
            for (std::size_t n = 0; n < taken_.size() && bad < enough_bad; ++n)
                if (!taken_[n].contains(at) && through(taken_[n], l.from, l.to))
                    bad += 100000000;
            // Across an arrow: worse than a label on a few cells of ink.
            for (std::size_t n = 0; n < uncrossed_.size() && bad < enough_bad; ++n)
                if (crossing(l.from, l.to, uncrossed_[n].first, uncrossed_[n].second))
                    bad += 10 * ink_weight;
            return bad;
        }
        const bool nearer_another = std::any_of(markers.begin(), markers.end(), [&](Point o) {
            if (std::isfinite(enough) && std::hypot(o.x - at.x, o.y - at.y) <= neighbourhood)
                return false;
            return !(o.x == at.x && o.y == at.y) &&
                   std::hypot(middle.x - o.x, middle.y - o.y) < std::fmin(own, enough) + 2;
        });
        return nearer_another ? 10000000LL : 0LL;
    });
    if (leaders) {
        const Box box = text_box(placed, text, style);
        *leader = far(box.grown(1.5)) ? leader_of(box.grown(1.5)) : Leader{};
        if (leader->drawn)
            leaders_.push_back(*leader);
    }
    return placed;
}

Point Labels::least_bad(const std::string& text, const TextStyle& style, const std::vector<Place>& candidates,
                        const std::function<long long(const Box&, long long)>& also)
{
    Point best = candidates.front().at;
    long long fewest = -1;
    Box best_box{};
    const TextMeasure measured = measure(text, style);
    for (const Place& place : candidates) {
        if (fewest >= 0 && fewest <= place.floor)
            break;
        // The ink read beforehand already as bad as the best so far.
        if (fewest >= 0 && ink_weight * place.ink >= fewest)
            continue;
        const Point& c = place.at;
        // Apart from other texts by a gap, from the lines by the grid's
        // cell, and inside the bounds.
        const Box glyphs = text_box(c, measured, style), box = glyphs.grown(1.5);
        long long bad = 0;
        // Beyond the bounds is worst, on another text next, then across
        // ink: covering any number of points is better than any of them.
        // Every term adds, so a place is given up as soon as it scores as
        // much as the best so far: the cheap terms first.
        auto worse = [&] { return fewest >= 0 && bad >= fewest; };
        const Box edge = glyphs.grown(0.5);
        if (edge.left < bounds_.left || edge.right > bounds_.right || edge.top < bounds_.top ||
            edge.bottom > bounds_.bottom)
            bad += 100000000000LL;
        bad += ink_weight * (place.ink >= 0 ? place.ink : ink_in(glyphs));
        for (std::size_t n = 0; n < taken_.size() && !worse(); ++n)
            bad += taken_[n].overlaps(box) ? 100000000 : 0;
        for (std::size_t n = 0; n < leaders_.size() && !worse(); ++n)
            bad += through(glyphs, leaders_[n].from, leaders_[n].to) ? 20 * ink_weight : 0;
        for (std::size_t n = 0; n < avoided_.size() && !worse(); ++n)
            bad += box.contains(avoided_[n].first) ? avoided_[n].second : 0;
        if (!worse())
            bad += also(box, fewest >= 0 ? fewest - bad : std::numeric_limits<long long>::max());
        if (fewest < 0 || bad < fewest) {
            fewest = bad;
            best = c;
            best_box = box;
        }
        if (bad == 0)
            break;
    }
    taken_.push_back(best_box);
    last_score_ = fewest;
    return best;
}

bool Labels::place_if_free(const std::string& text, const TextStyle& style, const std::vector<Point>& candidates,
                           Point& at)
{
    const TextMeasure measured = measure(text, style);
    for (const Point& c : candidates) {
        // Apart from other texts by a gap, from the lines by the grid's
        // cell, and inside the bounds.
        const Box glyphs = text_box(c, measured, style), box = glyphs.grown(1.5);
        const Box edge = glyphs.grown(0.5);
        bool free = edge.left >= bounds_.left && edge.right <= bounds_.right && edge.top >= bounds_.top &&
                    edge.bottom <= bounds_.bottom;
        for (std::size_t n = 0; free && n < taken_.size(); ++n)
            free = !taken_[n].overlaps(box);
        free = free && ink_in(glyphs) == 0;
        for (std::size_t n = 0; free && n < leaders_.size(); ++n)
            free = !through(glyphs, leaders_[n].from, leaders_[n].to);
        for (std::size_t n = 0; free && n < avoided_.size(); ++n)
            free = !box.contains(avoided_[n].first);
        if (free) {
            taken_.push_back(box);
            at = c;
            return true;
        }
    }
    return false;
}

bool Labels::take_free(const std::vector<Box>& boxes, Box& taken)
{
    for (const Box& box : boxes) {
        bool free = box.left >= bounds_.left && box.right <= bounds_.right && box.top >= bounds_.top &&
                    box.bottom <= bounds_.bottom && ink_in(box) == 0;
        for (std::size_t n = 0; free && n < taken_.size(); ++n)
            free = !taken_[n].overlaps(box);
        if (free) {
            taken_.push_back(box);
            taken = box;
            return true;
        }
    }
    return false;
}

std::vector<Point> places_around(Point at, Point usual, const TextStyle& style, bool finer)
{
    std::vector<Point> places = {{at.x + usual.x, at.y + usual.y}};
    const double w = text_width("0", style.size, style.bold), ascent = 0.78 * style.size;
    const double descent = 0.25 * style.size;
    static const std::vector<double> usual_distances = {10, 12, 16, 21, 31, 42, 55},
                                     finer_distances = {10, 12, 14, 16, 18, 21, 24, 27, 31, 35, 39, 42, 55};
    // The directions, from the upper right, clockwise: worked out once.
    static std::vector<Point> usual_circle, finer_circle;
    std::vector<Point>& circle = finer ? finer_circle : usual_circle;
    if (circle.empty()) {
        const int angles = finer ? 32 : 16;
        for (int n = 0; n < angles; ++n) {
            const double angle = -3.14159265358979 / 4 + n * 2 * 3.14159265358979 / angles;
            circle.push_back({std::cos(angle), std::sin(angle)});
        }
    }
    for (const double distance : finer ? finer_distances : usual_distances) {
        for (const Point& d : circle) {
            const double cx = at.x + distance * d.x * 1.15, cy = at.y + distance * d.y;
            places.push_back({cx - w / 2, cy + (ascent - descent) / 2});
        }
    }
    return places;
}

std::vector<std::string> wrapped(const std::string& text, double width, const TextStyle& style)
{
    std::vector<std::string> lines;
    std::string line;
    double line_ems = 0;  // the line's width in ems, grown word by word
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t blank = text.find(' ', at);
        if (blank == std::string::npos)
            blank = text.size();
        const std::string word = text.substr(at, blank - at);
        const double longer_ems = line.empty() ? text_ems(word) : text_ems(word, text_ems(" ", line_ems));
        if (!line.empty() && ems_width(longer_ems, style.size, style.bold) > width) {
            lines.push_back(line);
            line = word;
            line_ems = text_ems(word);
        } else {
            if (!line.empty())
                line += ' ';
            line += word;
            line_ems = longer_ems;
        }
        at = blank + 1;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

double paragraph(Svg& svg, Point start, double width, const std::string& text, const TextStyle& style)
{
    double y = start.y;
    for (const std::string& line : wrapped(text, width, style)) {
        svg.text({start.x, y}, line, style);
        y += style.size * 1.3;
    }
    return y;
}

double flow(Svg& svg, Point start, double width, const std::vector<std::string>& pieces, const TextStyle& style)
{
    double y = start.y;
    std::string line;
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        const std::string piece = pieces[n] + (n + 1 < pieces.size() ? "," : "");
        const std::string longer = line.empty() ? piece : line + " " + piece;
        if (!line.empty() && text_width(longer, style.size, style.bold) > width) {
            svg.text({start.x, y}, line, style);
            y += style.size * 1.3;
            line = piece;
        } else {
            line = longer;
        }
        // A piece wider than a line alone is broken at its blanks.
        if (text_width(line, style.size, style.bold) > width) {
            const std::vector<std::string> lines = wrapped(line, width, style);
            for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
                svg.text({start.x, y}, lines[k], style);
                y += style.size * 1.3;
            }
            line = lines.empty() ? "" : lines.back();
        }
    }
    if (!line.empty()) {
        svg.text({start.x, y}, line, style);
        y += style.size * 1.3;
    }
    return y;
}

double legend_block(Svg& svg, double left, double top, double width, const std::vector<LegendEntry>& entries)
{
    constexpr double text_left = 40, padding = 8;
    std::vector<std::vector<std::string>> texts;
    double lines = 0;
    for (const LegendEntry& e : entries) {
        texts.push_back(wrapped(e.text, width - text_left - padding, legend_text));
        lines += static_cast<double>(std::max<std::size_t>(1, texts.back().size()));
    }
    const double height = 2 * padding + legend_line * lines - 4;
    // Each element of it marked as the legend's.
    svg.mark("legenda");
    svg.rect({left, top}, width, height, {"#999999", 0.8, "white", 0.9});
    double y = top + padding;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        entries[n].sample(svg, {left + 8, y + 3});
        for (const std::string& line : texts[n]) {
            svg.text({left + text_left, y + 14}, line, legend_text);
            y += legend_line;
        }
        if (texts[n].empty())
            y += legend_line;
    }
    svg.mark(nullptr);
    return top + height;
}

std::function<void(Svg&, Point)> swatch(std::string fill, double opacity)
{
    return [fill, opacity](Svg& svg, Point at) { svg.rect(at, 24, 12, {"none", 0, fill.c_str(), opacity}); };
}

std::function<void(Svg&, Point)> area_sample(const Style& style)
{
    return [=](Svg& svg, Point at) { svg.rect(at, 24, 12, style); };
}

std::function<void(Svg&, Point)> stroke_sample(const Style& style)
{
    return [=](Svg& svg, Point at) { svg.line({at.x, at.y + 6}, {at.x + 24, at.y + 6}, style); };
}

std::function<void(Svg&, Point)> dot_sample(double radius, const Style& style)
{
    return [=](Svg& svg, Point at) { svg.circle({at.x + 12, at.y + 6}, radius, style); };
}

std::function<void(Svg&, Point)> square_sample(double half, const Style& style)
{
    return [=](Svg& svg, Point at) { svg.rect({at.x + 12 - half, at.y + 6 - half}, 2 * half, 2 * half, style); };
}
