#pragma once

#include <string>
#include <vector>

#include "engine/Font.h"

// The fonts of the running game, with three of them known by role: the current font, which
// every call draws and measures with, the default font (the current person's) and the
// override font (the text font of the person's panels). Without a current font nothing is
// drawn and every measure is 0.
class TFontList {
public:
    // Appends a font for every Font record, in list order.
    void load(const std::vector<TDataRef>& fonts);
    // Releases every picture and forgets every font.
    void clear();

    // An empty reference makes the default font current; an unknown one leaves none current.
    void setCurrentFont(const TDataRef& font);
    void setDefaultFont(const TDataRef& font);
    void setOverrideFont(const TDataRef& font);
    // The override font when there is one, else the default font, becomes current.
    void useOverrideFont();

    void drawText(const std::string& text, int x, int y);
    void drawLines(const std::vector<std::string>& lines, const std::vector<int>& halfWidths, TPoint position);
    TTextExtent measureText(const std::string& text) const;
    int charAdvance(char c) const;

    // The current font; null when none.
    const TFont* currentFont() const { return fontAt(current_); }

private:
    static constexpr int kNone = -1;

    int indexOf(const TDataRef& font) const;
    const TFont* fontAt(int index) const;
    TFont* current();

    std::vector<TFont> fonts_;
    // Indexes into fonts_, which stay valid while the vector grows.
    int current_ = kNone;
    int default_ = kNone;
    int override_ = kNone;
};
