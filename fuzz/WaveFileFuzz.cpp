// WAV files come from game archives made anywhere: reading arbitrary bytes as a WAV file, as
// a whole and as a member range followed by a valid file (which must never be reached),
// must neither crash, hang nor allocate more than the range holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "media/WaveFile.h"
#include "platform/media/ByteSource.h"

namespace {

// A valid file right after the member: finding its data would mean leaving the member.
const std::string kNextMember = std::string("RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0", 20) +
                                std::string("\1\0\1\0\x40\x1f\0\0\x80\x3e\0\0\2\0\x10\0", 16) +
                                std::string("data\x08\0\0\0\1\2\3\4\5\6\7\x08", 16);

void readAndCheck(const uint8_t* data, size_t size) {
    TMemoryByteSource source(data, static_cast<int64_t>(size));
    TWaveFile wave;
    if (wave.read(source) && wave.dataSize() > size) std::abort();
    if (!wave.read(source) && (wave.dataSize() != 0 || wave.format().channels != 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readAndCheck(data, size);
    std::string member(reinterpret_cast<const char*>(data), size);
    member += kNextMember;
    readAndCheck(reinterpret_cast<const uint8_t*>(member.data()), size);
    return 0;
}
