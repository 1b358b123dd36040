/*
 * Decodes arbitrary bytes as a JPEG picture; the last byte also picks the pixel layout.
 */
#include "PictureDecodeHarness.h"
#include "graphics/codecs/JpegCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzPictureDecode<TJpegCodec>(data, size);
}
