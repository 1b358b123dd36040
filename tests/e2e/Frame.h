#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture of the player's window as 8-bit RGB, read and written through ImageMagick, small
// enough once shrunk to be kept beside the tests as a reference.
class TFrame {
public:
    TFrame() = default;
    TFrame(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    const std::uint8_t* pixel(int x, int y) const { return &pixels_[index(x, y)]; }

    // A picture file of any kind ImageMagick reads; empty when it cannot be read.
    static TFrame read(const std::string& file);
    // The window's contents as the X server holds them; empty when the window is gone.
    static TFrame grabWindow(const std::string& windowId);
    // Writes a PNG file; false when it cannot be written.
    bool write(const std::string& file) const;

    // The rectangle at left, top of width x height pixels.
    TFrame crop(int left, int top, int width, int height) const;
    // Each pixel the mean of a factor x factor block, so that the renderers' rounding and
    // filtering differences fade.
    TFrame shrink(int factor) const;
    // The share (0..1) of pixels that differ from every pixel of other within reach (in
    // either direction) by more than threshold in some channel, looked at both ways; 1 when
    // the sizes differ. The reach lets a picture shifted by a pixel or two pass.
    double differingShare(const TFrame& other, int threshold, int reach) const;
    // Makes the rectangle black (what lies outside the frame is left out).
    void blank(int left, int top, int width, int height);
    // Whether every pixel of the rectangle is darker than the threshold in every channel.
    bool isDark(int left, int top, int width, int height, int threshold) const;

private:
    static constexpr int kChannels = 3;

    static TFrame fromPortablePixmap(const std::string& bytes);
    // The share of this frame's pixels that nothing of other near them matches.
    double unmatchedShare(const TFrame& other, int threshold, int reach) const;
    bool matchesNear(int x, int y, const TFrame& other, int threshold, int reach) const;
    std::size_t index(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)) *
               kChannels;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};
