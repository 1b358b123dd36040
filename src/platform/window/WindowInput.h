#pragma once

#include "platform/window/MessageQueue.h"

// One input or window event of the display, as the player's window sees it, before it becomes
// a window message. Positions of the mouse are in window pixels.
struct TWindowInput {
    enum class TKind {
        None,
        MouseMove,
        ButtonDown,
        ButtonUp,
        KeyDown,
        KeyUp,
        Moved,
        Resized,
        Exposed,
        Close
    };
    enum class TButton { Left, Right, Middle, Other };

    TKind kind = TKind::None;
    TButton button = TButton::Left;
    int x = 0;  // mouse position in the window, or the window's new screen position (Moved)
    int y = 0;
    int virtualKey = 0;   // the key's virtual-key code; 0 for a key the player does not know
    bool repeat = false;  // a key held down that repeats
    bool altHeld = false;
    bool controlHeld = false;
};

// How window pixels relate to the game's frame: the frame's size and the window's size. In a
// window the two are the same; in full screen the frame is scaled to fit the window.
struct TInputView {
    int frameWidth = 0;
    int frameHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
};

// The window message for an input event of the window with the given id, or false for one that
// makes none (unknown keys, buttons beyond the third). Mouse positions are in frame pixels,
// clamped to the frame; a resize reports the frame's size. Buttons never give double clicks:
// the player's window class does not ask for them.
bool translateInput(const TWindowInput& input, const TInputView& view, TWindowId window, TMessage& message);
