#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Byte runs read and compared a machine word at a time: the XML names the reader looks up and
// compares are a few bytes long, where a word beats a byte loop and a call to memcmp.

// The word at bytes, which need not be aligned.
template <class T>
T loadWord(const char* bytes) {
    T word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether the bytes are equal, compared a word at a time (overlapping at the end).
inline bool sameBytes(const char* a, const char* b, size_t size) {
    if (size >= 8) {
        for (size_t at = 0; at + 8 < size; at += 8)
            if (loadWord<uint64_t>(a + at) != loadWord<uint64_t>(b + at)) return false;
        return loadWord<uint64_t>(a + size - 8) == loadWord<uint64_t>(b + size - 8);
    }
    if (size >= 4)
        return loadWord<uint32_t>(a) == loadWord<uint32_t>(b) &&
               loadWord<uint32_t>(a + size - 4) == loadWord<uint32_t>(b + size - 4);
    for (size_t at = 0; at < size; ++at)
        if (a[at] != b[at]) return false;
    return true;
}
