/*
 * Decodes arbitrary bytes as a PCX picture, reading pixels only after an accepted header size.
 */
#include "PictureDecodeHarness.h"
#include "graphics/codecs/PcxCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzPictureDecode<TPcxCodec>(data, size);
}
