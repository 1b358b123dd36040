#pragma once

#include <cstdint>
#include <string>

// A bounded range of bytes to read from: a file, a member of an archive, or memory. Nothing
// outside the range can be reached through it.
class TByteSource {
public:
    virtual ~TByteSource() = default;
    // The number of bytes in the range.
    virtual int64_t size() const = 0;
    // Copies up to count bytes from offset (0 = the range's first byte) and answers how many;
    // fewer at the end, -1 when the underlying read fails.
    virtual int64_t readAt(int64_t offset, uint8_t* out, int64_t count) = 0;
};

// Bytes held in memory (borrowed: they must outlive the source).
class TMemoryByteSource : public TByteSource {
public:
    TMemoryByteSource(const uint8_t* data, int64_t size) : data_(data), size_(size) {}
    explicit TMemoryByteSource(const std::string& bytes)
        : TMemoryByteSource(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int64_t>(bytes.size())) {}

    int64_t size() const override { return size_; }
    int64_t readAt(int64_t offset, uint8_t* out, int64_t count) override;

private:
    const uint8_t* data_;
    int64_t size_;
};
