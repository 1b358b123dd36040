#pragma once

#include <cstdint>

#include "platform/d3d9/D3DTypes.h"
#include "platform/media/VmrImagePresenter.h"

class TD3DDevice;
class TD3DSurface;
class TMovieRenderer;
class TVideoSurface;

// Shows each movie frame on the renderer's Direct3D device: the back buffer is cleared to
// black, the frame stretched into the destination rectangle (worked out at the first frame
// of each movie: centred, or scaled to the window with its aspect kept) and the whole back
// buffer presented. Runs on the game's thread only.
class IMovieImagePresenter : public TVmrImagePresenter {
public:
    IMovieImagePresenter() = default;
    // Logs a back buffer still held.
    ~IMovieImagePresenter() override;
    IMovieImagePresenter(const IMovieImagePresenter&) = delete;
    IMovieImagePresenter& operator=(const IMovieImagePresenter&) = delete;

    // The renderer whose device is presented to, and the window whose client area frames are
    // placed in (both borrowed; null: none).
    void setRenderer(TMovieRenderer* renderer) { renderer_ = renderer; }
    void setWindow(const TVideoSurface* window) { window_ = window; }
    void setScaleToWindow(bool scale) { scaleToWindow_ = scale; }
    const TD3DRect& getDestRect() const { return destRect_; }

    int32_t StartPresenting() override;
    int32_t StopPresenting() override;
    int32_t PresentImage(TD3DSurface* surface) override;

    // Where a frame of width x height goes in client: false, nothing set, for an empty size.
    static bool placeFrame(int width, int height, const TD3DRect& client, bool scaleToWindow, TD3DRect& dest);

private:
    bool placeFirstFrame(TD3DSurface& surface);

    TMovieRenderer* renderer_ = nullptr;
    const TVideoSurface* window_ = nullptr;
    TD3DDevice* device_ = nullptr;
    TD3DSurface* backBuffer_ = nullptr;
    bool scaleToWindow_ = false;
    bool firstFrame_ = true;
    bool placed_ = false;  // destRect_ holds a rectangle frames can go to
    TD3DRect destRect_;
};
