#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/Colour.h"

class TSpriteDef;
struct TPixelBuffer;

// Writes the description's cutting rectangle of a picture as an 8-bit PNG file without
// interlacing: a palette image when, without the alpha flag, it has fewer than 256 distinct
// colours, otherwise RGB, or RGBA with the alpha flag. An explicit transparent point adds a
// transparency chunk for its colour. Carries the text chunks Title, Author and Description.
class TPngWriter {
public:
    TPngWriter(const TPixelBuffer& picture, const TSpriteDef& description, bool alpha);

    // False, with a log line, when the file cannot be created or libpng fails (a partly
    // written file then stays).
    bool write(const std::string& fileName);

private:
    static constexpr std::size_t kPaletteLimit = 256;

    void collectColours();
    bool usesPalette() const { return !alpha_ && palette_.size() < kPaletteLimit; }
    bool writeGuarded(std::FILE* file, png_structp png, png_infop info);
    void writeImage(std::FILE* file, png_structp png, png_infop info);
    void setHeader(png_structp png, png_infop info) const;
    void setTransparency(png_structp png, png_infop info) const;
    void fillRow(int y);

    const TPixelBuffer& picture_;
    const TSpriteDef& description_;
    bool alpha_;
    int width_;
    int height_;
    std::vector<TColour> palette_;  // in order of first appearance
    std::unordered_map<TColour, std::uint8_t> paletteIndex_;
    std::vector<std::uint8_t> row_;
};
