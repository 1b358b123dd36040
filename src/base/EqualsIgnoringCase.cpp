/*
 * Compares two strings byte by byte after folding, testing the sizes first because std::equal
 * takes b's length on trust from a.
 */
#include "base/EqualsIgnoringCase.h"

#include <algorithm>

namespace {

char foldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return foldCase(x) == foldCase(y); });
}
