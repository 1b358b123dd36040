#pragma once

#include <string>

// Game file names and texts are ISO-8859-1; the dialog's font and SDL's boxes take UTF-8.
std::string latin1ToUtf8(const std::string& text);
