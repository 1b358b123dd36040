#pragma once

#include <cstdio>
#include <string>

// Everything written to a stream (a temporary file), from its start.
inline std::string readAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += char(c);
    return text;
}
