// Reads the plot program's CSV: a header line, then comma-separated fields.
#pragma once

#include <sstream>
#include <string>
#include <vector>

using Csv = std::vector<std::vector<std::string>>;

// Splits at each comma with no notion of quotes; empty text gives an empty header and no rows.
inline Csv parse_csv(const std::string& text, std::string& header)
{
    std::istringstream in(text);
    std::getline(in, header);
    Csv rows;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
            fields.push_back(line.substr(from, comma - from));
        // What follows the last comma, even if empty: "a,,b" gives three fields, "a," two, a blank
        // line one empty field.
        fields.push_back(line.substr(from));
        rows.push_back(fields);
    }
    return rows;
}
