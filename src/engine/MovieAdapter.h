#pragma once

#include "engine/HostMovie.h"
#include "engine/MovieScreen.h"
#include "media/Movie.h"

// The host's movie player as the movie plays cutscenes. The program entry knows the window's
// messages, the surface frames go to and the renderer; the host's window state does not carry
// them, so the movie takes them from the screen as each movie starts.
class TMovieAdapter : public THostMovie {
public:
    // Both borrowed: the mixer for the movie's sound, the screen it plays on.
    TMovieAdapter(TAudioMixer& mixer, TMovieScreen& screen) : movie_(mixer), screen_(screen) {}

    void setWindow(TWindowState& window) override;
    // 1 when the movie played, 0 when no player could.
    int playCutScene(const std::string& fileName, bool clearFirst, bool fullScreen) override;

    // The player itself, whose window procedure takes keys and buttons while it plays.
    TMovie& getMovie() { return movie_; }

private:
    // The window, renderer and mode as they are now (the window may have been resized).
    void useScreen();

    TMovie movie_;
    TMovieScreen& screen_;
    TWindowState* window_ = nullptr;
};
