#include "e2e/WindowInput.h"

#include <chrono>
#include <thread>

#include "support/ShellCommand.h"

namespace {

// Longer than the player's double-click time, and several of its frames even in a sanitizer build.
constexpr auto kSettle = std::chrono::milliseconds(550);
// Between the two clicks of a double click: well inside the player's double-click time.
constexpr int kDoubleClickGapMs = 120;

}  // namespace

bool TWindowInput::send(const std::string& arguments) {
    // Bounded, so that a window that never takes the focus cannot stall the test.
    const bool sent = commandSucceeds("timeout 10 xdotool " + arguments + " >/dev/null 2>&1");
    std::this_thread::sleep_for(kSettle);
    return sent;
}

bool TWindowInput::parkPointer() {
    return send("mousemove 0 0");
}

bool TWindowInput::focus() const {
    // Without a window manager the keyboard follows the pointer, which is outside the window
    // in full screen's black bars too: the window is given the keyboard explicitly.
    return send("windowfocus --sync " + window_);
}

bool TWindowInput::moveTo(int x, int y) const {
    return send("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y));
}

bool TWindowInput::buttonAt(int x, int y, const std::string& arguments) const {
    return moveTo(x, y) && send(arguments);
}

bool TWindowInput::click(int x, int y) const {
    return buttonAt(x, y, "click 1");
}

bool TWindowInput::rightClick(int x, int y) const {
    return buttonAt(x, y, "click 3");
}

bool TWindowInput::doubleClick(int x, int y) const {
    return buttonAt(x, y, "click --repeat 2 --delay " + std::to_string(kDoubleClickGapMs) + " 1");
}

bool TWindowInput::longPress(int x, int y, int milliseconds) const {
    const std::string seconds =
        std::to_string(milliseconds / 1000) + "." + std::to_string(milliseconds % 1000 / 100);
    return buttonAt(x, y, "mousedown 1 sleep " + seconds + " mouseup 1");
}

bool TWindowInput::key(const std::string& name) const {
    return send("key " + shellQuoted(name));
}
