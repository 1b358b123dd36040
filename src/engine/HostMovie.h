#pragma once

#include <string>

struct TWindowState;

// The movie player as the host plays intros and cutscenes through it.
class THostMovie {
public:
    virtual ~THostMovie() = default;

    // The window movies are shown in.
    virtual void setWindow(TWindowState& window) = 0;
    // Plays the file and returns when it ends or is skipped; answers the player's result.
    virtual int playCutScene(const std::string& fileName, bool clearFirst, bool fullScreen) = 0;
};
