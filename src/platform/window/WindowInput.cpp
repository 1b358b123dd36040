/*
 * Turns one display event into the number and parameter words of a window message. translateInput
 * picks the message by the event's kind, passing mouse positions through framePoint, buttons
 * through buttonMessage and keys through keyMessage. The view supplies the two sizes that relate
 * window pixels to frame pixels. Nothing is kept between calls, so held keys and repeats must
 * already be marked in the input.
 */
#include "platform/window/WindowInput.h"

#include "platform/window/FrameFit.h"
#include "platform/window/VirtualKeys.h"
#include "platform/window/WindowMessages.h"

namespace {

using TKind = TWindowInput::TKind;
using TButton = TWindowInput::TButton;

// Key message position words: a repeat count of 1, bit 30 the key's state before the message,
// bit 31 set on release.
constexpr std::uint32_t kKeyRepeatCount = 1;
constexpr std::uint32_t kKeyWasDown = 1u << 30;
constexpr std::uint32_t kKeyReleased = 1u << 31;

// The same fit that places the frame in the window is computed again and undone here, so a click
// lands on the frame pixel drawn under it.
std::intptr_t framePoint(const TWindowInput& input, const TInputView& view) {
    const TFrameFit fit = fitFrame(view.frameWidth, view.frameHeight, view.windowWidth, view.windowHeight);
    const TPoint point = outputToFrame(fit, view.frameWidth, view.frameHeight, input.x, input.y);
    return makePointParam(point.x, point.y);
}

bool buttonMessage(TButton button, bool down, std::uint32_t& number) {
    switch (button) {
        case TButton::Left:
            number = down ? kWmLButtonDown : kWmLButtonUp;
            return true;
        case TButton::Right:
            number = down ? kWmRButtonDown : kWmRButtonUp;
            return true;
        case TButton::Middle:
            number = down ? kWmMButtonDown : kWmMButtonUp;
            return true;
        default:
            return false;
    }
}

// Alt turns keys into system keys, unless Control is held too (AltGr, Control+Alt); F10 is one
// on its own.
bool isSystemKey(const TWindowInput& input) {
    if (input.virtualKey == kVkF10) return true;
    // Alt is also recognised by its own code, so its release counts as a system key even when
    // altHeld is already false.
    return (input.altHeld || input.virtualKey == kVkMenu) && !input.controlHeld;
}

bool keyMessage(const TWindowInput& input, bool down, TWindowId window, TMessage& message) {
    if (input.virtualKey == 0) return false;
    const bool system = isSystemKey(input);
    message.window = window;
    message.message = down ? (system ? kWmSysKeyDown : kWmKeyDown) : (system ? kWmSysKeyUp : kWmKeyUp);
    message.wParam = std::uintptr_t(input.virtualKey);
    // A first press gives 0x00000001, a repeat 0x40000001 and a release 0xC0000001, since a
    // released key was down before.
    const std::uint32_t state = down ? (input.repeat ? kKeyWasDown : 0) : kKeyWasDown | kKeyReleased;
    message.lParam = std::intptr_t(kKeyRepeatCount | state);
    return true;
}

}  // namespace

bool translateInput(const TWindowInput& input, const TInputView& view, TWindowId window, TMessage& message) {
    // The message is overwritten even when the answer is false, so callers must go by the result.
    message = TMessage{window, 0, 0, 0};
    switch (input.kind) {
        case TKind::MouseMove:
            message.message = kWmMouseMove;
            message.lParam = framePoint(input, view);
            return true;
        case TKind::ButtonDown:
        case TKind::ButtonUp:
            message.lParam = framePoint(input, view);
            return buttonMessage(input.button, input.kind == TKind::ButtonDown, message.message);
        case TKind::KeyDown:
        case TKind::KeyUp:
            return keyMessage(input, input.kind == TKind::KeyDown, window, message);
        case TKind::Moved:
            message.message = kWmMove;
            // A screen position, so it is not mapped to the frame. Negative coordinates wrap to 16
            // bits: -1 travels as 65535.
            message.lParam = makePointParam(input.x, input.y);
            return true;
        case TKind::Resized:
            message.message = kWmSize;
            // Width goes in the low half and height in the high: 640x480 gives 0x01E00280.
            message.lParam = makePointParam(view.frameWidth, view.frameHeight);
            return true;
        case TKind::Exposed:
            message.message = kWmPaint;
            return true;
        case TKind::Close:
            message.message = kWmClose;
            return true;
        default:
            return false;
    }
}
