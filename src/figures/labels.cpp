#include "figures/labels.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double legend_line = 21;
constexpr TextStyle legend_text{tick_size};

}  // namespace

Point Labels::place(const std::string& text, const TextStyle& style, const std::vector<Point>& candidates)
{
    Point best = candidates.front();
    long fewest = -1;
    Box best_box{};
    for (const Point& c : candidates) {
        const Box box = text_box(c, text, style).grown(1.5);
        long bad = 0;
        // Beyond the bounds is worst, on another text next: covering any
        // number of points is better than either.
        if (box.left < bounds_.left || box.right > bounds_.right || box.top < bounds_.top ||
            box.bottom > bounds_.bottom)
            bad += 100000000;
        for (std::size_t n = 0; n < taken_.size() && (fewest < 0 || bad < fewest); ++n)
            bad += taken_[n].overlaps(box) ? 1000000 : 0;
        for (std::size_t n = 0; n < avoided_.size() && (fewest < 0 || bad < fewest); ++n)
            bad += box.contains(avoided_[n].first) ? avoided_[n].second : 0;
        if (fewest < 0 || bad < fewest) {
            fewest = bad;
            best = c;
            best_box = box;
        }
        if (bad == 0)
            break;
    }
    taken_.push_back(best_box);
    return best;
}

bool Labels::place_if_free(const std::string& text, const TextStyle& style, const std::vector<Point>& candidates,
                           Point& at)
{
    for (const Point& c : candidates) {
        const Box box = text_box(c, text, style).grown(1.5);
        bool free = box.left >= bounds_.left && box.right <= bounds_.right && box.top >= bounds_.top &&
                    box.bottom <= bounds_.bottom;
        for (std::size_t n = 0; free && n < taken_.size(); ++n)
            free = !taken_[n].overlaps(box);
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

std::vector<Point> places_around(Point at, Point usual, const TextStyle& style)
{
    std::vector<Point> places = {{at.x + usual.x, at.y + usual.y}};
    const double w = text_width("0", style.size, style.bold), ascent = 0.78 * style.size;
    const double descent = 0.25 * style.size;
    for (const double distance : {12.0, 21.0, 31.0, 42.0, 55.0}) {
        for (int n = 0; n < 16; ++n) {
            const double angle = -3.14159265358979 / 4 + n * 3.14159265358979 / 8;  // from the upper right, clockwise
            const double cx = at.x + distance * std::cos(angle) * 1.15, cy = at.y + distance * std::sin(angle);
            places.push_back({cx - w / 2, cy + (ascent - descent) / 2});
        }
    }
    return places;
}

std::vector<std::string> wrapped(const std::string& text, double width, const TextStyle& style)
{
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t blank = text.find(' ', at);
        if (blank == std::string::npos)
            blank = text.size();
        const std::string word = text.substr(at, blank - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && text_width(longer, style.size, style.bold) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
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
