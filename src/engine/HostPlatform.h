#pragma once

#include <string>

class TSoundEventPoster;
struct TWindowState;

// What the host needs of the program's window and desktop: making and showing the game
// window, the system cursor, message boxes and the receiver of sound events.
class THostPlatform {
public:
    virtual ~THostPlatform() = default;

    // Makes the game window at the state's size and puts it in the state; false when it fails.
    virtual bool createGameWindow(TWindowState& window) = 0;
    // Shows the window and paints it once.
    virtual void showWindow(TWindowState& window) = 0;
    virtual void showSystemCursor(bool show) = 0;
    // A modal box without owner; style as in platform/window/MessageBox.h.
    virtual void messageBox(const std::string& text, const std::string& caption, unsigned style) = 0;
    // The receiver of the sound graphs' events; null when there is none.
    virtual TSoundEventPoster* soundEvents() = 0;
};
