#pragma once

#include <string>

class TActionStep;

// The executing part's ActionPartPath, as its full name; "" when it has none.
std::string partPath(TActionStep& step);
