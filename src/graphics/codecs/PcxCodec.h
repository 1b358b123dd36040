#pragma once

#include "graphics/codecs/ImageCodec.h"

// PCX pictures, run-length encoded: palette pictures of one plane (the 256-colour palette at
// the end of the file) and true-colour pictures of three planes. Manufacturer, version,
// encoding and bits per pixel are not checked.
class TPcxCodec : public TImageCodec {
public:
    TPcxCodec() : TImageCodec(kPcx) {}

    // A decoder that decodes until the row passes the cutting rectangle or the data ends.
    std::unique_ptr<TPictureDecoder> createDecoder() override;
};
