#pragma once

class TFile;
class TSpriteDef;
class TPixelBuffer;

// The decode of one picture file, made by its format's codec (TImageCodec::createDecoder):
// readHeader, then readPixels into a buffer the caller made for the size it gave, then the
// decoder goes, taking all its decoding state with it. One decoder serves one picture.
class TPictureDecoder {
public:
    virtual ~TPictureDecoder() = default;

    // Reads the header from the reader's current position (the first byte of the picture) and
    // gives the picture's size in pixels. False, with a log line, for damaged or foreign data.
    virtual bool readHeader(TFile& file, int& width, int& height) = 0;
    // After readHeader: decodes the pixels inside the description's cutting rectangle into
    // buffer (picture pixel (x, y) goes to buffer pixel (x - left, y - top)); nothing is
    // written outside the buffer. False, with a log line, when the data cannot be decoded.
    virtual bool readPixels(TFile& file, TPixelBuffer& buffer, const TSpriteDef& description) = 0;
    // After readHeader: the file stores an alpha channel with every pixel (a PNG of colour
    // type 6); false for every other picture.
    virtual bool hasAlphaChannel() const { return false; }
};
