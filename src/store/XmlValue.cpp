#include "store/XmlValue.h"

#include <algorithm>

#include "base/IntToString.h"
#include "store/XmlNumber.h"
#include "store/XmlText.h"

namespace {

// Texts up to this length are taken as they stand; longer ones have their entities decoded.
constexpr size_t kShortestDecodedText = 4;

bool startsWithBoolLetter(std::string_view text) {
    char c = text.empty() ? '\0' : text[0];
    return c == 'T' || c == 't' || c == 'F' || c == 'f';
}

// Every entity begins with '&'; without one the text stands as it is.
bool hasEntities(std::string_view text) {
    return text.size() >= kShortestDecodedText && text.find('&') != std::string_view::npos;
}

}  // namespace

TXmlValue TXmlValue::fromText(std::string_view text) {
    TXmlValue value;
    value.assignText(text);
    return value;
}

void TXmlValue::assignText(std::string_view read) {
    type = kString;
    flag = false;
    number = 0.0f;
    if (hasEntities(read))
        decodeXmlEntities(read, text);
    else if (read.size() == text.size())
        std::copy(read.begin(), read.end(), text.begin());  // as common as it is cheaper
    else
        text.assign(read);
    if (parseDecimalInt(read, intValue)) {
        type = kInt;
        return;
    }
    intValue = parseIntLenient(read);
    if (read.empty()) return;
    if (parseFormattedFloat(read, number) && formatFloat(number) == read) type = kFloat;
    if (startsWithBoolLetter(read)) {
        flag = flagOfText(read);
        if (read.size() == 1) type = kBool;
    }
}

int TXmlValue::intOfText(std::string_view read) {
    // The common text first, as assignText reads the int.
    int value;
    return parseDecimalInt(read, value) ? value : parseIntLenient(read);
}

bool TXmlValue::flagOfText(std::string_view read) {
    return !read.empty() && (read[0] == 'T' || read[0] == 't');
}

std::string_view TXmlValue::textOfText(std::string_view read, std::string& out) {
    if (!hasEntities(read)) return read;
    decodeXmlEntities(read, out);
    return out;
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
