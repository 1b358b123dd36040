/*
 * Moves files into and out of a save archive that is opened with the save-game password. Reading
 * mounts the archive once, and lookups and extractions then use that directory; writing is static
 * and builds a separate archive from files on disk.
 */
#include "engine/SaveArchive.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/Log.h"
#include "files/FileSecrets.h"

namespace {

constexpr std::size_t kCopyChunk = 64 * 1024;

// The member's bytes from source to to; false when any read or write fails.
bool copyBytes(std::FILE* source, int32_t size, const std::string& to) {
    // The deleter closes the file on the early returns below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> target(std::fopen(to.c_str(), "wb"), &std::fclose);
    if (!target) return false;
    std::vector<char> chunk(kCopyChunk);
    // A member of 150000 bytes is copied as 65536, 65536 and 18928; a size of 0 leaves an empty
    // file and counts as success.
    for (int64_t left = size; left > 0;) {
        const std::size_t part = static_cast<std::size_t>(std::min<int64_t>(left, kCopyChunk));
        if (std::fread(chunk.data(), 1, part, source) != part) return false;
        if (std::fwrite(chunk.data(), 1, part, target.get()) != part) return false;
        left -= static_cast<int64_t>(part);
    }
    // Released so that the result of closing is seen: buffered bytes may reach the disk only now,
    // and a failure here means an incomplete copy.
    return std::fclose(target.release()) == 0;
}

}  // namespace

bool TSaveArchive::open(const std::string& fileName) {
    return members_.Mount(TFilePath(fileName), saveGamePassword(), true);
}

bool TSaveArchive::hasMember(const std::string& name) const {
    return members_.FindMember(TFilePath(name)) >= 0;
}

bool TSaveArchive::extract(const std::string& name, const TFilePath& to) const {
    TMemberStream stream = members_.MmioOpenMember(TFilePath(name));
    const std::string target = to.getFullName();
    if (!stream.file) {
        logLine("TSaveArchive::extract: the save has no member " + name);
        return false;
    }
    if (copyBytes(stream.file.get(), stream.window.size, target)) return true;
    // copyBytes has closed the target by now, so the partial file can be deleted.
    std::remove(target.c_str());
    logLine("TSaveArchive::extract: " + name + " cannot be copied to " + target);
    return false;
}

bool TSaveArchive::write(const std::string& fileName, const std::vector<TFilePath>& members) {
    TComposedFiles archive;
    for (const TFilePath& member : members) {
        // The first file that cannot be added ends the call before Write, so the save file is not
        // touched.
        if (!archive.AddFile(member)) {
            logLine("TSaveArchive::write: " + member.getFullName() + " cannot be added to " + fileName);
            return false;
        }
    }
    if (archive.Write(TFilePath(fileName), saveGamePassword())) return true;
    logLine("TSaveArchive::write: " + fileName + " cannot be written");
    return false;
}
