// For a standard library without the floating-point forms of <charconv>: fast_float reads, as
// <charconv> does, and the C library's printf writes, which <charconv>'s general form with a
// precision is defined by.

#include "number_chars.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdio>

namespace platform {

// fast_float rounds to the nearest Double and gives an infinity beyond the range.
bool ReadDouble(std::string_view text, double& value)
{
    double read = 0;
    fast_float::from_chars(text.data(), text.data() + text.size(), read);
    if (std::isinf(read))
        return false;
    value = read;
    return true;
}

char* WriteGeneral(char* first, double value, int digits)
{
    return first + std::snprintf(first, 32, "%.*g", digits, value);
}

} // namespace platform
