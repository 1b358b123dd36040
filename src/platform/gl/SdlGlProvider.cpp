/*
 * Implements the OpenGL provider on SDL, with the TSdlWindow itself as the drawing surface. The
 * steps build on each other: getSurface, choosePixelFormat, setPixelFormat, createContext,
 * makeCurrent. setPixelFormat hands the request to SDL as attributes and has the window enable
 * OpenGL; createContext and swapBuffers refuse a window that does not report OpenGL. The
 * attributes are global to SDL, so they stay in force until they are set again.
 */
#include "platform/gl/SdlGlProvider.h"

#include <SDL.h>

#include "base/Log.h"
#include "platform/window/SdlWindow.h"

namespace {

constexpr int kOnlyFormat = 1;
constexpr std::uint32_t kNeededFlags = kPfdDrawToWindow | kPfdSupportOpenGl;

// The cast holds only for surfaces from getSurface, which turns a TSdlWindow pointer, not a
// TWindowFrame pointer, into the void pointer.
TSdlWindow* windowOf(TGlSurface surface) {
    return static_cast<TSdlWindow*>(surface);
}

// Bits per colour channel for the colour bits of a request: 8 from 24 up, else 5.
int channelBits(int colourBits) {
    return colourBits >= 24 ? 8 : 5;
}

void setAttributes(const TGlPixelFormat& request) {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, (request.flags & kPfdDoubleBuffer) ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channelBits(request.colourBits));
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channelBits(request.colourBits));
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channelBits(request.colourBits));
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, request.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, request.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, request.stencilBits);
    // The request counts accumulation bits for all four channels together, SDL for each one: 32
    // becomes 8 per channel.
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, request.accumBits / 4);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, request.accumBits / 4);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, request.accumBits / 4);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, request.accumBits / 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    // The version is the least that will do; a driver may give a newer compatible context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
}

}  // namespace

TGlSurface TSdlGlProvider::getSurface(TWindowFrame* window) {
    // A null window, or one of another class, gives null, which the other methods treat as no
    // surface.
    return dynamic_cast<TSdlWindow*>(window);
}

// The surface is the borrowed window itself, so there is nothing to give back.
void TSdlGlProvider::releaseSurface(TWindowFrame*, TGlSurface) {}

int TSdlGlProvider::choosePixelFormat(TGlSurface surface, const TGlPixelFormat& request) {
    // Both needed flags must be present: 0x0025 passes, while 0x0021 lacks kPfdDrawToWindow and
    // gives 0.
    const bool possible = surface && (request.flags & kNeededFlags) == kNeededFlags &&
                          request.pixelType == kPfdTypeRgba && request.colourBits <= 32;
    return possible ? kOnlyFormat : 0;
}

bool TSdlGlProvider::setPixelFormat(TGlSurface surface, int format, const TGlPixelFormat& request) {
    if (!surface || format != kOnlyFormat) return false;
    // The display picks a window's pixels when the window is made, so the attributes come first.
    setAttributes(request);
    return windowOf(surface)->enableOpenGl();
}

TGlContext TSdlGlProvider::createContext(TGlSurface surface) {
    if (!surface || !windowOf(surface)->isOpenGl()) return nullptr;
    SDL_GLContext context = SDL_GL_CreateContext(windowOf(surface)->getSdlWindow());
    if (!context) logPrintf("TSdlGlProvider::createContext: %s\n", SDL_GetError());
    return context;
}

bool TSdlGlProvider::makeCurrent(TGlSurface surface, TGlContext context) {
    SDL_Window* window = surface ? windowOf(surface)->getSdlWindow() : nullptr;
    // A context needs a window to draw on. With both null the call below goes ahead and leaves no
    // context current.
    if (context && !window) return false;
    return SDL_GL_MakeCurrent(window, context) == 0;
}

bool TSdlGlProvider::swapBuffers(TGlSurface surface) {
    if (!surface || !windowOf(surface)->isOpenGl()) return false;
    SDL_GL_SwapWindow(windowOf(surface)->getSdlWindow());
    // SDL_GL_SwapWindow reports no result, so true means only that the swap was requested.
    return true;
}

void TSdlGlProvider::deleteContext(TGlContext context) {
    if (context) SDL_GL_DeleteContext(context);
}

// Needs a current context, since addresses may differ from one context to another.
void* TSdlGlProvider::getProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}
