/*
 * Sorts the window's messages: some only change the input and window state that the main loop also
 * works with, others go straight to the game. Size, key and button messages are also offered to
 * the movie, which can keep key releases and buttons from the game. Either pointer may still be
 * null, so each use checks it.
 */
#include "shell/GameWindowProcedure.h"

#include "engine/GameHost.h"
#include "graphics/WindowFrame.h"
#include "platform/window/WindowMessages.h"
#include "shell/MovieHook.h"
#include "shell/ShellGame.h"

TGameWindowProcedure::TGameWindowProcedure(TWindowState& window, TShellInput& input)
    : window_(window), input_(input) {}

std::intptr_t TGameWindowProcedure::handleMessage(const TMessage& message) {
    // Made at the first message, because leftRelease uses it without a check.
    if (!input_.doubleClickStopwatch) input_.doubleClickStopwatch.emplace();
    switch (message.message) {
        case kWmCreate:
        case kWmPaint:
            return 1;
        case kWmDestroy:
        case kWmClose:
            input_.quitFlag = true;
            return 1;
        case kWmMove:
            if (game_) game_->updateScreenRect();
            return 1;
        case kWmSize:
            onSize(message);
            return 1;
        case kWmKeyDown:
            // The answer does not matter: the game gets nothing on a key press, only on the
            // release.
            offerToMovie(message);
            return 1;
        case kWmKeyUp:
            onKeyUp(message);
            return 1;
        case kWmMouseMove:
            // Only stored: the main loop sends the latest position once per pass, so several moves
            // between two frames reach the game as one.
            window_.mouse = TPoint{pointParamX(message.lParam), pointParamY(message.lParam)};
            return 1;
        case kWmGraphEvent:
            if (game_) game_->onGraphEvent(static_cast<std::int32_t>(message.lParam));
            return 1;
        default:
            break;
    }
    if (message.message >= kWmLButtonDown && message.message <= kWmRButtonDblClk) {
        onMouseButton(message);
        return 1;
    }
    return 0;
}

bool TGameWindowProcedure::offerToMovie(const TMessage& message) {
    return movie_ && movie_->offer(message);
}

void TGameWindowProcedure::onSize(const TMessage& message) {
    if (input_.quitFlag || !window_.window) return;
    const TRect rect = window_.fullScreen ? window_.window->getWindowRect() : window_.window->getClientRect();
    if (game_) game_->resize(rect.right, rect.bottom);
    // The movie's answer is ignored, since the game has already taken the new size.
    offerToMovie(message);
}

void TGameWindowProcedure::onKeyUp(const TMessage& message) {
    if (offerToMovie(message)) return;
    if (game_) game_->onKeyUp(static_cast<int>(message.wParam));
}

void TGameWindowProcedure::onMouseButton(const TMessage& message) {
    // This comes before the hold state is touched, so a press that the movie takes does not start
    // a hold.
    if (offerToMovie(message)) return;
    std::uint32_t kind = message.message;
    if (kind == kWmLButtonDown) {
        input_.leftButtonHeld = true;
        input_.holdStopwatch.restart();
    } else if (kind == kWmLButtonUp) {
        kind = leftRelease();
    }
    if (game_) game_->dispatchMouseEvent(kind, pointParamX(message.lParam), pointParamY(message.lParam));
}

std::uint32_t TGameWindowProcedure::leftRelease() {
    input_.leftButtonHeld = false;
    // A long press returns before the double-click stopwatch is read or restarted, so it does not
    // count as a click.
    if (input_.holdTimeReached()) return MouseMessage::kLongPressRelease;
    const std::int32_t sinceLastClick = input_.doubleClickStopwatch->elapsed();
    // Restarts on every short release. With short releases at 0, 300 and 500 ms, the second and
    // third are both double clicks (300 and 200 are below 450); one at 1000 is a plain release
    // again.
    input_.doubleClickStopwatch->restart();
    return sinceLastClick < kDoubleClickTime ? MouseMessage::kLeftDoubleClick : MouseMessage::kLeftUp;
}
