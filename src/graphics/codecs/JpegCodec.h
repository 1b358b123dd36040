#pragma once

#include "graphics/codecs/ImageCodec.h"

// JPEG pictures through libjpeg, which reads a real file: the reader is closed and the file
// opened by name; an archive member is first exported to a temporary file, whose name the
// reader then carries for readPixels. Greyscale pictures become RGB; CMYK is refused. A
// damaged file fails the decode with a log line and never ends the program.
class TJpegCodec : public TImageCodec {
public:
    TJpegCodec() : TImageCodec(kJpeg) {}

    // A decoder that reopens the file in each of its two steps.
    std::unique_ptr<TPictureDecoder> createDecoder() override;
};
