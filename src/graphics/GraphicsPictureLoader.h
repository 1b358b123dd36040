#pragma once

#include "graphics/Graphics.h"

// The renderer that draws nothing: made current while picture files are decoded, so that the
// decode produces plain pixel buffers in memory. It makes no renderer pictures: a sprite keeps
// the buffers made while the loader is current as plain pictures. The graphics context owns it.
class TGraphicsPictureLoader : public TGraphics {
public:
    // The format of the next buffers made: red-first channel order, bottom-up row order.
    void setFormat(bool redFirst, bool bottomUp);
    bool isRedFirst() const { return redFirst_; }
    bool isBottomUp() const { return bottomUp_; }

    bool isPictureLoader() const override { return true; }
    bool isOperational() override { return true; }
    bool present(TWindowFrame*) override { return true; }
    bool drawVideoFrame(const TBitmapHeader&, const TRect&, const TRect&, const std::uint8_t*) override {
        return true;
    }
    bool openVideo(int, int) override { return true; }
    bool closeVideo() override { return true; }
    bool initialize(int, int, bool, TWindowFrame*, TWindowFrame*, const TRect*) override { return true; }
    bool setViewport(const TRect&) override { return false; }
    bool resize(int, int) override { return true; }
    bool cleanup() override { return true; }
    void clear(TColour) override {}
    bool beginScene() override { return true; }
    bool endScene(TWindowFrame*) override { return true; }
    void updateScreenRect() override {}
    // Rows padded to a multiple of 8 pixels, zero-filled; 4 bytes per pixel with alpha, else 3;
    // in the loader's format.
    std::unique_ptr<TPixelBuffer> createPictureBuffer(const TSpriteDef& description, bool withAlpha) override;
    // False: the loader's pictures stay plain buffers with their holder.
    bool createSprite(TPictureHandle&, TPixelBuffer&, bool, bool) override { return false; }
    bool drawParticleSystem(TParticleSystem&, int) override { return true; }
    bool drawParticles(TParticleEmitter&, TTextureHandle, int) override { return true; }
    bool drawSprite(TPictureHandle, int, int, bool, const TRect&, const TRect&) override { return true; }
    void destroySprite(TPictureHandle) override {}
    bool reservedQuery() override { return false; }
    bool fadeIn(double) override { return true; }
    void makeSnapshot() override {}
    void snapshotToPicture(TSprite&) override {}
    void freeSnapshot() override {}

private:
    bool redFirst_ = true;
    bool bottomUp_ = false;
};
