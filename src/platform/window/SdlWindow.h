#pragma once

#include <memory>
#include <string>

#include "graphics/WindowFrame.h"
#include "platform/window/MessageQueue.h"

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
// whose procedure receives its messages (kWmCreate at once).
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
    // The window's procedure hears of the change through the window's own events, not from here.
    void move(int left, int top, int width, int height, bool repaint) override;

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
    // The frame's widths around the client area: left, top, right, bottom.
    void getBorders(int& left, int& top, int& right, int& bottom) const;

    SDL_Window* window_;
    TMessageQueue& queue_;
    TWindowId id_;
    bool popup_;
    bool openGl_ = false;
};
