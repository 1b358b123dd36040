#pragma once

#include "engine/HostMovie.h"
#include "media/Movie.h"

// The host's movie player as the movie plays cutscenes. The program entry knows the window's
// messages and the surface frames go to; the host's window state does not carry them.
class TMovieAdapter : public THostMovie {
public:
    // mixer: borrowed, for the movie's sound.
    TMovieAdapter(TAudioMixer& mixer, const TMovieWindow& window) : movie_(mixer), window_(window) {}

    void setWindow(TWindowState& window) override;
    // 1 when the movie played, 0 when no player could.
    int playCutScene(const std::string& fileName, bool clearFirst, bool fullScreen) override;

private:
    TMovie movie_;
    TMovieWindow window_;
};
