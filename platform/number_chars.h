#pragma once

// A Double to and from characters, as <charconv> does, also where the standard library lacks
// its floating-point forms (emscripten's, for the browser).

#include <string_view>

namespace platform {

// Reads all of `text` (digits with at most one '.', then an optional exponent such as "e-12") as
// the nearest Double. False where its magnitude is beyond the largest Double; a magnitude below
// the smallest may give false or 0.
bool ReadDouble(std::string_view text, double& value);

// Writes `value` as printf's "%.*g" does in the C locale, to `digits` significant digits, into the
// buffer from `first` (room for 32 characters); returns the end of what it wrote.
char* WriteGeneral(char* first, double value, int digits);

} // namespace platform
