#include "media/FileByteSource.h"

#include <algorithm>

bool TFileByteSource::open(const std::string& name) {
    const TFilePath path(name);
    return file_.Open(path, "", false) || file_.Open(path, "", true);
}

int64_t TFileByteSource::size() const {
    return std::max<int64_t>(file_.GetSize(), 0);
}

int64_t TFileByteSource::readAt(int64_t offset, uint8_t* out, int64_t count) {
    if (offset < 0 || offset >= size() || count <= 0) return 0;
    if (!file_.Seek(static_cast<int32_t>(offset), 0)) return -1;
    // Asking no further than the end keeps TFile from storing its end-of-file zero.
    const int32_t wanted = static_cast<int32_t>(std::min(count, size() - offset));
    return file_.ReadBlock(out, wanted);
}
