#pragma once

#include <cstdint>
#include <cstdio>

#include "files/FilePath.h"

// Where the bytes of one archive member lie: size bytes from offset on in the container, a
// file on disk. Every reader of a member (TFile, the sound reader) opens it through its
// window, so that the container is found, opened and positioned in one place; the reader
// then takes no more than size bytes from the position it is given.
struct TMemberWindow {
    TFilePath container;
    int64_t offset = 0;
    int32_t size = 0;

    // The container opened for binary reading and positioned at the member's first byte;
    // null when it cannot be opened (not a regular file, say) or positioned.
    std::FILE* open() const;
};
