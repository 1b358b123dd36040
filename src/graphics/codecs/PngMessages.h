#pragma once

// libpng's error and warning handlers for the PNG reader and writer, declared without libpng's
// header (its structure is only named here): the project's headers stay free of it.
struct png_struct_def;

// Logs libpng's message under the method name given to libpng as its error pointer and leaves
// the step through libpng's jump.
[[noreturn]] void onPngError(png_struct_def* png, const char* message);
// libpng's warnings are not logged: they describe files that still decode.
void ignorePngWarning(png_struct_def* png, const char* message);
