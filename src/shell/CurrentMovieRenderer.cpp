/*
 * Forwards movie calls to whichever renderer is current at that moment; without one, the device is
 * null and clearing does nothing.
 */
#include "shell/CurrentMovieRenderer.h"

#include "graphics/Graphics.h"
#include "graphics/GraphicsContext.h"

TD3DDevice* TCurrentMovieRenderer::getDevice() {
    TGraphics* current = TGraphicsContext::get().getCurrent();
    return current ? current->getDevice() : nullptr;
}

void TCurrentMovieRenderer::clear(uint32_t colour) {
    if (TGraphics* current = TGraphicsContext::get().getCurrent()) current->clear(colour);
}
