#pragma once

#include "engine/WindowState.h"
#include "platform/window/MessageQueue.h"
#include "shell/ShellInput.h"

class TMovieHook;
class TShellGame;

// The game window's procedure: it turns the window's messages into the game's input, size
// and sound calls, with the rules for clicks, double clicks and long presses. Messages it
// handles answer 1; the others 0, as the window system's default handling does.
class TGameWindowProcedure : public TWindowProcedure {
public:
    // The double click: a short release less than this many ms after the previous one.
    static constexpr int kDoubleClickTime = 450;

    // All borrowed; game and movie may be null until they exist.
    TGameWindowProcedure(TWindowState& window, TShellInput& input);

    void setGame(TShellGame* game) { game_ = game; }
    void setMovieHook(TMovieHook* movie) { movie_ = movie; }
    TWindowState* getWindowState() const { return &window_; }

    std::intptr_t handleMessage(const TMessage& message) override;

private:
    bool offerToMovie(const TMessage& message);
    void onSize(const TMessage& message);
    void onKeyUp(const TMessage& message);
    void onMouseButton(const TMessage& message);
    // The message a left release becomes: 526, 515 or 514.
    std::uint32_t leftRelease();

    TWindowState& window_;
    TShellInput& input_;
    TShellGame* game_ = nullptr;
    TMovieHook* movie_ = nullptr;
};
