#pragma once

#include <string>

class TFilePath;
class TPersonServices;

// A person's looping walking sound, panned by where the person stands in the window.
class TWalkingSound {
public:
    // Takes the sound file; a path without a name part gives no sound.
    void setPath(const TFilePath& path);
    // Starts the loop for a person at scene x with volume scale, unless it plays, there is no
    // sound or the host has no sound manager.
    void start(TPersonServices& services, int x, int windowWidth, int scale);
    void stop(TPersonServices& services);
    // The sound stops counting as playing without being stopped (a restore).
    void forget() { playing_ = false; }

    // "" when there is no sound.
    const std::string& name() const { return name_; }
    bool isPlaying() const { return playing_; }

private:
    std::string name_;
    bool playing_ = false;
};
