/*
 * Leaves the conversion to std::to_string, so INT_MIN needs no special case.
 */
#include "base/IntToString.h"

std::string intToString(int value) {
    return std::to_string(value);
}
