#pragma once

#include <string>

class TGlProvider;

using TGlActiveTextureProc = void (*)(unsigned int texture);
using TGlMultiTexCoord2fProc = void (*)(unsigned int target, float s, float t);

// Which of the OpenGL versions 1.2 to 2.0 the current context offers.
struct TGlVersionFlags {
    bool version12 = false;
    bool version13 = false;
    bool version14 = false;
    bool version15 = false;
    bool version20 = false;
};

// The extension entry points of the current context that the OpenGL back end uses.
struct TGlExtensions {
    bool loaded = false;  // false: nothing could be read, for the reason in error
    std::string error;
    TGlVersionFlags versions;
    bool multitexture = false;  // ARB_multitexture, with both entry points below
    TGlActiveTextureProc activeTexture = nullptr;
    TGlMultiTexCoord2fProc multiTexCoord2f = nullptr;
};

// A renderer whose name begins with "SiS" (letter case counting) is treated as OpenGL 1.1.
bool isOpenGl11Renderer(const char* renderer);
// The version flags of a context from its renderer and version strings ("major.minor...");
// all clear for an OpenGL 1.1 renderer, whose version string is not read.
TGlVersionFlags readVersionFlags(const char* renderer, const char* version);
// True when the space-separated extension list names the extension as one whole word.
bool hasExtension(const char* extensions, const char* name);

// Loads the extensions of the context current on this thread: through GLEW where it works
// (GLX contexts), else through the provider's entry points with the same extension check.
// Not loaded, with GLEW's error text, when no context can be read.
TGlExtensions loadGlExtensions(TGlProvider& provider);
// The second way of loadGlExtensions on its own: the provider's entry points, with the
// extension list of the current context. Not loaded, with glewError, without a context.
TGlExtensions loadGlExtensionsThroughProvider(TGlProvider& provider, const std::string& glewError);
