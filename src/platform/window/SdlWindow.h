#pragma once

#include <memory>
#include <string>

#include "graphics/WindowFrame.h"
#include "platform/window/FrameFit.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowInput.h"

struct SDL_Window;

// How a window is made: its title, the screen position and size of its client area in pixels,
// and whether it is a bare popup (no frame or title bar).
struct TWindowOptions {
    std::string title;
    int left = 0;
    int top = 0;
    int width = 640;
    int height = 480;
    bool popup = false;
};

// A window of the display, drawn by SDL: made hidden and not resizable, known to a message queue
// whose procedure receives its messages (kWmCreate at once); the display's input reaches the
// queue through pumpSdlEvents, which the window installs.
//
// In full screen the window covers its display (SDL's desktop full screen: the display's mode
// is left alone) and shows the game's frame, of the size given, scaled to fit with its aspect
// kept. Its rectangles are then the frame's, at (0, 0), and mouse positions arrive in frame
// pixels.
class TSdlWindow : public TWindowFrame {
public:
    // Opens the window; null, with a log line, when no display can be opened. The queue and the
    // procedure are borrowed and must outlive the window.
    static std::unique_ptr<TSdlWindow> create(const TWindowOptions& options, TMessageQueue& queue,
                                              TWindowProcedure& procedure);
    ~TSdlWindow() override;
    TSdlWindow(const TSdlWindow&) = delete;
    TSdlWindow& operator=(const TSdlWindow&) = delete;

    TRect getWindowRect() const override;
    TRect getClientRect() const override;
    void setVisible(bool visible) override;
    // A change of place is posted to the window as kWmMove (the client area's new screen
    // position); a change of size arrives through the window's own events. In full screen only
    // the size counts: it becomes the frame's.
    void move(int left, int top, int width, int height, bool repaint) override;

    // Covers the display, showing a frame of frameWidth x frameHeight pixels; false, with a log
    // line, when the display refuses (the window stays as it was).
    bool enterFullScreen(int frameWidth, int frameHeight);
    // Back to the window it was before full screen.
    void leaveFullScreen();
    bool isFullScreen() const { return fullScreen_; }
    // Where the frame is drawn in the window's drawing surface, in its pixels: the whole
    // surface in a window, the fitted rectangle in full screen. The presenters draw there.
    TFrameFit getPresentRect() const;
    // The size of the window's drawing surface in its pixels.
    void getDrawableSize(int& width, int& height) const;
    // The frame's size and the window's, for turning mouse positions into frame pixels.
    TInputView getInputView() const;
    // The window made from an SDL window (its id in SDL's events); null for any other.
    static TSdlWindow* fromSdlId(std::uint32_t sdlWindowId);
    // Expires when the window is destroyed: for those that keep the window without owning it.
    std::weak_ptr<const void> getLifetime() const { return lifetime_; }

    bool isVisible() const;
    TWindowId getId() const { return id_; }
    TMessageQueue& getQueue() const { return queue_; }

    // Makes the window able to carry OpenGL contexts of the OpenGL attributes now in force,
    // making its system window again when it was made without OpenGL; false, with a log line,
    // when the display offers no OpenGL.
    bool enableOpenGl();
    bool isOpenGl() const { return openGl_; }
    // The SDL window, for the other platform stand-ins (borrowed).
    SDL_Window* getSdlWindow() const { return window_; }

private:
    TSdlWindow(SDL_Window* window, TMessageQueue& queue, TWindowProcedure& procedure, bool popup);
    void adopt(SDL_Window* window);
    void getFrameSize(int& width, int& height) const;
    static bool coverDisplay(SDL_Window* window);
    // Gives the window its frame, place and size from before full screen.
    void putBack();
    // The frame's widths around the client area: left, top, right, bottom.
    void getBorders(int& left, int& top, int& right, int& bottom) const;

    SDL_Window* window_;
    TMessageQueue& queue_;
    TWindowId id_;
    bool popup_;
    bool openGl_ = false;
    bool fullScreen_ = false;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    // The window's place and size before full screen.
    struct TPlace {
        int x = 0, y = 0, width = 0, height = 0;
    } windowed_;
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};
