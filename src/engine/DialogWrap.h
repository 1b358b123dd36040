#pragma once

#include <functional>
#include <string>

// Wraps a dialog choice to maxWidth pixels, breaking only at spaces and keeping the text's
// own line ends. The rule is the games' own and is kept exactly: after a break the breaking
// character's width opens the new line and the new first character is not measured. A text
// that still runs too wide at its end gets a last break only after a space.
std::string wrapChoiceText(std::string text, int maxWidth, const std::function<int(char)>& advance);
