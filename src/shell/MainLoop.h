#pragma once

#include "engine/WindowState.h"
#include "platform/window/MessageQueue.h"
#include "shell/ShellInput.h"

class TShellGame;

// The player's main loop: one pass per frame sends the mouse position (and the holding event
// once per long press), ticks the game, draws a frame and then empties the message queue
// without waiting.
class TMainLoop {
public:
    // All borrowed.
    TMainLoop(TMessageQueue& queue, TShellInput& input, TWindowState& window, TShellGame& game);

    // Passes until the quit flag is set: 0, or -1 when the queue failed.
    int run();
    // One pass; false when the queue failed ("Error: quitting" is logged).
    bool runPass();

private:
    bool emptyQueue();

    TMessageQueue& queue_;
    TShellInput& input_;
    TWindowState& window_;
    TShellGame& game_;
};
