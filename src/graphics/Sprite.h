#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Rect.h"
#include "graphics/Colour.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "store/SpriteDef.h"

class TFile;
class TImageCodec;
class TPictureDecoder;

// The drawable picture of the running game: a picture description plus the renderer picture
// made from it and the rectangles of its last placement. The picture is made on the first draw
// from the current renderer's picture cache, cut, converted for the renderer and mirrored.
// A sprite owns its picture alone; copies carry only the description. The picture is either a
// renderer's handle, which the sprite gives back to that renderer's destroySprite, or, when it
// was made while the picture loader was current, a plain pixel buffer the sprite holds itself.
class TSprite : public TSpriteDef {
public:
    TSprite() = default;
    // Copies the description only; the new sprite loads its own picture when drawn.
    TSprite(const TSprite& other);
    explicit TSprite(const TSpriteDef& description);
    // Copies the description, source file time and parallax; keeps this sprite's picture.
    TSprite& operator=(const TSprite& other);
    ~TSprite();

    // Takes the description; keeps the picture; resets file time, parallax and destination.
    void assign(const TSpriteDef& description);
    // Releases the picture and resets the description to the defaults.
    void clear();

    // With a name: clear, then load that file whole. Without: reload the picture of the
    // current description. False when the picture cannot be made.
    bool load(const std::string& name = "");
    bool loadDef(const TSpriteDef& description);
    // Loads lazily; a failed load is not retried until a picture is taken over.
    bool ensureLoaded();
    // Frees the picture (the description stays), so the next draw reloads it.
    void releaseTexture();
    // Completes a description from its file's header (transparency when automatic, alpha
    // flag, whole picture when no cut is set) without decoding pixels.
    bool fillDefFromPcx(TSpriteDef& description);
    // The codec for an extension (dot included; empty: this sprite's own), letter case ignored,
    // from the graphics context's table; false, codec untouched, for any other extension.
    bool selectCodec(TImageCodec*& codec, const std::string& extension) const;

    // Decodes this sprite's picture file whole into a plain picture (picture cache).
    bool decodeFile();
    void setSourceFileTime(std::int32_t time) { sourceFileTime_ = time; }
    std::int32_t getSourceFileTime() const { return sourceFileTime_; }
    // Row stride times height of a held picture, else 0.
    int getByteSize() const;
    // The layout of the held picture, with its rows when it is a plain picture.
    const TPixelBuffer& getPicture() const { return picture_; }
    // The renderer's handle of the picture; null for a plain picture or none.
    TPictureHandle getHandle() const { return handle_; }
    // The renderer that made the handle; null for a plain picture or none.
    TGraphics* getOwner() const { return owner_; }
    bool hasPicture() const { return handle_ || picture_.hasPixels(); }
    // The last lazy load failed; cleared when a new picture is taken over.
    bool hasLoadFailed() const { return loadFailed_; }

    // Makes this sprite a plain copy of a renderer snapshot.
    void fromSnapshot(const TPixelBuffer& snapshot);
    // Makes this sprite a plain width x height copy of source's plain picture, scaled by a
    // cubic B-spline (save-game thumbnails).
    bool createScaledCopy(const TSprite& source, int width, int height, bool blueFirst, bool flip);
    bool saveAsPng(const std::string& fileName) const;
    bool writeWithCodec(TImageCodec& codec, const std::string& fileName) const;

    // Scroll-factor offsets in percent (the record's scroll factor minus 100).
    void setParallax(int x, int y);
    void setOwnTexture(bool ownTexture) { ownTexture_ = ownTexture; }
    // Places the sprite in the current view: clip, source and destination rectangles.
    void computeDrawRects();
    // Loads when needed, places and draws through the current renderer.
    void draw();
    // Draws the part given by setSourceRect (set it before every call).
    void drawSourceRect();
    void setSourceRect(const TRect& rect) { sourceRect_ = rect; }
    const TRect& getSourceRect() const { return sourceRect_; }
    void setDestRect(const TRect& rect) { destRect_ = rect; }
    const TRect& getDestRect() const { return destRect_; }
    const TRect& getClipRect() const { return clipRect_; }
    // The picture's colour at the transparent point; 0 outside it or without plain pixels.
    TColour getKeyColour() const;

private:
    std::unique_ptr<TPictureDecoder> readHeader(TFile& file);
    bool decodePixels(TFile& file, TPictureDecoder& decoder);
    bool buildFromPicture(const TSprite& cached, const TPoint& keyPoint);
    bool takeOverPicture(std::unique_ptr<TPixelBuffer> buffer);
    void drawPlaced();
    bool hasPlainPixels() const { return picture_.hasPixels(); }

    bool ownTexture_ = false;
    TPixelBuffer picture_;
    TPictureHandle handle_ = nullptr;
    TGraphics* owner_ = nullptr;
    bool loadFailed_ = false;
    std::int32_t sourceFileTime_ = -1;
    TRect sourceRect_{-1, -1, -1, -1};
    TRect destRect_{-1, -1, -1, -1};
    TRect clipRect_{-1, -1, -1, -1};
    std::int32_t parallaxX_ = 0;
    std::int32_t parallaxY_ = 0;
};
