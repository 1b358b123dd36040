#pragma once

#include <string>

// Whether a and b are equal with the ASCII letters A-Z and a-z folded together. Other bytes
// must match exactly, so the answer does not depend on the locale (Latin-1 letters differ).
bool equalsIgnoringCase(const std::string& a, const std::string& b);
