/*
 * Drains SDL's event queue and turns events into window messages in two steps: the event's fields
 * are first copied into a TWindowInput, and translateInput then makes a message of it with the
 * target window's view and id. The target is found by the SDL window id in the event, and the
 * message goes to that window's own queue, which need not be the one passed in. A quit event names
 * no window, so it becomes a close message for each window of the queue passed in.
 */
#include "platform/window/SdlEventPump.h"

#include <SDL.h>

#include "platform/window/SdlKeyMap.h"
#include "platform/window/SdlWindow.h"
#include "platform/window/WindowInput.h"
#include "platform/window/WindowMessages.h"

namespace {

using TKind = TWindowInput::TKind;
using TButton = TWindowInput::TButton;

TButton buttonOf(std::uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return TButton::Left;
        case SDL_BUTTON_RIGHT:
            return TButton::Right;
        case SDL_BUTTON_MIDDLE:
            return TButton::Middle;
        default:
            return TButton::Other;
    }
}

TKind windowEventKind(std::uint8_t event) {
    switch (event) {
        case SDL_WINDOWEVENT_MOVED:
            return TKind::Moved;
        // SDL sends SIZE_CHANGED for resizes made by the program as well as by the user; a user's
        // resize also brings a RESIZED event, which falls to None so that it is not reported
        // twice.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return TKind::Resized;
        case SDL_WINDOWEVENT_EXPOSED:
            return TKind::Exposed;
        case SDL_WINDOWEVENT_CLOSE:
            return TKind::Close;
        default:
            return TKind::None;
    }
}

void readKey(const SDL_KeyboardEvent& key, TWindowInput& input) {
    input.kind = key.type == SDL_KEYDOWN ? TKind::KeyDown : TKind::KeyUp;
    input.virtualKey = virtualKeyOfSdlKey(key.keysym);
    input.repeat = key.repeat != 0;
    // KMOD_ALT covers the left and the right key, so either one counts as held; KMOD_CTRL below
    // does the same.
    input.altHeld = (key.keysym.mod & KMOD_ALT) != 0;
    input.controlHeld = (key.keysym.mod & KMOD_CTRL) != 0;
}

// The input of one event and the id of the SDL window it belongs to; kind None for events
// that the player's windows do not hear of.
TWindowInput readEvent(const SDL_Event& event, std::uint32_t& windowId) {
    TWindowInput input;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            windowId = event.motion.windowID;
            input.kind = TKind::MouseMove;
            input.x = event.motion.x;
            input.y = event.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            windowId = event.button.windowID;
            input.kind = event.type == SDL_MOUSEBUTTONDOWN ? TKind::ButtonDown : TKind::ButtonUp;
            input.button = buttonOf(event.button.button);
            input.x = event.button.x;
            input.y = event.button.y;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            windowId = event.key.windowID;
            readKey(event.key, input);
            break;
        case SDL_WINDOWEVENT:
            windowId = event.window.windowID;
            input.kind = windowEventKind(event.window.event);
            // For a move these are the window's new position, for a size change its new width and
            // height; x and y carry both.
            input.x = event.window.data1;
            input.y = event.window.data2;
            break;
        default:
            break;
    }
    return input;
}

void closeEveryWindow(TMessageQueue& queue) {
    // getWindows answers a copy and has released the queue's mutex by the time post takes it. A
    // window removed meanwhile only makes its post return false.
    for (const TWindowId window : queue.getWindows()) queue.post(window, kWmClose, 0, 0);
}

void postEvent(const SDL_Event& event) {
    std::uint32_t windowId = 0;
    const TWindowInput input = readEvent(event, windowId);
    if (input.kind == TKind::None) return;
    TSdlWindow* window = TSdlWindow::fromSdlId(windowId);
    TMessage message;
    if (window && translateInput(input, window->getInputView(), window->getId(), message)) {
        window->getQueue().post(message.window, message.message, message.wParam, message.lParam);
    }
}

}  // namespace

void pumpSdlEvents(TMessageQueue& queue) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event event;
    // Runs until SDL has nothing left, so one call can post several messages, in the order SDL
    // reported them.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            closeEveryWindow(queue);
        } else {
            postEvent(event);
        }
    }
}
