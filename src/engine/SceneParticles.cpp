#include "engine/SceneParticles.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "graphics/GraphicsContext.h"

int TSceneParticles::takeDueSteps() {
    const int32_t elapsed = clock_.elapsed();
    if (elapsed < kStepMilliseconds) return 0;
    // One step for the first 25 ms, then one more for every 25 ms beyond 50, a part counting
    // whole: 30 ms make one step and leave 5, 50 make one and leave 25, 80 make three.
    const int32_t beyond = elapsed - 2 * kStepMilliseconds;
    const int32_t due = 1 + (beyond > 0 ? (beyond + kStepMilliseconds - 1) / kStepMilliseconds : 0);
    clock_.restart();
    clock_.shift(-(elapsed - due * kStepMilliseconds));
    return std::min(due, kMostSteps);
}

void TSceneParticles::draw(TPoint scroll, int windowHeight) {
    for (int steps = takeDueSteps(); steps > 0; --steps) particles_.step();
    // A window without height (not made yet) leaves the effect unshifted.
    const float f = windowHeight > 0
                        ? static_cast<float>(particles_.cameraZ * particles_.zoom * -2.0 / windowHeight)
                        : 0.0f;
    particles_.cameraX = static_cast<float>(scroll.x) * f;
    particles_.cameraY = -(static_cast<float>(scroll.y) * f);
    if (TGraphics* renderer = TGraphicsContext::get().getCurrent()) renderer->drawParticleSystem(particles_, 0);
}
