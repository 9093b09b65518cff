/*
 * Reads and writes Doubles with <charconv>'s floating-point forms; a read beyond range yields an
 * error code, so false.
 */
#include "number_chars.h"

#include <charconv>

namespace platform {

bool ReadDouble(std::string_view text, double& value)
{
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
}

char* WriteGeneral(char* first, double value, int digits)
{
    return std::to_chars(first, first + 32, value, std::chars_format::general, digits).ptr;
}

} // namespace platform
