/*
 * Holds the loaded fonts and passes drawing and measuring on to the current one. The setters turn
 * a record into an index through indexOf, so load must run before a role is set; a record not in
 * the list gives kNone. Setting the default or override font does not touch the current font until
 * setCurrentFont or useOverrideFont copies that role over.
 */
#include "engine/FontList.h"

void TFontList::load(const std::vector<TDataRef>& fonts) {
    for (const TDataRef& font : fonts) fonts_.emplace_back(font);
}

void TFontList::clear() {
    // The pictures are released while their fonts still exist. The indexes are reset with them, as
    // they would point past the end of the emptied vector.
    for (TFont& font : fonts_) font.release();
    fonts_.clear();
    current_ = default_ = override_ = kNone;
}

int TFontList::indexOf(const TDataRef& font) const {
    for (size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i].record() == font) return static_cast<int>(i);
    return kNone;
}

const TFont* TFontList::fontAt(int index) const {
    return index == kNone ? nullptr : &fonts_[static_cast<size_t>(index)];
}

TFont* TFontList::current() {
    return current_ == kNone ? nullptr : &fonts_[static_cast<size_t>(current_)];
}

void TFontList::setCurrentFont(const TDataRef& font) {
    current_ = font.isNull() ? default_ : indexOf(font);
}

void TFontList::setDefaultFont(const TDataRef& font) {
    default_ = indexOf(font);
}

void TFontList::setOverrideFont(const TDataRef& font) {
    override_ = indexOf(font);
}

void TFontList::useOverrideFont() {
    current_ = override_ != kNone ? override_ : default_;
}

void TFontList::drawText(const std::string& text, int x, int y) {
    if (TFont* font = current(); font && !text.empty()) font->drawText(text, x, y);
}

void TFontList::drawLines(const std::vector<std::string>& lines, const std::vector<int>& halfWidths, TPoint position) {
    if (TFont* font = current()) font->drawLines(lines, halfWidths, position);
}

TTextExtent TFontList::measureText(const std::string& text) const {
    const TFont* font = currentFont();
    return font ? font->measureText(text) : TTextExtent{0, 0};
}

int TFontList::charAdvance(char c) const {
    const TFont* font = currentFont();
    return font ? font->charAdvance(c) : 0;
}
