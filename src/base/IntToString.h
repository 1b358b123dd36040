#pragma once

#include <string>

// The decimal text of a value: no padding, no separators, '-' for negatives ("-1", "42").
std::string intToString(int value);
