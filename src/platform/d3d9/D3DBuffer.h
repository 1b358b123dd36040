#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d9/D3DResource.h"

// One lock of a buffer, kept so that tests can read where and how it was written.
struct TD3DBufferLock {
    int offset = 0;
    int size = 0;
    std::uint32_t flags = 0;
};

// A vertex or index buffer: bytes with a lock that is checked against the size and against
// the usage (DISCARD and NOOVERWRITE only for DYNAMIC buffers).
class TD3DBuffer : public TD3DResource {
public:
    TD3DBuffer(TD3DDevice& device, TD3DPool pool, std::uint32_t usage, int length, std::uint32_t format)
        : TD3DResource(device, pool, usage), bytes_(std::size_t(length)), format_(format) {}

    // size bytes from offset (size 0: to the end); INVALIDCALL when they leave the buffer,
    // the flags do not fit the usage, the buffer is locked already or a fault is injected.
    TD3DResult lock(int offset, int size, void*& data, std::uint32_t flags);
    TD3DResult unlock();

    int getLength() const { return int(bytes_.size()); }
    // The vertex format or the index format, as given at creation.
    std::uint32_t getFormat() const { return format_; }
    const std::uint8_t* data() const { return bytes_.data(); }
    const std::vector<TD3DBufferLock>& getLocks() const { return locks_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t format_;
    std::vector<TD3DBufferLock> locks_;
    bool locked_ = false;
};

class TD3DVertexBuffer : public TD3DBuffer {
public:
    using TD3DBuffer::TD3DBuffer;
};

class TD3DIndexBuffer : public TD3DBuffer {
public:
    using TD3DBuffer::TD3DBuffer;
};
