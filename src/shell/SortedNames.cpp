/*
 * Orders names without regard to ASCII case and inserts into a list that must already be in that
 * order.
 */
#include "shell/SortedNames.h"

#include <algorithm>

namespace {

unsigned char folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

bool sortsBefore(const std::string& a, const std::string& b) {
    const auto less = [](char x, char y) { return folded(x) < folded(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), less)) return false;
    // Reached only when the folded names are equal: "Abc" comes before "abc", since 'A' is 65 and
    // 'a' is 97.
    return a < b;
}

int insertSorted(std::vector<std::string>& names, const std::string& name) {
    // An equal name goes after those present: adding "b" to a, b, c gives index 2.
    const auto at = std::upper_bound(names.begin(), names.end(), name, sortsBefore);
    return static_cast<int>(names.insert(at, name) - names.begin());
}
