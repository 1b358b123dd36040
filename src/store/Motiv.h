#pragma once

#include <cstdint>
#include <utility>

#include "base/Point.h"
#include "base/Rect.h"
#include "files/FilePath.h"

// A picture value: the image file with its cutting rectangle, drawing offset, transparency,
// scale and the flags that picture loading reads and sets.
//
// Transparent modes, kept as the transparent point: 0 (both coordinates >= 0) that pixel's
// colour is the colour key; -1 (-1,-1) opaque; -2 (-2,-2) the alpha channel; -3 (-3,-3)
// automatic, resolved when the picture is loaded. Any other pair reads as -1.
class TMotiv {
public:
    static constexpr int32_t kModeColourKey = 0;
    static constexpr int32_t kModeOpaque = -1;
    static constexpr int32_t kModeAlpha = -2;
    static constexpr int32_t kModeAutomatic = -3;

    TMotiv() = default;

    // The cutting rectangle; all -1 means the whole picture (no rectangle set).
    const TRect& getRect() const { return rect_; }
    void setRect(const TRect& rect) { rect_ = rect; }
    // right - left + 1; 0 when no rectangle is set. Negative for an inverted rectangle.
    int32_t getWidth() const;
    int32_t getHeight() const;
    // Width (height) times the scale percent / 100.
    int32_t getScaledWidth() const;
    int32_t getScaledHeight() const;
    // No file name, or a width or height of 0 (so a value without cutting rectangle is empty).
    bool isEmpty() const;

    const TPoint& getPosition() const { return position_; }
    // The scale changes only for a percent above 0.
    void setPosition(const TPoint& position, int16_t percent);
    int16_t getScale() const { return scale_; }

    const TPoint& getTransparent() const { return transparent_; }
    // (-2,-2), (-1,-1) and points with both coordinates >= 0 are kept; anything else becomes (-3,-3).
    void setTransparent(const TPoint& point);
    // Mode 0 keeps the point, -2 and -1 their pairs, any other mode means automatic.
    void setTransparentMode(int32_t mode, const TPoint& point);
    int32_t getTransparentMode() const;
    bool hasTransparentPixel() const { return getTransparentMode() == kModeColourKey; }
    bool isAlphaTransparent() const { return getTransparentMode() == kModeAlpha; }

    const TFilePath& getPath() const { return path_; }
    void setPath(TFilePath path) { path_ = std::move(path); }
    bool isMirrored() const { return mirrored_ != 0; }
    void setMirrored(bool mirrored) { mirrored_ = mirrored ? 1 : 0; }
    // Set by picture loading when the file has an alpha channel.
    bool hasAlphaChannel() const { return hasAlpha_ != 0; }
    void setHasAlphaChannel(bool hasAlpha) { hasAlpha_ = hasAlpha ? 1 : 0; }
    // Carried by motiv elements of older files; read by the format upgrade.
    bool isStanding() const { return standing_ != 0; }
    void setStanding(bool standing) { standing_ = standing ? 1 : 0; }
    // Milliseconds the picture stays as a frame of an animation; -1 for none.
    int32_t getPause() const { return pause_; }
    void setPause(int32_t pause) { pause_ = pause; }

    void reset() { *this = TMotiv(); }
    // Cutting rectangle, the path's stored text (case-sensitive), transparent point and
    // mirrored flag; position, scale, pause and the other flags do not count.
    bool operator==(const TMotiv& other) const;
    bool operator!=(const TMotiv& other) const { return !(*this == other); }

private:
    TRect rect_{-1, -1, -1, -1};
    TPoint position_{0, 0};
    TPoint transparent_{kModeAutomatic, kModeAutomatic};
    TFilePath path_;
    uint8_t standing_ = 0;
    int16_t scale_ = 100;
    uint8_t mirrored_ = 0;
    int32_t pause_ = -1;
    uint8_t hasAlpha_ = 0;
};
