// Fuzz target for the SVG writer's numbers: arbitrary bytes as the doubles
// of its elements (coordinates, sizes, lengths), every bit pattern among
// them: huge, tiny, subnormal, infinite and not-a-number.  Besides crashes
// and reads or writes past a buffer (the sanitizers), it checks that every
// number written is a plain decimal of at most eight digits before its
// point and two after, and that the document is whole.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "figures/svg.h"

namespace {

void require(bool ok, const char* what, const std::string& context)
{
    if (!ok) {
        std::fprintf(stderr, "property broken: %s\n%.400s\n", what, context.c_str());
        std::abort();
    }
}

// The doubles of the input, eight bytes each; zero once it runs out.
class Doubles {
public:
    Doubles(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    double next()
    {
        double value = 0;
        if (at_ + sizeof value <= size_)
            std::memcpy(&value, data_ + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    Point point() { return {next(), next()}; }
    bool more() const { return at_ < size_; }
    int choice() { return at_ < size_ ? data_[at_++] : 0; }

private:
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

// Every number between the quotes of an attribute, after the XML
// declaration and the document's own element (its namespace has a point
// among letters): digits, at most one point with two digits after it, a
// leading minus sign.
void check_numbers(const std::string& svg)
{
    for (std::size_t at = svg.find("=\"", svg.find('\n', svg.find('\n') + 1)); at != std::string::npos;
         at = svg.find("=\"", at + 1)) {
        const std::size_t end = svg.find('"', at + 2);
        require(end != std::string::npos, "an attribute ends", svg.substr(at));
        const std::string value = svg.substr(at + 2, end - at - 2);
        // The numbers of the attribute: runs of digits, points and signs.
        std::size_t p = 0;
        while (p < value.size()) {
            if (!(value[p] == '-' || (value[p] >= '0' && value[p] <= '9'))) {
                ++p;
                continue;
            }
            std::size_t q = p + (value[p] == '-' ? 1 : 0), digits = 0;
            while (q < value.size() && value[q] >= '0' && value[q] <= '9') {
                ++q;
                ++digits;
            }
            require(digits >= 1 && digits <= 8, "at most eight digits before the point", value.substr(p, 40));
            if (q < value.size() && value[q] == '.') {
                require(q + 2 < value.size() && value[q + 1] >= '0' && value[q + 1] <= '9' && value[q + 2] >= '0' &&
                            value[q + 2] <= '9',
                        "two decimals", value.substr(p, 40));
                q += 3;
            }
            require(q >= value.size() || !(value[q] >= '0' && value[q] <= '9'), "no more digits", value.substr(p, 40));
            p = q;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Doubles in(data, size);
    Svg svg(100);
    Path path;
    int elements = 0;
    while (in.more() && elements++ < 64) {
        switch (in.choice() % 9) {
        case 0: svg.line(in.point(), in.point(), {}); break;
        case 1: {
            const Point corner = in.point();
            const double width = in.next(), height = in.next();
            svg.rect(corner, width, height, {});
            break;
        }
        case 2:
        case 3: {
            std::vector<Point> points(static_cast<std::size_t>(in.choice() % 8));
            for (Point& p : points)
                p = in.point();
            if (in.choice() % 2)
                svg.polyline(points, {});
            else
                svg.polygon(points, {});
            break;
        }
        case 4: svg.circle(in.point(), 3, {}); break;
        case 5: svg.text(in.point(), "t", {16, Anchor::middle, false, "black", in.choice() % 2 ? -90.0 : 0.0}); break;
        case 6: path.segment(in.point(), in.point()); break;
        case 7: path.dot(in.point(), 2); break;
        default: path.square(in.point(), 2); break;
        }
    }
    svg.path(path, {});
    const std::string out = svg.finish(100, "titolo", "descrizione");
    require(out.rfind("<?xml", 0) == 0 && out.size() >= 7 && out.compare(out.size() - 7, 7, "</svg>\n") == 0,
            "a whole document", out);
    require(out.find('\0') == std::string::npos, "no NUL byte", out);
    check_numbers(out);
    return 0;
}
