/*
 * Turns a picture into a PNG file through libpng: a TPngFileWriter made for one call opens the
 * file, collects the colours, sizes the row buffer and then emits header, transparency and rows.
 * The colours must be collected first, because their number decides between palette and RGB in the
 * row size, the header, the transparency chunk and the filled rows. libpng reports errors by a
 * jump back into writeGuarded, so the file and the libpng structures are owned by the caller of
 * that method, which frees them on either outcome.
 */
#include "graphics/codecs/PngWriter.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "graphics/Colour.h"
#include "graphics/PixelBuffer.h"
#include "graphics/codecs/PngMessages.h"
#include "store/SpriteDef.h"

namespace {

constexpr const char* kMethod = "TPngCodec::write";

// png_text has non-const pointers, hence the casts; png_set_text copies the strings. The fields
// not set here stay zero.
png_text makeText(const char* key, const char* text) {
    png_text chunk{};
    chunk.compression = PNG_TEXT_COMPRESSION_NONE;
    chunk.key = const_cast<char*>(key);
    chunk.text = const_cast<char*>(text);
    return chunk;
}

// The fourth byte of a 4-byte pixel; 255 for a 3-byte picture or outside it.
std::uint8_t readAlpha(const TPixelBuffer& picture, int x, int y) {
    const std::uint8_t* row = picture.getRow(y);
    if (!row || picture.bytesPerPixel != 4 || x < 0 || x >= picture.width) return 255;
    // For x = 2 this is byte 11, the last of the pixel's bytes 8 to 11.
    return row[x * 4 + 3];
}

// The writing of one PNG file: the palette collected from the picture and the row being written.
class TPngFileWriter {
public:
    TPngFileWriter(const TPixelBuffer& picture, const TSpriteDef& description, bool alpha);

    // False, with a log line, when the file cannot be created or libpng fails (a partly
    // written file then stays).
    bool write(const std::string& fileName);

private:
    // Reaching this size counts as too many colours: 255 still give a palette image, 256 give RGB.
    static constexpr std::size_t kPaletteLimit = 256;

    void collectColours();
    // Meaningful only after collectColours has run: before it the empty palette would answer true
    // for any picture without the alpha flag.
    bool usesPalette() const { return !alpha_ && palette_.size() < kPaletteLimit; }
    bool writeGuarded(std::FILE* file, png_structp png, png_infop info);
    void writeImage(std::FILE* file, png_structp png, png_infop info);
    void setHeader(png_structp png, png_infop info) const;
    void setTransparency(png_structp png, png_infop info) const;
    void fillRow(int y);

    // Both references are borrowed and must stay valid until write returns.
    const TPixelBuffer& picture_;
    const TSpriteDef& description_;
    bool alpha_;
    int width_;
    int height_;
    std::vector<TColour> palette_;  // in order of first appearance
    // The inverse of palette_: the third distinct colour maps to 2.
    std::unordered_map<TColour, std::uint8_t> paletteIndex_;
    std::vector<std::uint8_t> row_;
};

}  // namespace

TPngFileWriter::TPngFileWriter(const TPixelBuffer& picture, const TSpriteDef& description, bool alpha)
    : picture_(picture),
      description_(description),
      alpha_(alpha),
      width_(description.getWidth()),
      height_(description.getHeight()) {}

bool TPngFileWriter::write(const std::string& fileName) {
    // Tested before fopen, so that an empty size neither creates a file nor truncates an existing
    // one.
    if (width_ <= 0 || height_ <= 0) {
        logPrintf("%s: nothing to write for %s\n", kMethod, fileName.c_str());
        return false;
    }
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (!file) {
        logPrintf("%s: cannot create %s\n", kMethod, fileName.c_str());
        return false;
    }
    // kMethod travels as libpng's error pointer; onPngError reads it back as the prefix of its log
    // line.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, const_cast<char*>(kMethod), onPngError,
                                              ignorePngWarning);
    // A null info stands for the failure of either structure, so one test below covers both.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!alpha_) collectColours();
    // Bytes per pixel must match what fillRow writes: a row of 10 pixels takes 40 bytes with
    // alpha, 10 with a palette and 30 as RGB.
    row_.assign(std::size_t(width_) * (alpha_ ? 4 : usesPalette() ? 1 : 3), 0);
    bool written = info && writeGuarded(file, png, info);
    if (!info) logPrintf("%s: cannot create the libpng structures\n", kMethod);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a full disk may show only here. The file is closed in
    // either case, but an earlier failure, already logged, gets no second line.
    if (std::fclose(file) != 0 && written) {
        logPrintf("%s: cannot write %s\n", kMethod, fileName.c_str());
        written = false;
    }
    return written;
}

// Distinct colours in order of first appearance; collection stops at the palette limit.
void TPngFileWriter::collectColours() {
    for (int y = 0; y < height_ && palette_.size() < kPaletteLimit; ++y) {
        for (int x = 0; x < width_ && palette_.size() < kPaletteLimit; ++x) {
            const TColour colour = picture_.readPixel(x, y);
            // The index is the palette size before the push, which is the place the new entry
            // takes. Colours A, B, A give the palette {A, B}; the second A leaves both containers
            // unchanged. The loop limits keep the index at 255 or less, so it fits the byte.
            if (paletteIndex_.emplace(colour, std::uint8_t(palette_.size())).second)
                palette_.push_back(colour);
        }
    }
}

bool TPngFileWriter::writeGuarded(std::FILE* file, png_structp png, png_infop info) {
    // setjmp answers 0 at first and non-zero when onPngError jumps back. This frame must stay
    // active while writeImage runs, and the functions called below it must not hold local objects
    // with destructors, since the jump skips them.
    if (setjmp(png_jmpbuf(png))) return false;
    writeImage(file, png, info);
    return true;
}

void TPngFileWriter::writeImage(std::FILE* file, png_structp png, png_infop info) {
    png_init_io(png, file);
    setHeader(png, info);
    // PLTE and tRNS have to be set before png_write_info, which writes the chunks that precede the
    // image data.
    setTransparency(png, info);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y) {
        fillRow(y);
        png_write_row(png, row_.data());
    }
    png_write_end(png, info);
}

void TPngFileWriter::setHeader(png_structp png, png_infop info) const {
    const int colourType = usesPalette() ? PNG_COLOR_TYPE_PALETTE
                           : alpha_      ? PNG_COLOR_TYPE_RGB_ALPHA
                                         : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, png_uint_32(width_), png_uint_32(height_), 8, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (usesPalette()) {
        // png_set_PLTE copies the entries, so a local array is enough.
        png_color entries[kPaletteLimit] = {};
        for (std::size_t i = 0; i < palette_.size(); ++i)
            entries[i] = {colourRed(palette_[i]), colourGreen(palette_[i]), colourBlue(palette_[i])};
        png_set_PLTE(png, info, entries, int(palette_.size()));
    }
    png_text texts[] = {makeText("Title", "Korvantine"), makeText("Author", "Korvantine Team"),
                        makeText("Description", PLAYER_PNG_DESCRIPTION)};
    png_set_text(png, info, texts, int(sizeof texts / sizeof texts[0]));
}

// The colour at an explicit transparent point becomes transparent: one palette entry, or the
// RGB colour of the whole picture.
void TPngFileWriter::setTransparency(png_structp png, png_infop info) const {
    // With the alpha flag each pixel carries its own alpha, and PNG does not allow a tRNS chunk in
    // an RGBA image.
    if (!description_.hasTransparentPixel() || alpha_) return;
    const TColour key = picture_.readPixel(description_.getTransparent().x, description_.getTransparent().y);
    if (usesPalette()) {
        png_byte entries[kPaletteLimit] = {};
        // One alpha value per palette entry: for the palette {A, B} and key B the table is {255,
        // 0}. A key that is not in the palette leaves every entry opaque.
        for (std::size_t i = 0; i < palette_.size(); ++i) entries[i] = palette_[i] == key ? 0 : 255;
        png_set_tRNS(png, info, entries, int(palette_.size()), nullptr);
        return;
    }
    // Without a palette the chunk names one colour, so each pixel of that colour becomes
    // transparent, not just the one at the point.
    png_color_16 colour{};
    colour.red = colourRed(key);
    colour.green = colourGreen(key);
    colour.blue = colourBlue(key);
    png_set_tRNS(png, info, nullptr, 0, &colour);
}

void TPngFileWriter::fillRow(int y) {
    std::uint8_t* out = row_.data();
    for (int x = 0; x < width_; ++x) {
        const TColour colour = picture_.readPixel(x, y);
        // The lookup finds every colour, because in palette mode collectColours has gone through
        // the same pixels to the end.
        if (usesPalette()) {
            *out++ = paletteIndex_.at(colour);
            continue;
        }
        *out++ = colourRed(colour);
        *out++ = colourGreen(colour);
        *out++ = colourBlue(colour);
        if (alpha_) *out++ = readAlpha(picture_, x, y);
    }
}

bool TPngWriter::write(const std::string& fileName) {
    return TPngFileWriter(picture_, description_, alpha_).write(fileName);
}
