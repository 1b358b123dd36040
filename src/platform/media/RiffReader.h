#pragma once

#include <cstdint>

class TByteSource;

// A chunk found by a descent: its FOURCC, its size as the header gives it, where its data
// begin and, for a "RIFF" chunk, its form type.
struct TRiffChunk {
    uint32_t id = 0;
    uint32_t size = 0;
    uint32_t formType = 0;
    int64_t dataOffset = 0;  // the first byte after the 8-byte header
};

// Reads RIFF chunks from a byte source the way the multimedia file functions do: descend to
// a RIFF form or to a chunk inside a parent, read, seek. Every search and read stays inside
// the source's range (and a chunk's search inside its parent), whatever sizes the headers
// claim; chunks are padded to even sizes.
class TRiffReader {
public:
    // The source is borrowed and must outlive the reader.
    explicit TRiffReader(TByteSource& source) : source_(source) {}

    // A FOURCC from up to 4 characters, padded with blanks ("fmt" -> "fmt ").
    static uint32_t fourcc(const char* text);

    // From the current position, the first "RIFF" chunk of that form type at this level;
    // afterwards the position is just after the form type. False when there is none.
    bool descendRiff(uint32_t formType, TRiffChunk& chunk);
    // From the current position up to the end of parent's data, the first chunk with that
    // FOURCC; afterwards the position is at its data. False when there is none.
    bool descendChunk(uint32_t id, const TRiffChunk& parent, TRiffChunk& chunk);
    // Reads up to count bytes from the position and moves on; fewer at the end of the
    // source, -1 when the source fails.
    int64_t read(uint8_t* out, int64_t count);
    // Moves to an absolute offset; false (position unchanged) outside 0..size.
    bool seek(int64_t offset);
    int64_t tell() const { return position_; }
    int64_t size() const;

private:
    bool readHeader(int64_t at, uint32_t& id, uint32_t& size);
    // From the position up to end, the first chunk matching id (and form type for a RIFF).
    bool findChunk(uint32_t id, uint32_t formType, int64_t end, TRiffChunk& chunk);

    TByteSource& source_;
    int64_t position_ = 0;
};
