#include "store/XmlValue.h"

#include <charconv>
#include <string_view>

#include "base/IntToString.h"
#include "store/XmlNumber.h"
#include "store/XmlText.h"

namespace {

// Texts up to this length are taken as they stand; longer ones have their entities decoded.
constexpr size_t kShortestDecodedText = 4;

bool startsWithBoolLetter(const std::string& text) {
    char c = text.empty() ? '\0' : text[0];
    return c == 'T' || c == 't' || c == 'F' || c == 'f';
}

// Whether text is exactly intToString(number), without making that string.
bool isDecimalTextOf(int number, const std::string& text) {
    char digits[16];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number);
    return std::string_view(digits, static_cast<size_t>(written.ptr - digits)) == text;
}

}  // namespace

TXmlValue TXmlValue::fromText(const std::string& text) {
    TXmlValue value(text);
    value.intValue = parseIntLenient(text);
    if (text.empty()) return value;
    if (isDecimalTextOf(value.intValue, text)) {
        value.type = kInt;
    } else if (parseFormattedFloat(text, value.number) && formatFloat(value.number) == text) {
        value.type = kFloat;
    }
    if (startsWithBoolLetter(text)) {
        value.flag = text[0] == 'T' || text[0] == 't';
        if (text.size() == 1) value.type = kBool;
    }
    // Every entity begins with '&'; without one the text stands as it is.
    if (text.size() >= kShortestDecodedText && text.find('&') != std::string::npos)
        value.text = decodeXmlEntities(text);
    return value;
}

std::string TXmlValue::toText() const {
    switch (type) {
        case kInt:
            return intToString(intValue);
        case kBool:
            return flag ? "T" : "F";
        case kFloat:
            return formatFloat(number);
        case kString:
            return text;
        default:
            return std::string();
    }
}
