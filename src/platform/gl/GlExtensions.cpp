/*
 * Finds out what the current OpenGL context offers and collects the version flags and multitexture
 * entry points in a TGlExtensions. GLEW is tried first; when glewInit fails, the addresses come
 * from the provider. Both ways share readContext and leave multitexture set only if the extension
 * is listed and both functions were found. A context has to be current on the calling thread
 * beforehand.
 */
#include "platform/gl/GlExtensions.h"

#include <GL/glew.h>

#include <cstdlib>
#include <cstring>

#include "platform/gl/GlProvider.h"

namespace {

const char* glText(GLenum name) {
    return reinterpret_cast<const char*>(glGetString(name));
}

// The versions apart, both paths read the same strings of the context.
TGlExtensions readContext(const char* extensions) {
    TGlExtensions result;
    result.loaded = true;
    result.versions = readVersionFlags(glText(GL_RENDERER), glText(GL_VERSION));
    result.multitexture = hasExtension(extensions, "GL_ARB_multitexture");
    return result;
}

TGlExtensions loadThroughGlew() {
    TGlExtensions result = readContext(glText(GL_EXTENSIONS));
    // The pointers are copied only as a pair, so on this path they stay null whenever multitexture
    // is false.
    if (result.multitexture && glActiveTextureARB && glMultiTexCoord2fARB) {
        result.activeTexture = glActiveTextureARB;
        result.multiTexCoord2f = glMultiTexCoord2fARB;
    } else {
        result.multitexture = false;
    }
    return result;
}

}  // namespace

bool isOpenGl11Renderer(const char* renderer) {
    return renderer && std::strncmp(renderer, "SiS", 3) == 0;
}

TGlVersionFlags readVersionFlags(const char* renderer, const char* version) {
    TGlVersionFlags flags;
    if (isOpenGl11Renderer(renderer) || !version) return flags;
    char* end = nullptr;
    const long major = std::strtol(version, &end, 10);
    // Parsing goes on where the major number ended: "1.4.0" gives 1 and 4, so number is 14, which
    // sets the flags up to version14 and leaves version15 and version20 clear.
    const long minor = *end == '.' ? std::strtol(end + 1, nullptr, 10) : 0;
    const long number = major * 10 + minor;
    flags.version12 = number >= 12;
    flags.version13 = number >= 13;
    flags.version14 = number >= 14;
    flags.version15 = number >= 15;
    flags.version20 = number >= 20;
    return flags;
}

bool hasExtension(const char* extensions, const char* name) {
    if (!extensions || !*name) return false;
    const std::size_t length = std::strlen(name);
    // A hit inside a longer name is passed over, and the search goes on one character further.
    for (const char* p = std::strstr(extensions, name); p; p = std::strstr(p + 1, name)) {
        // The start of the list is tested first, so p[-1] is never read in front of it.
        const bool starts = p == extensions || p[-1] == ' ';
        if (starts && (p[length] == ' ' || p[length] == '\0')) return true;
    }
    return false;
}

TGlExtensions loadGlExtensions(TGlProvider& provider) {
    const GLenum code = glewInit();
    if (code == GLEW_OK) return loadThroughGlew();
    return loadGlExtensionsThroughProvider(provider, reinterpret_cast<const char*>(glewGetErrorString(code)));
}

TGlExtensions loadGlExtensionsThroughProvider(TGlProvider& provider, const std::string& glewError) {
    const char* extensions = glText(GL_EXTENSIONS);
    // glGetString answers null when no context is current.
    if (!extensions) {
        TGlExtensions failed;
        failed.error = glewError;
        return failed;
    }
    TGlExtensions result = readContext(extensions);
    result.activeTexture =
        reinterpret_cast<TGlActiveTextureProc>(provider.getProcAddress("glActiveTextureARB"));
    result.multiTexCoord2f =
        reinterpret_cast<TGlMultiTexCoord2fProc>(provider.getProcAddress("glMultiTexCoord2fARB"));
    // The pointers may remain set when this turns false, so multitexture is what a caller has to
    // test.
    result.multitexture = result.multitexture && result.activeTexture && result.multiTexCoord2f;
    return result;
}
