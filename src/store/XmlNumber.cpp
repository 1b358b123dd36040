/*
 * Reads and writes number texts under two policies: the int reader takes whatever digits it finds
 * and clamps, while the float reader accepts only the shape formatFloat produces and otherwise
 * returns false with value untouched.
 */
#include "store/XmlNumber.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

constexpr int kDecimals = 6;

bool isCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Accumulates digits from text[pos] on; sets overflow when the value leaves the int range.
long long readDigits(std::string_view text, size_t& pos, bool& overflow) {
    long long value = 0;
    for (; pos < text.size() && isDecimalDigit(text[pos]); ++pos) {
        if (!overflow) value = value * 10 + (text[pos] - '0');
        // One past INT_MAX is still let through, so "-2147483648" negates to exactly INT_MIN.
        // After overflow, digits are skipped but no longer added, which keeps value within long
        // long.
        if (value > static_cast<long long>(INT_MAX) + 1) overflow = true;
    }
    return value;
}

bool isDigitRun(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!isDecimalDigit(c)) return false;
    return true;
}

}  // namespace

int parseIntLenient(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && isCSpace(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    bool overflow = false;
    long long value = readDigits(text, pos, overflow);
    if (negative) value = -value;
    if (overflow || value > INT_MAX) return negative ? INT_MIN : INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string formatFloat(float value) {
    // The longest result is -FLT_MAX: a sign, 39 digits, the point and six decimals, 47 characters
    // in all, so the conversion cannot run out of room.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                std::chars_format::fixed, kDecimals);
    return std::string(buffer, result.ptr);
}

bool parseFormattedFloat(std::string_view text, float& value) {
    size_t point = text.find('.');
    // "1.500000" has 8 - 1 - 1 = 6 decimals and goes on; "1.5" has one and is refused.
    if (point == std::string_view::npos || text.size() - point - 1 != kDecimals) return false;
    std::string_view whole = text.substr(0, point);
    if (!whole.empty() && whole.front() == '-') whole.remove_prefix(1);
    // This also refuses ".500000", which from_chars would accept, since an empty whole part is no
    // digit run.
    if (!isDigitRun(whole) || !isDigitRun(text.substr(point + 1))) return false;
    // Read as a double and then narrowed, as atof's result is stored in a float.
    double number = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    // Beyond the float range the printed value would be "inf", never this text.
    if (std::fabs(number) > FLT_MAX) return false;
    value = static_cast<float>(number);
    return true;
}
