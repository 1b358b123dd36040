#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Point.h"
#include "base/Rect.h"
#include "graphics/Sprite.h"
#include "store/DataRef.h"

// The width and height of a text in pixels.
struct TTextExtent {
    int width;
    int height;
};

// A bitmap font: the letters of a Font record cut from one sheet picture. Widths and the
// height are kept in one signed byte each, as the games expect: larger values wrap.
class TFont {
public:
    static constexpr int kCharacters = 256;

    explicit TFont(const TDataRef& font);

    const TDataRef& record() const { return font_; }
    // Releases the sheet's picture.
    void release() { sheet_.releaseTexture(); }
    // Draws from (x, y) on; CR, LF, CR LF and LF CR start a new line at x.
    void drawText(const std::string& text, int x, int y);
    // Line i starts at (position.x - halfWidths[i], position.y + i line heights); no breaks.
    void drawLines(const std::vector<std::string>& lines, const std::vector<int>& halfWidths, TPoint position);
    // The widest line (every character's width and spacing) and the height of all lines.
    TTextExtent measureText(const std::string& text) const;
    // The pen's move after the character.
    int charAdvance(char c) const { return letterSpacing_ + letterWidths_[static_cast<uint8_t>(c)]; }

private:
    // Draws the character at pen (a space only moves it) and answers the pen's next x.
    int drawCharacter(char c, TPoint pen);
    int lineHeight() const { return letterHeight_ + lineSpacing_; }

    TDataRef font_;
    TSprite sheet_;
    std::array<TRect, kCharacters> letterRects_;
    int letterSpacing_;
    int lineSpacing_;
    int8_t letterHeight_ = 0;
    std::array<int8_t, kCharacters> letterWidths_;
};
