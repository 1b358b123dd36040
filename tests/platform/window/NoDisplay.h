#pragma once

#include <cstdlib>
#include <string>

// Takes the display away while it lives, so that none can be opened.
class TNoDisplay {
public:
    TNoDisplay() {
        const char* display = std::getenv("DISPLAY");
        if (display) saved_ = display, hadDisplay_ = true;
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    ~TNoDisplay() {
        if (hadDisplay_) setenv("DISPLAY", saved_.c_str(), 1);
    }

private:
    std::string saved_;
    bool hadDisplay_ = false;
};
