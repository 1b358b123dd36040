/*
 * Handlers passed to libpng: an error is logged and jumps back to the caller's setjmp, a warning
 * is dropped.
 */
#include "graphics/codecs/PngMessages.h"

#include <png.h>

#include "base/Log.h"

void onPngError(png_struct_def* png, const char* message) {
    const char* method = static_cast<const char*>(png_get_error_ptr(png));
    logPrintf("%s: %s\n", method ? method : "TPngCodec", message);
    png_longjmp(png, 1);
}

void ignorePngWarning(png_struct_def*, const char*) {}
