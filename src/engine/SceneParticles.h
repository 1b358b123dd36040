#pragma once

#include "base/Point.h"
#include "base/Stopwatch.h"
#include "graphics/particles/ParticleSystem.h"

class TDataRef;

// A particle effect shown in a scene, as the screen and its objects show theirs: each draw
// first catches the simulation up with the time since the last one in 25 ms steps, then draws
// the effect shifted with the view's scroll. The clock runs from construction.
class TSceneParticles {
public:
    static constexpr int kStepMilliseconds = 25;
    // A longer pause (a stalled frame, an object long inactive) is caught up by one second of
    // steps at most.
    static constexpr int kMostSteps = 1000 / kStepMilliseconds;

    // Replaces the effect with the container's, keeping the clock; false for a null container.
    bool load(const TDataRef& container) { return particles_.load(container); }
    void restartClock() { clock_.restart(); }
    // Steps as far as the clock says, sets the camera shift for scroll and draws the effect.
    void draw(TPoint scroll, int windowHeight);

private:
    // The steps the clock has made due; the clock then keeps only what is left over.
    int takeDueSteps();

    TParticleSystem particles_;
    TStopwatch clock_;
};
