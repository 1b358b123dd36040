/*
 * Decodes arbitrary bytes as a PNG picture; empty input still runs, as an empty file.
 */
#include "PictureDecodeHarness.h"
#include "graphics/codecs/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzPictureDecode<TPngCodec>(data, size);
}
