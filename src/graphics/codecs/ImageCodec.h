#pragma once

#include <string>

class TFile;
class TSpriteDef;
struct TPixelBuffer;

// A picture file format. There is one codec object per format (each codec's instance()); a
// codec keeps decoder state between readHeader and readPixels, so one picture is decoded at a
// time, on the user-interface thread.
class TImageCodec {
public:
    // Kind codes (there is no kind 2).
    static constexpr int kJpeg = 1;
    static constexpr int kPcx = 3;
    static constexpr int kPng = 4;
    static constexpr int kGif = 5;

    explicit TImageCodec(int kind) : kind_(kind) {}
    virtual ~TImageCodec() = default;
    TImageCodec(const TImageCodec&) = delete;
    TImageCodec& operator=(const TImageCodec&) = delete;

    // Reads the header from the reader's current position (the first byte of the picture) and
    // gives the picture's size in pixels. False, with a log line, for damaged or foreign data.
    virtual bool readHeader(TFile& file, int& width, int& height) = 0;
    // After readHeader: decodes the pixels inside the description's cutting rectangle into
    // buffer (picture pixel (x, y) goes to buffer pixel (x - left, y - top)); nothing is
    // written outside the buffer. False, with a log line, when the data cannot be decoded.
    virtual bool readPixels(TFile& file, TPixelBuffer& buffer, const TSpriteDef& description) = 0;
    // Releases decoder state left by a decode that did not finish.
    virtual bool finishRead() = 0;
    // Writes the description's cutting rectangle of picture to a new file; only PNG writes.
    virtual bool write(const std::string& fileName, const TPixelBuffer& picture,
                       const TSpriteDef& description, bool alpha);

    int getKind() const { return kind_; }

private:
    int kind_;
};
