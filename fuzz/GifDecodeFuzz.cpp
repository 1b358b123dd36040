/*
 * Decodes arbitrary bytes as a GIF picture, with a new codec per input.
 */
#include "PictureDecodeHarness.h"
#include "graphics/codecs/GifCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzPictureDecode<TGifCodec>(data, size);
}
