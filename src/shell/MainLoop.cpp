/*
 * Runs the game one pass at a time. Messages are dispatched last, so what the window procedure
 * stores takes effect in the next pass. The shared quit flag ends the loop, whether a message or
 * the game asked for it.
 */
#include "shell/MainLoop.h"

#include "base/Log.h"
#include "engine/GameHost.h"
#include "shell/ShellGame.h"

TMainLoop::TMainLoop(TMessageQueue& queue, TShellInput& input, TWindowState& window, TShellGame& game)
    : queue_(queue), input_(input), window_(window), game_(game) {}

int TMainLoop::run() {
    while (!input_.quitFlag) {
        if (!runPass()) return -1;
    }
    return 0;
}

bool TMainLoop::runPass() {
    game_.dispatchMouseEvent(MouseMessage::kMove, window_.mouse.x, window_.mouse.y);
    if (input_.leftButtonHeld && input_.holdTimeReached()) {
        // Cleared so that the next pass does not repeat the event while the button stays down.
        input_.leftButtonHeld = false;
        game_.dispatchMouseEvent(MouseMessage::kHolding, window_.mouse.x, window_.mouse.y);
    }
    game_.tick();
    game_.renderFrame();
    if (!emptyQueue()) return false;
    if (game_.isQuitRequested()) input_.quitFlag = true;
    return true;
}

bool TMainLoop::emptyQueue() {
    TMessage message;
    while (queue_.peek(message, 0, false)) {
        const int result = queue_.get(message, 0);
        if (result == -1) {
            logLine("Error: quitting");
            return false;
        }
        // This ends the emptying but is no failure, so the pass still answers true.
        if (result == 0) break;
        queue_.dispatch(message);
    }
    return true;
}
