#pragma once

#include <climits>
#include <string>
#include <string_view>

// Number texts of the XML stream, independent of any C locale.

// The value as C's atoi reads it (leading white space, a sign, digits up to the first other
// character, 0 without digits), clamped to the int range instead of overflowing.
int parseIntLenient(std::string_view text);

// The parsers below are inline: they lie on the path of every tag and value read.
inline bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal value of the digits at the start of text; false when there are none or the
// value does not fit an int.
inline bool parseLeadingDigits(std::string_view text, int& value) {
    // Once past the int range the value never returns into it.
    long long digits = 0;
    size_t pos = 0;
    for (; pos < text.size() && isDecimalDigit(text[pos]); ++pos) {
        digits = digits * 10 + (text[pos] - '0');
        if (digits > INT_MAX) return false;
    }
    if (pos == 0) return false;
    value = static_cast<int>(digits);
    return true;
}

// The int whose decimal text (as intToString writes it: no '+', no leading zeros, no "-0")
// is exactly text; false for any other text.
inline bool parseDecimalInt(std::string_view text, int& value) {
    const size_t first = !text.empty() && text.front() == '-' ? 1 : 0;
    constexpr size_t kMostDigits = 10;
    const size_t count = text.size() - first;
    if (count == 0 || count > kMostDigits) return false;
    if (text[first] == '0' && (count > 1 || first == 1)) return false;
    long long number = 0;
    for (size_t pos = first; pos < text.size(); ++pos) {
        if (!isDecimalDigit(text[pos])) return false;
        number = number * 10 + (text[pos] - '0');
    }
    if (first == 1) number = -number;
    if (number < INT_MIN || number > INT_MAX) return false;
    value = static_cast<int>(number);
    return true;
}

// The float as printf's "%f" writes it: fixed notation with six decimals.
std::string formatFloat(float value);

// The float of a text in the form that formatFloat writes (an optional '-', digits, '.',
// six digits); false for any other text.
bool parseFormattedFloat(std::string_view text, float& value);
