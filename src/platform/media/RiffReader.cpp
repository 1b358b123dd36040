/*
 * Walks the chunks of a RIFF source by their 8-byte headers. Both descents go through findChunk,
 * which starts at the current position and moves it only on a match, so after a failed search
 * another chunk can be sought from the same place. A search never looks back: to find a chunk that
 * lies before the position, seek there first.
 */
#include "platform/media/RiffReader.h"

#include <algorithm>

#include "platform/media/ByteSource.h"

namespace {

constexpr int64_t kHeaderBytes = 8;
constexpr int64_t kFormTypeBytes = 4;

uint32_t littleEndian32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

}  // namespace

uint32_t TRiffReader::fourcc(const char* text) {
    uint8_t bytes[4] = {' ', ' ', ' ', ' '};
    for (int i = 0; i < 4 && text[i] != '\0'; ++i) bytes[i] = static_cast<uint8_t>(text[i]);
    return littleEndian32(bytes);
}

int64_t TRiffReader::size() const {
    return source_.size();
}

bool TRiffReader::readHeader(int64_t at, uint32_t& id, uint32_t& size) {
    uint8_t header[kHeaderBytes];
    if (source_.readAt(at, header, kHeaderBytes) != kHeaderBytes) return false;
    id = littleEndian32(header);
    size = littleEndian32(header + 4);
    return true;
}

bool TRiffReader::findChunk(uint32_t id, uint32_t formType, int64_t end, TRiffChunk& chunk) {
    static const uint32_t kRiff = fourcc("RIFF");
    end = std::min(end, source_.size());
    for (int64_t at = position_; at + kHeaderBytes <= end;) {
        TRiffChunk found;
        if (!readHeader(at, found.id, found.size)) return false;
        found.dataOffset = at + kHeaderBytes;
        bool matches = found.id == id;
        // A RIFF chunk of another form is stepped over whole, like a chunk with another id.
        if (matches && id == kRiff) {
            uint8_t form[kFormTypeBytes];
            matches = source_.readAt(found.dataOffset, form, kFormTypeBytes) == kFormTypeBytes &&
                      (found.formType = littleEndian32(form)) == formType;
        }
        if (matches) {
            chunk = found;
            // dataOffset stays in front of the form type, because a RIFF size counts those 4 bytes
            // and descendChunk adds the two to get the parent's end.
            position_ = found.dataOffset + (id == kRiff ? kFormTypeBytes : 0);
            return true;
        }
        // Data at 20 with size 5 end at 25, and the pad byte puts the next header at 26. The sum
        // is 64-bit, so a huge size cannot wrap it backwards.
        at = found.dataOffset + found.size + (found.size & 1);
    }
    return false;
}

bool TRiffReader::descendRiff(uint32_t formType, TRiffChunk& chunk) {
    return findChunk(fourcc("RIFF"), formType, source_.size(), chunk);
}

bool TRiffReader::descendChunk(uint32_t id, const TRiffChunk& parent, TRiffChunk& chunk) {
    return findChunk(id, 0, parent.dataOffset + parent.size, chunk);
}

int64_t TRiffReader::read(uint8_t* out, int64_t count) {
    const int64_t got = source_.readAt(position_, out, count);
    if (got > 0) position_ += got;
    return got;
}

bool TRiffReader::seek(int64_t offset) {
    if (offset < 0 || offset > source_.size()) return false;
    position_ = offset;
    return true;
}
