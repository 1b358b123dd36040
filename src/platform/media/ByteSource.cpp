/*
 * Copies the part of a request that lies inside the memory block.
 */
#include "platform/media/ByteSource.h"

#include <algorithm>
#include <cstring>

int64_t TMemoryByteSource::readAt(int64_t offset, uint8_t* out, int64_t count) {
    if (offset < 0 || offset >= size_ || count <= 0) return 0;
    // Size 10, offset 8, count 5: 2 bytes.
    const int64_t copied = std::min(count, size_ - offset);
    std::memcpy(out, data_ + offset, static_cast<size_t>(copied));
    return copied;
}
