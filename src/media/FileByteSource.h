#pragma once

#include <string>

#include "files/File.h"
#include "platform/media/ByteSource.h"

// The bytes of a file on disk or of one archive member, read in place: reads never leave
// the file or the member.
class TFileByteSource : public TByteSource {
public:
    // A file on disk first, else the best-matching member of the mounted archives.
    // False when neither opens.
    bool open(const std::string& name);

    int64_t size() const override;
    int64_t readAt(int64_t offset, uint8_t* out, int64_t count) override;

private:
    TFile file_;
};
