#pragma once

#include <cstdint>

class TVideoSurface;
struct TDibFrame;

// Draws movie frames onto a video surface as DrawDib draws bitmaps into a device context:
// scaled from a source rectangle to a destination rectangle (position and size). The
// surface is prepared at the first frame for that frame's size, and again when a frame of
// another size comes; close ends it.
class TDrawDib {
public:
    // The surface is borrowed and must outlive the drawer.
    explicit TDrawDib(TVideoSurface& surface) : surface_(surface) {}
    ~TDrawDib() { close(); }
    TDrawDib(const TDrawDib&) = delete;
    TDrawDib& operator=(const TDrawDib&) = delete;

    // Draws the frame's part at (sourceX, sourceY) of sourceWidth x sourceHeight into the
    // destination; false when a size is not positive or the surface fails.
    bool draw(int32_t destX, int32_t destY, int32_t destWidth, int32_t destHeight, const TDibFrame& frame,
              int32_t sourceX, int32_t sourceY, int32_t sourceWidth, int32_t sourceHeight);
    void close();

private:
    bool prepare(int32_t width, int32_t height);

    TVideoSurface& surface_;
    int32_t openWidth_ = 0;  // the frame size the surface is prepared for; 0 when it is not
    int32_t openHeight_ = 0;
};
