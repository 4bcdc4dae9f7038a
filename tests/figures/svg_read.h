// Reads the plot program's SVG back as a reader of it sees it: its
// elements in order, each with its attributes, its text and where its
// groups move it.  Only the plain SVG the program writes: no entities but
// the five of XML, no comments, no CDATA.
#pragma once

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

struct SvgElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;       // for a <text>, <title> or <desc>: its characters, unescaped
    double dx = 0, dy = 0;  // the translation of the groups around it
    bool in_defs = false;   // a part of a pattern or the like, not drawn where it stands

    const std::string& operator[](const std::string& name) const
    {
        static const std::string none;
        for (const auto& [key, value] : attributes)
            if (key == name)
                return value;
        return none;
    }
    bool has(const std::string& name) const
    {
        for (const auto& attribute : attributes)
            if (attribute.first == name)
                return true;
        return false;
    }
    double number(const std::string& name) const { return std::strtod((*this)[name].c_str(), nullptr); }
};

inline std::string svg_unescaped(std::string text)
{
    if (text.find('&') == std::string::npos)
        return text;
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '&') {
            out += text[at];
            continue;
        }
        const std::size_t end = text.find(';', at);
        const std::string entity = text.substr(at + 1, end - at - 1);
        out += entity == "lt" ? "<" : entity == "gt" ? ">" : entity == "quot" ? "\"" : entity == "apos" ? "'" : "&";
        at = end;
    }
    return out;
}

// The elements of `svg` in document order; the groups among them too.
inline std::vector<SvgElement> svg_elements(const std::string& svg)
{
    std::vector<SvgElement> elements;
    struct Open {
        std::string name;
        double dx, dy;
        bool defs;
    };
    std::vector<Open> open;
    std::size_t at = 0;
    while ((at = svg.find('<', at)) != std::string::npos) {
        if (svg.compare(at, 2, "<?") == 0 || svg.compare(at, 2, "<!") == 0) {
            at = svg.find('>', at);
            continue;
        }
        if (svg.compare(at, 2, "</") == 0) {
            if (!open.empty())
                open.pop_back();
            at = svg.find('>', at);
            continue;
        }
        SvgElement e;
        e.attributes.reserve(12);
        std::size_t p = at + 1;
        while (p < svg.size() && svg[p] != ' ' && svg[p] != '>' && svg[p] != '/')
            e.name += svg[p++];
        while (p < svg.size() && svg[p] != '>' && svg[p] != '/') {
            while (svg[p] == ' ' || svg[p] == '\n')
                ++p;
            if (svg[p] == '>' || svg[p] == '/')
                break;
            const std::size_t equals = svg.find('=', p);
            const std::size_t close = svg.find('"', equals + 2);
            e.attributes.push_back(
                {svg.substr(p, equals - p), svg_unescaped(svg.substr(equals + 2, close - equals - 2))});
            p = close + 1;
        }
        const bool empty = svg[p] == '/';
        e.dx = open.empty() ? 0 : open.back().dx;
        e.dy = open.empty() ? 0 : open.back().dy;
        e.in_defs = !open.empty() && open.back().defs;

        const std::string& transform = e["transform"];
        if (e.name != "text" && transform.rfind("translate(", 0) == 0) {
            char* end = nullptr;
            e.dx += std::strtod(transform.c_str() + 10, &end);
            e.dy += std::strtod(end, nullptr);
        }
        at = svg.find('>', p) + 1;
        if (!empty) {
            const std::size_t next = svg.find('<', at);
            if (e.name == "text" || e.name == "title" || e.name == "desc")
                e.text = svg_unescaped(svg.substr(at, next - at));
            open.push_back({e.name, e.dx, e.dy, e.in_defs || e.name == "defs" || e.name == "pattern"});
        }
        elements.push_back(std::move(e));
    }
    return elements;
}

using Points = std::vector<std::pair<double, double>>;

// The starting points of the pieces of a path's data ("M x,y …" for each).
inline Points starts_of(const std::string& d)
{
    Points points;
    for (std::size_t at = d.find('M'); at != std::string::npos; at = d.find('M', at + 1)) {
        char* end = nullptr;
        const double x = std::strtod(d.c_str() + at + 1, &end);
        points.push_back({x, std::strtod(end + 1, nullptr)});
    }
    return points;
}

// The points of a points attribute ("x,y x,y …").
inline Points points_of(const std::string& list)
{
    Points points;
    const char* at = list.c_str();
    while (*at) {
        char* end = nullptr;
        const double x = std::strtod(at, &end);
        if (end == at)
            break;
        const double y = std::strtod(end + 1, &end);
        points.push_back({x, y});
        at = end;
    }
    return points;
}
