#include "files/DiskName.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/EqualsIgnoringCase.h"

namespace {

bool exists(const std::string& name) {
    struct stat status;
    return ::stat(name.c_str(), &status) == 0;
}

// The entry of directory whose name equals component ignoring case; the smallest such name,
// so that the choice does not depend on the order of the directory. "" when there is none.
std::string findIgnoringCase(const std::string& directory, const std::string& component) {
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.empty() ? "." : directory.c_str()),
                                                &::closedir);
    if (!listing) return std::string();
    std::string best;
    while (const dirent* entry = ::readdir(listing.get())) {
        if (equalsIgnoringCase(component, entry->d_name) && (best.empty() || best > entry->d_name)) {
            best = entry->d_name;
        }
    }
    return best;
}

std::vector<std::string> components(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (end > start) parts.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string lookUpIgnoringCase(const std::string& name) {
    std::string found = name[0] == '/' ? "/" : "";
    const std::vector<std::string> parts = components(name);
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string part = parts[i];
        if (!exists(found + part)) {
            part = findIgnoringCase(found, part);
            if (part.empty()) return std::string();
        }
        found += part;
        if (i + 1 < parts.size()) found += '/';
    }
    return found;
}

// A zero byte would cut the name short at the system call and name another file.
bool isUsable(const std::string& name) {
    return !name.empty() && name.find('\0') == std::string::npos;
}

}  // namespace

std::string withForwardSlashes(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

std::string findOnDisk(const std::string& fullName) {
    const std::string name = withForwardSlashes(fullName);
    if (!isUsable(name)) return std::string();
    if (exists(name)) return name;
    return lookUpIgnoringCase(name);
}

std::string diskNameForCreating(const std::string& fullName) {
    std::string name = withForwardSlashes(fullName);
    if (!isUsable(name)) return std::string();
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    const size_t slash = name.rfind('/');
    if (slash == std::string::npos || slash == 0) return name;
    const std::string directory = name.substr(0, slash);
    const std::string found = findOnDisk(directory);
    return (found.empty() ? directory : found) + name.substr(slash);
}

void deleteCreatedFile(const std::string& fullName) {
    const std::string name = diskNameForCreating(fullName);
    if (!name.empty()) ::unlink(name.c_str());
}

// A FIFO or device would block the open or never end; only a regular file is opened, and
// without waiting, so that one swapped in after the check cannot block either.
std::FILE* openRegularFileForReading(const std::string& name, int64_t* size) {
    struct stat status;
    if (!isUsable(name) || ::stat(name.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    std::FILE* file = nullptr;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) == 0) {
        file = ::fdopen(descriptor, "rb");
    }
    if (file == nullptr) {
        ::close(descriptor);
        return nullptr;
    }
    if (size != nullptr) *size = status.st_size;
    return file;
}

std::FILE* openDiskFileForReading(const std::string& fullName, int64_t* size) {
    const std::string name = findOnDisk(fullName);
    return name.empty() ? nullptr : openRegularFileForReading(name, size);
}
