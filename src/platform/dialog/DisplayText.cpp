/*
 * Brings a text of unknown encoding to UTF-8. The bytes are first checked for well-formed
 * sequences; a text that passes is returned unchanged, and one bad sequence makes the whole text
 * be converted as ISO-8859-1.
 */
#include "platform/dialog/DisplayText.h"

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence that starts at text[at], 0 when none starts there.
std::size_t sequenceLength(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and lead bytes above 0xF4 lie beyond the last
    // Unicode character.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    // A sequence cut off by the end of the text counts as none, which also keeps the loop below
    // inside the string. A final 0xE9 announces three bytes, so the text is taken for ISO-8859-1.
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!isContinuation(static_cast<unsigned char>(text[at + i]))) return 0;
    return length;
}

bool isUtf8(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = sequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string latin1ToUtf8(const std::string& text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
            continue;
        }
        // The top two bits go into the first byte, the low six into the second: 0xE9 becomes 0xC3
        // 0xA9.
        utf8 += static_cast<char>(0xC0 | byte >> 6);
        utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return utf8;
}

}  // namespace

std::string displayText(const std::string& text) {
    return isUtf8(text) ? text : latin1ToUtf8(text);
}
