#pragma once

#include <memory>

#include "graphics/CodecTestSupport.h"
#include "graphics/Graphics.h"
#include "graphics/RendererGuard.h"
#include "graphics/Sprite.h"
#include "graphics/opengl/GraphicsGL.h"
#include "platform/gl/SdlGlProvider.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/RecordingMessageBox.h"
#include "platform/window/RecordingProcedure.h"
#include "platform/window/SdlWindow.h"
#include "store/SpriteDef.h"

// A width x height picture of one colour and alpha.
inline TRgbaPicture solidPicture(int width, int height, TColour colour, std::uint8_t alpha = 255) {
    TRgbaPicture picture;
    picture.ok = true;
    picture.width = width;
    picture.height = height;
    for (int i = 0; i < width * height; ++i)
        picture.pixels.insert(picture.pixels.end(),
                              {colourRed(colour), colourGreen(colour), colourBlue(colour), alpha});
    return picture;
}

// A window of width x height with the OpenGL renderer initialised on it and made current, for
// the display tests and the benchmarks. Without a display, or without OpenGL on it, there is
// no renderer.
class TGlRig {
public:
    TGlRig(int width, int height) : renderer_(provider_, messageBox_) {
        TWindowOptions options;
        options.title = "OpenGL renderer";
        options.width = width;
        options.height = height;
        window_ = TSdlWindow::create(options, queue_, procedure_);
        if (!window_ || !renderer_.initialize(width, height, false, window_.get(), window_.get(), nullptr))
            return;
        renderer_.resize(width, height);
        current_ = std::make_unique<TRendererGuard>(&renderer_);
        ready_ = true;
    }
    ~TGlRig() {
        current_.reset();
        renderer_.cleanup();
    }
    TGlRig(const TGlRig&) = delete;
    TGlRig& operator=(const TGlRig&) = delete;

    bool ready() const { return ready_; }
    TGraphicsGL& renderer() { return renderer_; }
    TSdlWindow& window() { return *window_; }
    TMessageQueue& queue() { return queue_; }
    const TRecordingMessageBox& messageBox() const { return messageBox_; }

    // A picture handle of the renderer for a red-first RGBA picture; with alpha the picture is
    // uploaded with its alpha, else as 3-byte pixels. Null when none can be made.
    TPictureHandle makeSprite(const TRgbaPicture& picture, bool alpha) {
        TSpriteDef description;
        description.setRect({0, 0, picture.width - 1, picture.height - 1});
        description.setTransparentMode(alpha ? TMotiv::kModeAlpha : TMotiv::kModeOpaque, {0, 0});
        std::unique_ptr<TPixelBuffer> buffer = renderer_.createPictureBuffer(description, alpha);
        if (!buffer) return nullptr;
        for (int y = 0; y < picture.height; ++y) {
            std::uint8_t* p = buffer->getRow(y);
            for (int x = 0; x < picture.width; ++x) {
                const std::uint8_t* q = picture.at(x, y);
                p = buffer->writePixel(p, q[0], q[1], q[2], q[3]);
            }
        }
        TPictureHandle handle = nullptr;
        return renderer_.createSprite(handle, *buffer, true, alpha) ? handle : nullptr;
    }

    // The frame last shown, as the renderer's snapshot gives it, rows top down.
    TRgbaPicture snapshot() {
        renderer_.makeSnapshot();
        TSprite frame;
        renderer_.snapshotToPicture(frame);
        const TPixelBuffer& picture = frame.getPicture();
        TRgbaPicture result;
        result.ok = frame.hasPicture();
        result.width = picture.width;
        result.height = picture.height;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const TColour colour = picture.readPixel(x, y);
                result.pixels.insert(result.pixels.end(),
                                     {colourRed(colour), colourGreen(colour), colourBlue(colour), 255});
            }
        }
        return result;
    }

private:
    TMessageQueue queue_;
    TRecordingProcedure procedure_;
    TSdlGlProvider provider_;
    TRecordingMessageBox messageBox_;
    TGraphicsGL renderer_;
    std::unique_ptr<TSdlWindow> window_;
    std::unique_ptr<TRendererGuard> current_;
    bool ready_ = false;
};
