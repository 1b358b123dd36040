#pragma once

#include <string>
#include <string_view>

// Number texts of the XML stream, independent of any C locale.

// The value as C's atoi reads it (leading white space, a sign, digits up to the first other
// character, 0 without digits), clamped to the int range instead of overflowing.
int parseIntLenient(std::string_view text);

// The decimal value of the digits at the start of text; false when there are none or the
// value does not fit an int.
bool parseLeadingDigits(std::string_view text, int& value);

// The int whose decimal text (as intToString writes it: no '+', no leading zeros, no "-0")
// is exactly text; false for any other text.
bool parseDecimalInt(std::string_view text, int& value);

// The float as printf's "%f" writes it: fixed notation with six decimals.
std::string formatFloat(float value);

// The float of a text in the form that formatFloat writes (an optional '-', digits, '.',
// six digits); false for any other text.
bool parseFormattedFloat(std::string_view text, float& value);
