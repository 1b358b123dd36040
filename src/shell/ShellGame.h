#pragma once

#include <cstdint>

// What the window procedure and the main loop ask of the running game: its input calls, the
// tick, the frame, the window size and the sound graphs' events.
class TShellGame {
public:
    virtual ~TShellGame() = default;

    virtual void dispatchMouseEvent(std::uint32_t message, int x, int y) = 0;
    virtual void onKeyUp(int keyCode) = 0;
    virtual bool resize(int width, int height) = 0;
    // The sound graphs' event notification; nothing without a sound manager.
    virtual void onGraphEvent(std::int32_t lParam) = 0;
    // The window moved: the current renderer follows.
    virtual void updateScreenRect() = 0;
    virtual void tick() = 0;
    virtual void renderFrame() = 0;
    virtual bool isQuitRequested() const = 0;
};
