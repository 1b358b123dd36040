#pragma once

#include <string>

class TSpriteDef;
class TPixelBuffer;

// Writes the description's cutting rectangle of a picture as an 8-bit PNG file without
// interlacing: a palette image when, without the alpha flag, it has fewer than 256 distinct
// colours, otherwise RGB, or RGBA with the alpha flag. An explicit transparent point adds a
// transparency chunk for its colour. Carries the text chunks Title, Author and Description.
class TPngWriter {
public:
    TPngWriter(const TPixelBuffer& picture, const TSpriteDef& description, bool alpha)
        : picture_(picture), description_(description), alpha_(alpha) {}

    // False, with a log line, when the file cannot be created or libpng fails (a partly
    // written file then stays).
    bool write(const std::string& fileName);

private:
    const TPixelBuffer& picture_;
    const TSpriteDef& description_;
    bool alpha_;
};
