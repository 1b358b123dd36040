/*
 * Draws filled rectangles and ellipses into a four-byte pixel buffer and saves it as a PNG. Both
 * shapes clip their bounds to the picture and then set pixels through plot, so later shapes cover
 * earlier ones. The constructor used decides whether the file is written as a clear picture.
 */
#include "tools/DemoPicture.h"

#include <algorithm>

#include "graphics/PixelBuffer.h"
#include "graphics/codecs/PngWriter.h"
#include "store/SpriteDef.h"

namespace {

constexpr std::uint8_t kOpaque = 255;

}  // namespace

TDemoPicture::TDemoPicture(int width, int height, TColour background) : TDemoPicture(width, height) {
    // The delegated constructor has set this to true; a picture with a background has no
    // transparent pixels.
    clear_ = false;
    fillRect(TRect{0, 0, width - 1, height - 1}, background);
}

TDemoPicture::TDemoPicture(int width, int height) : width_(width), height_(height), clear_(true) {
    picture_.setPacked(width, height, kBytesPerPixel);
    picture_.redFirst = true;
    picture_.allocatePixels();
}

// Does no range check: callers must clip x and y first.
void TDemoPicture::plot(int x, int y, TColour colour) {
    std::uint8_t* pixel = picture_.getRow(y) + std::size_t(x) * kBytesPerPixel;
    storePixelRgb(pixel, true, colourRed(colour), colourGreen(colour), colourBlue(colour));
    pixel[3] = kOpaque;
}

void TDemoPicture::fillRect(const TRect& rect, TColour colour) {
    for (int y = std::max(rect.top, 0); y <= std::min(rect.bottom, height_ - 1); ++y)
        for (int x = std::max(rect.left, 0); x <= std::min(rect.right, width_ - 1); ++x) plot(x, y, colour);
}

void TDemoPicture::fillEllipse(const TRect& bounds, TColour colour) {
    const double centreX = (bounds.left + bounds.right) / 2.0;
    const double centreY = (bounds.top + bounds.bottom) / 2.0;
    // The added 1 counts both edge pixels. Bounds 0 to 13 give centre 6.5 and radius 7, so the
    // outermost pixels of the middle rows still pass the test below.
    const double radiusX = (bounds.right - bounds.left + 1) / 2.0;
    const double radiusY = (bounds.bottom - bounds.top + 1) / 2.0;
    for (int y = std::max(bounds.top, 0); y <= std::min(bounds.bottom, height_ - 1); ++y) {
        for (int x = std::max(bounds.left, 0); x <= std::min(bounds.right, width_ - 1); ++x) {
            const double dx = (x - centreX) / radiusX;
            const double dy = (y - centreY) / radiusY;
            if (dx * dx + dy * dy <= 1.0) plot(x, y, colour);
        }
    }
}

bool TDemoPicture::write(const std::string& path) {
    TSpriteDef description;
    // Rect bounds are inclusive, hence the minus 1 to cover the whole picture.
    description.setRect(TRect{0, 0, width_ - 1, height_ - 1});
    return TPngWriter(picture_, description, clear_).write(path);
}
