#pragma once

#include "platform/gl/GlProvider.h"

// OpenGL contexts from SDL on the windows of TSdlWindow (GLX under X, EGL elsewhere), of the
// compatibility profile. The drawing surface of a window is the window itself; it offers one
// pixel format (number 1): RGBA with up to 8 bits per colour channel, drawn to the window.
class TSdlGlProvider : public TGlProvider {
public:
    TGlSurface getSurface(TWindowFrame* window) override;
    void releaseSurface(TWindowFrame* window, TGlSurface surface) override;
    int choosePixelFormat(TGlSurface surface, const TGlPixelFormat& request) override;
    bool setPixelFormat(TGlSurface surface, int format, const TGlPixelFormat& request) override;
    TGlContext createContext(TGlSurface surface) override;
    bool makeCurrent(TGlSurface surface, TGlContext context) override;
    bool swapBuffers(TGlSurface surface) override;
    void deleteContext(TGlContext context) override;
    void* getProcAddress(const char* name) override;
};
