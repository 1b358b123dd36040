/*
 * Splits the captured text with std::getline, so an empty text gives no lines.
 */
#include "support/LogCapture.h"

#include <sstream>

std::vector<std::string> TLogCapture::lines() const {
    std::vector<std::string> result;
    std::istringstream stream(text_);
    for (std::string line; std::getline(stream, line);) result.push_back(line);
    return result;
}
