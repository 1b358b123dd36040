#pragma once

#include <cstdio>

#include "graphics/codecs/ImageCodec.h"

class TCutWriter;
class TFilePath;

// JPEG pictures through libjpeg, which reads a real file: the reader is closed and the file
// opened by name; an archive member is first exported to a temporary file, whose name the
// reader then carries for readPixels. Greyscale pictures become RGB; CMYK is refused. A
// damaged file fails the decode with a log line and never ends the program.
class TJpegCodec : public TImageCodec {
public:
    TJpegCodec();
    static TJpegCodec& instance();

    bool readHeader(TFile& file, int& width, int& height) override;
    bool readPixels(TFile& file, TPixelBuffer& buffer, const TSpriteDef& description) override;
    bool finishRead() override { return true; }

private:
    static std::FILE* openReaderFile(TFile& file, TFilePath& path);
};
