/*
 * Reads a WAV file in two searches over the same bytes: readFormat decodes the "fmt" chunk, then
 * readData starts again from the beginning and copies the "data" chunk. If either fails, read
 * empties both results, so no half-read file remains.
 */
#include "media/WaveFile.h"

#include <algorithm>

#include "media/FileByteSource.h"
#include "platform/media/RiffReader.h"

namespace {

// Low byte first, whatever the machine's own order: bytes 0x44 0xAC give 0xAC44, or 44100.
uint16_t field16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t field32(const uint8_t* bytes) {
    return uint32_t(field16(bytes)) | uint32_t(field16(bytes + 2)) << 16;
}

// Reads offsets 0 to 17, so bytes must hold at least 18 bytes.
TWaveFormat decodeFormat(const uint8_t* bytes) {
    TWaveFormat format;
    format.formatTag = field16(bytes);
    format.channels = field16(bytes + 2);
    format.samplesPerSec = field32(bytes + 4);
    format.avgBytesPerSec = field32(bytes + 8);
    format.blockAlign = field16(bytes + 12);
    format.bitsPerSample = field16(bytes + 14);
    format.extraSize = field16(bytes + 16);
    return format;
}

}  // namespace

bool TWaveFile::load(const std::string& name) {
    TFileByteSource file;
    return file.open(name) && read(file);
}

bool TWaveFile::read(TByteSource& source) {
    TRiffReader reader(source);
    if (readFormat(reader) && readData(reader)) return true;
    format_ = TWaveFormat();
    data_.clear();
    return false;
}

bool TWaveFile::readFormat(TRiffReader& reader) {
    TRiffChunk riff;
    TRiffChunk chunk;
    if (!reader.descendRiff(TRiffReader::fourcc("WAVE"), riff) ||
        !reader.descendChunk(TRiffReader::fourcc("fmt"), riff, chunk) || chunk.size < kMinFormatBytes) {
        return false;
    }
    // A 16-byte chunk leaves the extra size at 0 instead of reading past the chunk.
    uint8_t bytes[kWaveFormatBytes] = {};
    const int64_t wanted = std::min<int64_t>(chunk.size, kWaveFormatBytes);
    if (reader.read(bytes, wanted) != wanted) return false;
    format_ = decodeFormat(bytes);
    return true;
}

bool TWaveFile::readData(TRiffReader& reader) {
    TRiffChunk riff;
    TRiffChunk chunk;
    // Going back to the start lets the data chunk be found wherever it stands relative to the
    // format chunk.
    if (!reader.seek(0) || !reader.descendRiff(TRiffReader::fourcc("WAVE"), riff) ||
        !reader.descendChunk(TRiffReader::fourcc("data"), riff, chunk)) {
        return false;
    }
    const int64_t left = reader.size() - reader.tell();
    // If the chunk claims 5000 bytes but only 1200 are left, 1200 are allocated.
    data_.assign(static_cast<size_t>(std::min<int64_t>({chunk.size, left, kMaxDataBytes})), 0);
    // A short read is accepted and the rest of data_ stays zero; only a negative result fails.
    return reader.read(data_.data(), static_cast<int64_t>(data_.size())) >= 0;
}
