/*
 * Lets tests check what drawing code asks of a renderer without a real device. A caller gets an
 * empty 4-byte buffer from createPictureBuffer, fills it and passes it to createSprite, which
 * keeps it and returns its address as the handle that drawSprite and destroySprite take. Textures
 * follow the same pattern through createTexture and releaseTexture. Two public flags make sprite
 * or texture creation fail on demand, and tests read the public containers and counters directly.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "store/SpriteDef.h"

// A renderer for tests: makes 4-byte blue-first buffers (like a Direct3D device), keeps each
// sprite's buffer (its rows taken over) under its handle, and records the sprites drawn and the
// textures made.
class TRecordingGraphics : public TGraphics {
public:
    struct TDrawCall {
        TPictureHandle handle;
        int width;
        int height;
        bool transparentPixel;
        TRect source;
        TRect destination;
    };

    bool isOperational() override { return true; }
    bool present(TWindowFrame*) override { return true; }
    bool drawVideoFrame(const TBitmapHeader&, const TRect&, const TRect&, const std::uint8_t*) override {
        return true;
    }
    bool openVideo(int, int) override { return true; }
    bool closeVideo() override { return true; }
    bool initialize(int, int, bool, TWindowFrame*, TWindowFrame*, const TRect*) override { return true; }
    bool setViewport(const TRect&) override { return true; }
    bool resize(int, int) override { return true; }
    bool cleanup() override { return true; }
    void clear(TColour) override {}
    bool beginScene() override { return true; }
    bool endScene(TWindowFrame*) override { return true; }
    void updateScreenRect() override {}

    std::unique_ptr<TPixelBuffer> createPictureBuffer(const TSpriteDef& description, bool) override {
        auto buffer = std::make_unique<TPixelBuffer>();
        buffer->setPacked(description.getWidth(), description.getHeight(), 4);
        // Without a transparent pixel in the description, keyX and keyY keep the buffer's own
        // defaults.
        if (description.hasTransparentPixel()) {
            buffer->keyX = description.getTransparent().x;
            buffer->keyY = description.getTransparent().y;
        }
        // Counted before the allocation, so an attempt that returns null is included too.
        ++buffersMade;
        if (!buffer->allocatePixels()) return nullptr;
        return buffer;
    }
    bool createSprite(TPictureHandle& handle, TPixelBuffer& picture, bool, bool) override {
        // Refusing before anything is moved leaves both the caller's picture and its handle as
        // they were.
        if (failCreateSprite) return false;
        auto kept = std::make_unique<TPixelBuffer>(std::move(picture));
        // The handle is the address of the heap object, which stays the same when the unique_ptr
        // moves into the map below.
        handle = kept.get();
        liveSprites.insert(handle);
        pictures[handle] = std::move(kept);
        return true;
    }
    // The buffer a handle of this renderer was made from.
    const TPixelBuffer& pictureOf(TPictureHandle handle) const { return *pictures.at(handle); }
    bool drawSprite(TPictureHandle handle, int width, int height, bool transparentPixel, const TRect& source,
                    const TRect& destination) override {
        draws.push_back({handle, width, height, transparentPixel, source, destination});
        return true;
    }
    void destroySprite(TPictureHandle handle) override {
        liveSprites.erase(handle);
        pictures.erase(handle);
    }
    bool reservedQuery() override { return false; }
    bool createTexture(int width, int height, TTextureHandle& texture) override {
        if (failCreateTexture) return false;
        // Each texture is allocated on its own, so the handles given out stay valid when the
        // vector grows.
        textures.push_back(std::make_unique<TTexture>(TTexture{width, height}));
        texture = textures.back().get();
        liveTextures.insert(texture);
        return true;
    }
    // A null handle is ignored and not counted, and the handle is nulled afterwards, so releasing
    // the same variable twice counts once. The TTexture itself stays in textures, so its address
    // cannot come back for a later texture.
    void releaseTexture(TTextureHandle& texture) override {
        if (!texture) return;
        liveTextures.erase(texture);
        ++texturesReleased;
        texture = nullptr;
    }
    bool fadeIn(double) override { return true; }
    void makeSnapshot() override {}
    void snapshotToPicture(TSprite&) override {}
    void freeSnapshot() override {}

    struct TTexture {
        int width;
        int height;
    };

    // Owns the kept buffers, so a reference from pictureOf ends with destroySprite; after that,
    // at() throws for the handle.
    std::map<TPictureHandle, std::unique_ptr<TPixelBuffer>> pictures;
    int buffersMade = 0;
    bool failCreateSprite = false;
    bool failCreateTexture = false;
    std::set<void*> liveSprites;
    std::vector<TDrawCall> draws;
    std::vector<std::unique_ptr<TTexture>> textures;
    std::set<void*> liveTextures;
    int texturesReleased = 0;
};
