// The report's text as the engine prints it: strings and characters as they
// are, numbers as an output stream writes them by default (six significant
// digits in the general format, as printf's "%g"), a quantity as its value
// widened to double.  Plain text, with no stream and no locale behind it:
// the page's module stays small.
#pragma once

#include <cstdio>
#include <string>

#include "engine/quantity.h"

class Printed {
public:
    Printed& operator<<(const char* text)
    {
        text_ += text;
        return *this;
    }
    Printed& operator<<(char c)
    {
        text_ += c;
        return *this;
    }
    Printed& operator<<(int value) { return write("%d", value); }
    Printed& operator<<(double value) { return write("%g", value); }
    Printed& operator<<(Quantity q) { return *this << static_cast<double>(q); }

    const std::string& str() const { return text_; }

private:
    template <class T>
    Printed& write(const char* format, T value)
    {
        char buffer[32];  // the longest, "-1.79769e+308", has 13 characters
        const int length = std::snprintf(buffer, sizeof buffer, format, value);
        if (length > 0)
            text_.append(buffer, static_cast<std::size_t>(length) < sizeof buffer ? static_cast<std::size_t>(length)
                                                                                  : sizeof buffer - 1);
        return *this;
    }

    std::string text_;
};
