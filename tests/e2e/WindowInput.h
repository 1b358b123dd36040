#pragma once

#include <string>

// Mouse and keyboard input for one window, sent by xdotool through the X server's test
// extension as a person's would arrive. Every call waits a little afterwards, so that the
// player's main loop has seen the pointer where it now is before the next input comes, and
// single clicks never come close enough together to count as a double click.
class TWindowInput {
public:
    explicit TWindowInput(const std::string& windowId) : window_(windowId) {}

    // Puts the pointer at the screen's top left corner, where a game window there sees it at
    // its edge: the view does not follow the hero then, as it does once the pointer is inside.
    static bool parkPointer();
    // Gives the window the keyboard.
    bool focus() const;
    bool moveTo(int x, int y) const;
    bool click(int x, int y) const;
    bool rightClick(int x, int y) const;
    bool doubleClick(int x, int y) const;
    // The left button held for milliseconds at x, y.
    bool longPress(int x, int y, int milliseconds) const;
    // A key by its X name ("space", "Escape", "F5").
    bool key(const std::string& name) const;

private:
    static bool send(const std::string& arguments);
    bool buttonAt(int x, int y, const std::string& arguments) const;

    std::string window_;
};
