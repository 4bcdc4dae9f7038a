#include "documents/quoted.h"

namespace {

// The code point of the whole character of `length` bytes at `at`.
char32_t code_point(const std::string& text, std::size_t at, std::size_t length)
{
    static constexpr unsigned char lead_bits[] = {0, 0x7f, 0x1f, 0x0f, 0x07};
    char32_t c = static_cast<unsigned char>(text[at]) & lead_bits[length];
    for (std::size_t n = 1; n < length; ++n)
        c = (c << 6) | (static_cast<unsigned char>(text[at + n]) & 0x3f);
    return c;
}

// The characters that change how a line reads without showing: the
// bidirectional marks, embeddings, overrides and isolates, the zero-width
// ones, the line and paragraph separators and the byte order mark.
bool hides_or_reorders(char32_t c)
{
    return c == 0x061c || (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xfeff;
}

}  // namespace

std::string escaped(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned char ch = static_cast<unsigned char>(text[at]);
        // The length of the character that starts here, where it is whole
        // UTF-8 (0 for a byte that starts none) and not a control of its own.
        std::size_t length = ch < 0x80                 ? 1
                             : ch >= 0xc2 && ch < 0xe0 ? 2
                             : ch >= 0xe0 && ch < 0xf0 ? 3
                             : ch >= 0xf0 && ch < 0xf5 ? 4
                                                       : 0;
        for (std::size_t n = 1; n < length; ++n)
            if (at + n >= text.size() || (static_cast<unsigned char>(text[at + n]) & 0xc0) != 0x80)
                length = 0;
        if (ch == 0xc2 && length == 2 && static_cast<unsigned char>(text[at + 1]) < 0xa0)
            length = 0;  // U+0080 to U+009F, the terminal's other controls
        if (ch == '\\') {
            out += "\\\\";
        } else if (ch == '\n' || ch == '\t' || ch == '\r') {
            out += ch == '\n' ? "\\n" : ch == '\t' ? "\\t" : "\\r";
        } else if (ch < 0x20 || ch == 0x7f || length == 0) {
            out += "\\x";
            out += digits[ch >> 4];
            out += digits[ch & 15];
        } else if ((length == 2 || length == 3) && hides_or_reorders(code_point(text, at, length))) {
            static const char upper[] = "0123456789ABCDEF";
            const char32_t c = code_point(text, at, length);
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += upper[(c >> shift) & 15];
            at += length - 1;
        } else {
            out.append(text, at, length);
            at += length - 1;
        }
    }
    return out;
}

std::string in_quotes(const std::string& arg)
{
    constexpr std::size_t longest = 80, kept = 40;
    if (arg.size() <= longest)
        return "'" + escaped(arg) + "'";
    std::size_t end = kept;
    while (end > 0 && (static_cast<unsigned char>(arg[end]) & 0xc0) == 0x80)  // not inside a character
        --end;
    return "'" + escaped(arg.substr(0, end)) + "…' (" + std::to_string(arg.size()) + " byte)";
}
