/*
 * Feeds single input events to translateInput and compares the window message that comes out,
 * field by field. Small helpers build the events, and a table pairs each with a view and the
 * message expected. The view decides how mouse positions and sizes are converted, while key events
 * depend on the key and the held modifiers. A second test covers the events that must give no
 * message.
 */
#include <gtest/gtest.h>

#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowInput.h"
#include "platform/window/WindowMessages.h"

namespace {

using TKind = TWindowInput::TKind;
using TButton = TWindowInput::TButton;

constexpr TWindowId kWindow = 7;
// A window of 320 x 200 pixels, and a 640 x 480 frame shown full screen on 1920 x 1080.
const TInputView kWindowed{320, 200, 320, 200};
// The frame is scaled by 1080 / 480 = 2.25 to 1440 x 1080, which leaves a bar of 240 pixels on
// each side. Screen x 960 becomes (960 - 240) / 2.25 = 320, and the last frame column, 1679,
// becomes 639 after rounding down. In the left bar, x 100 would be negative and is held at 0.
const TInputView kFullScreen{640, 480, 1920, 1080};

TWindowInput mouse(TKind kind, int x, int y, TButton button = TButton::Left) {
    TWindowInput input;
    input.kind = kind;
    input.button = button;
    input.x = x;
    input.y = y;
    return input;
}

// The modifiers are flags of the event itself, so pressing Alt is described by kVkMenu together
// with alt = true.
TWindowInput key(TKind kind, int virtualKey, bool repeat = false, bool alt = false, bool control = false) {
    TWindowInput input;
    input.kind = kind;
    input.virtualKey = virtualKey;
    input.repeat = repeat;
    input.altHeld = alt;
    input.controlHeld = control;
    return input;
}

struct TCase {
    const char* what;
    TWindowInput input;
    TInputView view;
    std::uint32_t message;
    std::uintptr_t wParam;
    std::intptr_t lParam;
};

TEST(WindowInput, EventsBecomeTheWindowMessagesOfTheWindowSystem) {
    // Positions outside the view are held at its edges: 400, 250 in a 320 x 200 window gives 319,
    // 199. For keys, lParam carries a repeat count of 1, bit 30 when the key was already down, and
    // bits 30 and 31 on release, hence 0xC0000001. Alt or F10 selects the system key messages, but
    // Control held with Alt goes back to the plain ones. A resize in full screen reports the 640 x
    // 480 frame, not the screen.
    const TCase cases[] = {
        {"move", mouse(TKind::MouseMove, 10, 20), kWindowed, kWmMouseMove, 0, makePointParam(10, 20)},
        {"left down", mouse(TKind::ButtonDown, 1, 2), kWindowed, kWmLButtonDown, 0, makePointParam(1, 2)},
        {"left up", mouse(TKind::ButtonUp, 319, 199), kWindowed, kWmLButtonUp, 0, makePointParam(319, 199)},
        {"right down", mouse(TKind::ButtonDown, 5, 6, TButton::Right), kWindowed, kWmRButtonDown, 0,
         makePointParam(5, 6)},
        {"right up", mouse(TKind::ButtonUp, 5, 6, TButton::Right), kWindowed, kWmRButtonUp, 0,
         makePointParam(5, 6)},
        {"middle down", mouse(TKind::ButtonDown, 5, 6, TButton::Middle), kWindowed, kWmMButtonDown, 0,
         makePointParam(5, 6)},
        {"middle up", mouse(TKind::ButtonUp, 5, 6, TButton::Middle), kWindowed, kWmMButtonUp, 0,
         makePointParam(5, 6)},
        {"outside left and above", mouse(TKind::MouseMove, -3, -40), kWindowed, kWmMouseMove, 0,
         makePointParam(0, 0)},
        {"outside right and below", mouse(TKind::ButtonUp, 400, 250), kWindowed, kWmLButtonUp, 0,
         makePointParam(319, 199)},
        {"full screen centre", mouse(TKind::MouseMove, 960, 540), kFullScreen, kWmMouseMove, 0,
         makePointParam(320, 240)},
        {"full screen frame corner", mouse(TKind::ButtonDown, 1679, 1079), kFullScreen, kWmLButtonDown, 0,
         makePointParam(639, 479)},
        {"full screen left bar", mouse(TKind::MouseMove, 100, 270), kFullScreen, kWmMouseMove, 0,
         makePointParam(0, 120)},
        {"key down", key(TKind::KeyDown, 'A'), kWindowed, kWmKeyDown, 'A', 1},
        {"key repeat", key(TKind::KeyDown, kVkSpace, true), kWindowed, kWmKeyDown, kVkSpace, 1 | 1 << 30},
        {"key up", key(TKind::KeyUp, kVkEscape), kWindowed, kWmKeyUp, kVkEscape, std::intptr_t(0xC0000001u)},
        {"Alt itself", key(TKind::KeyDown, kVkMenu, false, true), kWindowed, kWmSysKeyDown, kVkMenu, 1},
        {"Alt with a key", key(TKind::KeyUp, 'X', false, true), kWindowed, kWmSysKeyUp, 'X',
         std::intptr_t(0xC0000001u)},
        {"F10", key(TKind::KeyUp, kVkF10), kWindowed, kWmSysKeyUp, kVkF10, std::intptr_t(0xC0000001u)},
        {"Control and Alt", key(TKind::KeyDown, 'Q', false, true, true), kWindowed, kWmKeyDown, 'Q', 1},
        {"moved", mouse(TKind::Moved, 30, 40), kWindowed, kWmMove, 0, makePointParam(30, 40)},
        {"resized", mouse(TKind::Resized, 500, 300), TInputView{500, 300, 500, 300}, kWmSize, 0,
         makePointParam(500, 300)},
        {"resized in full screen", mouse(TKind::Resized, 1920, 1080), kFullScreen, kWmSize, 0,
         makePointParam(640, 480)},
        {"exposed", mouse(TKind::Exposed, 0, 0), kWindowed, kWmPaint, 0, 0},
        {"close", mouse(TKind::Close, 0, 0), kWindowed, kWmClose, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TMessage message;
        ASSERT_TRUE(translateInput(c.input, c.view, kWindow, message));
        EXPECT_EQ(message.window, kWindow);
        EXPECT_EQ(message.message, c.message);
        EXPECT_EQ(message.wParam, c.wParam);
        EXPECT_EQ(message.lParam, c.lParam);
    }
}

// An event of the default kind, a key without a virtual key code and a button other than left,
// right or middle are refused with false, so the caller has nothing to post.
TEST(WindowInput, EventsWithoutAMessageMakeNone) {
    const TWindowInput none[] = {
        TWindowInput{},
        key(TKind::KeyDown, 0),
        key(TKind::KeyUp, 0),
        mouse(TKind::ButtonDown, 1, 1, TButton::Other),
    };
    for (const TWindowInput& input : none) {
        TMessage message;
        EXPECT_FALSE(translateInput(input, kWindowed, kWindow, message));
    }
}

}  // namespace
