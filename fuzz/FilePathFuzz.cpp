// Path texts come from game files and archives: setting, resolving and relating arbitrary
// texts must neither crash nor hang, and relating a plain path keeps its full name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/Directories.h"
#include "files/FilePath.h"

namespace {

// The input is base directory, path and relation base, separated by line feeds.
std::string nextPart(const std::string& text, size_t& at) {
    const size_t end = text.find('\n', at);
    const std::string part = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    return part;
}

bool isPlainDirectory(const std::string& directory) {
    return !directory.empty() && directory[0] == '/' && directory.find("/.") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    setBaseDirectory(nextPart(text, at));
    TFilePath path(nextPart(text, at));
    const std::string baseText = nextPart(text, at);
    path.getDirectory();
    path.getRelativeName();
    TFilePath relative = path;
    relative.setRelativePath(baseText);
    relative.getFullName();

    TFilePath absolute = path;
    absolute.makeAbsolute();
    TFilePath base(baseText);
    base.makeAbsolute();
    path.makeRelativeTo(baseText);
    path.getRelativeName();
    if (absolute.isAbsolute() && base.isAbsolute() && absolute.getDrive().empty() &&
        base.getDrive().empty() && isPlainDirectory(absolute.getDirectory()) &&
        isPlainDirectory(base.getDirectory()) && path.getFullName() != absolute.getFullName()) {
        std::abort();
    }
    resetDirectories();
    return 0;
}
