#pragma once

#include <string>

// The UTF-8 that the dialog's font and SDL's boxes take, for a text that is either UTF-8
// already (file names on Linux mostly are) or ISO-8859-1 (game texts, names from Windows).
// A text that is not valid UTF-8 is read as ISO-8859-1.
std::string displayText(const std::string& text);
