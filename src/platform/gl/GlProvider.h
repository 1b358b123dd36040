#pragma once

#include "platform/gl/PixelFormat.h"

class TWindowFrame;

// A window's drawing surface (its device context) and an OpenGL context; their meaning
// belongs to the provider that made them. Null is none.
using TGlSurface = void*;
using TGlContext = void*;

// Where OpenGL contexts come from: a window's drawing surface, its pixel format, the contexts
// made for it, buffer swaps and the entry points of the OpenGL library.
class TGlProvider {
public:
    virtual ~TGlProvider() = default;
    // The drawing surface of a window (borrowed); null when the window has none.
    virtual TGlSurface getSurface(TWindowFrame* window) = 0;
    // Gives a surface from getSurface back.
    virtual void releaseSurface(TWindowFrame* window, TGlSurface surface) = 0;
    // The number of the pixel format that best matches the request; 0 when none does.
    virtual int choosePixelFormat(TGlSurface surface, const TGlPixelFormat& request) = 0;
    // Gives the surface a format from choosePixelFormat; false when it cannot have it.
    virtual bool setPixelFormat(TGlSurface surface, int format, const TGlPixelFormat& request) = 0;
    // A new context for the surface's pixel format; null, with a log line, when none can be made.
    virtual TGlContext createContext(TGlSurface surface) = 0;
    // Makes the context current on this thread, drawing on the surface; false when it cannot be.
    // A null context makes none current.
    virtual bool makeCurrent(TGlSurface surface, TGlContext context) = 0;
    // Shows the back buffer. The back buffer keeps what it held (the frame just shown), so
    // it can be read after the swap.
    virtual bool swapBuffers(TGlSurface surface) = 0;
    // Deletes a context from createContext (no longer current).
    virtual void deleteContext(TGlContext context) = 0;
    // The address of an OpenGL function for the current context; null when it has none.
    virtual void* getProcAddress(const char* name) = 0;
};
