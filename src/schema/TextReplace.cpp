/*
 * Copies the untouched stretches and the replacements into a new string in one pass, so inserted
 * text is never searched: "a" replaced by "aa" turns "aba" into "aabaa".
 */
#include "schema/TextReplace.h"

std::string replaceAll(const std::string& text, const std::string& pattern, const std::string& replacement) {
    // An empty pattern would match at start again and again, and the loop would never end.
    if (pattern.empty()) return text;
    std::string result;
    size_t start = 0;
    for (size_t found = text.find(pattern); found != std::string::npos; found = text.find(pattern, start)) {
        result.append(text, start, found - start);
        result += replacement;
        start = found + pattern.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}
