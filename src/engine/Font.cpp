/*
 * Draws and measures text with letters cut from a sheet picture. The constructor fills tables
 * indexed by a character's byte value, and both drawing and measuring move by charAdvance and
 * split lines with lineBreakLength, so a measured text matches a drawn one. Only drawLines takes
 * lines that are already split.
 */
#include "engine/Font.h"

#include <algorithm>

#include "schema/XmlIds.h"

namespace {

constexpr uint8_t kSpace = 32;
constexpr uint8_t kLetterA = 97;

// Keeps the low byte as a signed byte, as the font's byte-sized fields do.
int8_t toByte(int value) {
    // Values above 127 turn negative: 130 becomes 130 - 256 = -126.
    return static_cast<int8_t>(static_cast<uint8_t>(value & 0xFF));
}

bool isBreak(char c) {
    return c == '\r' || c == '\n';
}

// The length of the line break at text[i]: 2 for CR LF or LF CR, 1 for CR or LF, else 0.
size_t lineBreakLength(const std::string& text, size_t i) {
    if (!isBreak(text[i])) return 0;
    // Only two different characters make a pair: CR LF is one break of length 2, while LF LF is
    // two breaks of length 1 and leaves an empty line.
    const bool pair = i + 1 < text.size() && isBreak(text[i + 1]) && text[i + 1] != text[i];
    return pair ? 2 : 1;
}

}  // namespace

TFont::TFont(const TDataRef& font)
    : font_(font),
      sheet_(font.getSprite(XmlId::FontSprite)),
      letterSpacing_(font.getInt(XmlId::FontLetterSpacing)),
      lineSpacing_(font.getInt(XmlId::VerticalLetterSpacing)) {
    // A character outside the alphabet keeps width 0, so it moves the pen by the letter spacing
    // alone.
    letterRects_.fill(TRect{-1, -1, -1, -1});
    letterWidths_.fill(0);
    std::vector<TRect> letters;
    font.getRects(XmlId::FontLetters, letters);
    const std::string alphabet = font.getString(XmlId::FontAlphabet);
    // Letters and rects pair up by position; whatever the longer list has beyond the shorter one
    // is ignored.
    const size_t count = std::min(alphabet.size(), letters.size());
    for (size_t i = 0; i < count; ++i) {
        const uint8_t c = static_cast<uint8_t>(alphabet[i]);
        letterRects_[c] = letters[i];
        // The rects include their right and bottom edges, hence the + 1: left 10 and right 17 give
        // a width of 8.
        letterWidths_[c] = toByte(letters[i].right - letters[i].left + 1);
    }
    // This follows the loop because it copies the finished width of 'a', replacing one the
    // alphabet gave the space. Without an 'a' the space is 0 wide.
    letterWidths_[kSpace] = letterWidths_[kLetterA];
    if (!letters.empty()) letterHeight_ = toByte(letters[0].bottom - letters[0].top + 1);
}

int TFont::drawCharacter(char c, TPoint pen) {
    const uint8_t code = static_cast<uint8_t>(c);
    if (code != kSpace) {
        sheet_.setSourceRect(letterRects_[code]);
        sheet_.setPosition(pen, 0);
        sheet_.drawSourceRect();
    }
    return pen.x + charAdvance(c);
}

void TFont::drawText(const std::string& text, int x, int y) {
    TPoint pen{x, y};
    for (size_t i = 0; i < text.size();) {
        if (const size_t breakLength = lineBreakLength(text, i)) {
            pen = TPoint{x, pen.y + lineHeight()};
            i += breakLength;
            continue;
        }
        pen.x = drawCharacter(text[i], pen);
        ++i;
    }
}

void TFont::drawLines(const std::vector<std::string>& lines, const std::vector<int>& halfWidths, TPoint position) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const int halfWidth = i < halfWidths.size() ? halfWidths[i] : 0;
        TPoint pen{position.x - halfWidth, position.y + static_cast<int>(i) * lineHeight()};
        for (const char c : lines[i]) pen.x = drawCharacter(c, pen);
    }
}

TTextExtent TFont::measureText(const std::string& text) const {
    // Empty text still has the height of one line. Line spacing is added per break: with height 10
    // and spacing 2, two lines measure 10 + 12 = 22.
    TTextExtent extent{0, letterHeight_};
    int lineWidth = 0;
    for (size_t i = 0; i < text.size();) {
        if (const size_t breakLength = lineBreakLength(text, i)) {
            extent.height += lineHeight();
            lineWidth = 0;
            i += breakLength;
            continue;
        }
        lineWidth += charAdvance(text[i]);
        extent.width = std::max(extent.width, lineWidth);
        ++i;
    }
    return extent;
}
