#pragma once

#include <string>

// Every occurrence of pattern in text, searched from left to right without overlap, replaced
// by replacement. An empty pattern leaves the text as it is.
std::string replaceAll(const std::string& text, const std::string& pattern, const std::string& replacement);
