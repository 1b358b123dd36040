#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/WaveFormat.h"

class TByteSource;
class TRiffReader;

// Reads a RIFF "WAVE" file: its format record and its sample data. The reading stays inside
// the file or archive member: the data size is capped by the bytes that are left before
// anything is allocated, and a search never runs into the next member.
class TWaveFile {
public:
    static constexpr uint32_t kMaxDataBytes = 0x0FFFFFFF;
    static constexpr uint32_t kMinFormatBytes = 16;

    // A file on disk, else an archive member read in place. False (nothing logged) when
    // neither exists or the bytes are not a WAV file with "fmt " and "data" chunks.
    bool load(const std::string& name);
    // The same over bytes already open (the range starts at the RIFF header). On failure
    // the format and data are empty.
    bool read(TByteSource& source);

    const TWaveFormat& format() const { return format_; }
    uint32_t dataSize() const { return static_cast<uint32_t>(data_.size()); }
    const std::vector<uint8_t>& data() const { return data_; }
    // Gives the data back once it has been copied out.
    void freeData() { std::vector<uint8_t>().swap(data_); }

private:
    bool readFormat(TRiffReader& reader);
    bool readData(TRiffReader& reader);

    TWaveFormat format_;
    std::vector<uint8_t> data_;
};
