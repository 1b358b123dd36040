#include "files/ComposedFiles.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <iterator>
#include <new>

#include "base/IntToString.h"
#include "base/Log.h"
#include "files/File.h"

namespace {

constexpr char kMagic[] = "KVN";
constexpr int kMagicSize = 3;
// The least an entry takes: an empty path's length byte, the offset and the size.
constexpr int kMinEntrySize = 9;

void logDamaged(const TFilePath& archive) {
    logLine("The composed file " + archive.getFullName() + " is damaged.");
}

// Reads the entry count, after the magic or, in the old form of a ".kvn" file without it,
// from the start. False, logged, when the file is no archive or the count cannot be right.
bool readEntryCount(TFile& file, const TFilePath& archive, int32_t& count) {
    char magic[kMagicSize] = {};
    for (char& c : magic) file >> c;
    if (!std::equal(magic, magic + kMagicSize, kMagic)) {
        if (archive.getExtension() != ".kvn") {
            logLine("The file " + archive.getFullName() + " is not a composed file.");
            return false;
        }
        file.Seek(0, 0);
    }
    file >> count;
    if (!file.IsEOF() && count >= 0 && count <= (file.GetSize() - file.Tell()) / kMinEntrySize) return true;
    logDamaged(archive);
    return false;
}

// The file on disk that holds the archive's bytes and where the archive begins in it: the
// outer container for an archive that is itself a mounted member.
TFilePath containerOf(const TFile& file, const TFilePath& archive, int64_t& archiveStart) {
    archiveStart = 0;
    if (file.GetMemberIndex() < 0) return archive;
    const TMemberWindow outer = globalComposedFiles().window(file.GetMemberIndex());
    archiveStart = outer.offset;
    return outer.container;
}

// Whether every entry lies inside the data area and its offset in the container, once
// dataStart is added, is still an int32.
bool entriesFit(const std::vector<TComposedFileEntry>& entries, int64_t dataSize, int64_t dataStart) {
    return std::all_of(entries.begin(), entries.end(), [&](const TComposedFileEntry& entry) {
        return entry.offset >= 0 && entry.size >= 0 && entry.offset <= dataSize - entry.size &&
               dataStart + entry.offset <= INT32_MAX;
    });
}

bool cameFrom(const TComposedFileEntry& entry, const TFilePath& archive) {
    return entry.mounted && entry.mounted->archive.equals(archive);
}

}  // namespace

TFilePath TComposedFileEntry::member() const {
    TFilePath path;
    if (mounted) path.setPath(mounted->archive.getFullName());
    path.setRelativePath(storedPath);
    return path;
}

// Everything is built beside the current directory and swapped in at the end, so that a
// directory too large for the memory there is leaves the mounted one as it was.
bool TComposedFiles::Mount(const TFilePath& archive, const std::string& password, bool clearFirst) {
    int32_t added = 0;
    try {
        std::vector<TComposedFileEntry> read;
        if (!readDirectory(archive, password, read)) return false;
        added = static_cast<int32_t>(read.size());
        std::vector<TComposedFileEntry> entries = entriesWith(archive, clearFirst, read);
        auto index = indexOf(entries);
        entries_.swap(entries);
        byName_.swap(index);
    } catch (const std::bad_alloc&) {
        logDamaged(archive);
        return false;
    }
    logLine("The composed file " + archive.getFullName() + " contains " + intToString(added) + " files.");
    return true;
}

std::vector<TComposedFileEntry> TComposedFiles::entriesWith(const TFilePath& archive, bool clearFirst,
                                                            std::vector<TComposedFileEntry>& read) const {
    if (clearFirst) return std::move(read);
    std::vector<TComposedFileEntry> entries;
    entries.reserve(entries_.size() + read.size());
    std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(entries),
                 [&](const TComposedFileEntry& entry) { return !cameFrom(entry, archive); });
    std::move(read.begin(), read.end(), std::back_inserter(entries));
    return entries;
}

// Reads the whole directory into read, checking every count, offset and size against the
// bytes that are there. An archive found as a member of a mounted one gets entries that
// point into the outer container.
bool TComposedFiles::readDirectory(const TFilePath& archive, const std::string& password,
                                   std::vector<TComposedFileEntry>& read) const {
    TFile file;
    int32_t count = 0;
    if (!file.Open(archive, password, true) || !readEntryCount(file, archive, count)) return false;
    int64_t archiveStart = 0;
    auto mounted = std::make_shared<TMountedArchive>();
    mounted->archive = archive;
    mounted->container = containerOf(file, archive, archiveStart);
    read.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        TComposedFileEntry entry;
        file >> entry.storedPath >> entry.offset >> entry.size;
        entry.mounted = mounted;
        read.push_back(std::move(entry));
    }
    const int64_t dataStart = archiveStart + file.Tell();
    if (file.IsEOF() || !entriesFit(read, file.GetSize() - file.Tell(), dataStart)) {
        logDamaged(archive);
        return false;
    }
    for (TComposedFileEntry& entry : read) entry.offset += static_cast<int32_t>(dataStart);
    return true;
}

bool TComposedFiles::Unmount(const TFilePath& archive) {
    removeArchive(archive);
    rebuildIndex();
    return true;
}

void TComposedFiles::removeArchive(const TFilePath& archive) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const TComposedFileEntry& entry) { return cameFrom(entry, archive); }),
                   entries_.end());
}

void TComposedFiles::rebuildIndex() {
    byName_ = indexOf(entries_);
}

uint64_t TComposedFiles::nameHash(std::string_view nameWithExtension) {
    return std::hash<std::string_view>()(nameWithExtension);
}

std::vector<TComposedFiles::TNameKey> TComposedFiles::indexOf(
    const std::vector<TComposedFileEntry>& entries) {
    std::vector<TNameKey> index;
    index.reserve(entries.size());
    for (int32_t i = 0; i < static_cast<int32_t>(entries.size()); ++i)
        index.push_back({nameHash(nameWithExtensionOf(entries[i].storedPath)), i});
    std::sort(index.begin(), index.end());
    return index;
}

// Entries of another name with the same hash score 0 and are passed over.
int32_t TComposedFiles::FindMember(const TFilePath& query) const {
    const uint64_t hash = nameHash(query.getNameWithExtension());
    const auto first = std::lower_bound(byName_.begin(), byName_.end(), TNameKey{hash, INT32_MIN});
    int32_t best = -1;
    int bestScore = 0;
    size_t bestLength = 0;
    for (auto key = first; key != byName_.end() && key->hash == hash; ++key) {
        const int32_t index = key->index;
        const TFilePath member = entries_[index].member();
        const int score = member.matchScore(query);
        const size_t length = member.getFullName().size();
        if (score > 0 && (score > bestScore || (score == bestScore && length < bestLength))) {
            best = index;
            bestScore = score;
            bestLength = length;
        }
    }
    return best;
}

bool TComposedFiles::AddFile(const TFilePath& file) {
    if (file.isEmpty()) {
        logLine("TComposedFiles::AddFile: the path is empty");
        return false;
    }
    const bool known = std::any_of(entries_.begin(), entries_.end(), [&](const TComposedFileEntry& entry) {
        return entry.member().equals(file);
    });
    if (known) return true;
    TFile source;
    if (!source.Open(file, "", false)) {
        logLine("TComposedFiles::AddFile: " + file.getFullName() + " cannot be opened");
        return false;
    }
    TComposedFileEntry entry;
    entry.size = source.GetSize();
    entry.storedPath = file.getFullName();
    entries_.push_back(entry);
    const TNameKey key{nameHash(file.getNameWithExtension()), count() - 1};
    byName_.insert(std::upper_bound(byName_.begin(), byName_.end(), key), key);
    return true;
}

bool TComposedFiles::Write(const TFilePath& archive, const std::string& password) {
    TFile file;
    if (!file.Create(archive, password, TFile::kReplace)) return false;
    int32_t prefixSize = 0;
    if (!writePrefix(file, prefixSize) || !writeDirectory(file, archive) || !writeMembers(file)) {
        file.Discard();
        return false;
    }
    if (prefixSize != 0) {
        file.ClearKey();
        file << prefixSize << 'C' << 'O' << 'M';
    }
    return file.Close();
}

// Copies the prefix program file raw, when one is set and can be opened; prefixSize gets
// its length (0 for none). False when the copy fails.
bool TComposedFiles::writePrefix(TFile& file, int32_t& prefixSize) const {
    TFile prefix;
    if (prefix_.isEmpty() || !prefix.Open(prefix_, "", false)) return true;
    prefixSize = prefix.GetSize();
    prefix.Close();
    return file.AppendFile(prefix_, prefixSize);
}

// The magic, the count and the entries, each with its running offset in the data area.
bool TComposedFiles::writeDirectory(TFile& file, const TFilePath& archive) {
    for (int i = 0; i < kMagicSize; ++i) file << kMagic[i];
    file << count();
    int64_t running = 0;
    for (TComposedFileEntry& entry : entries_) {
        if (running > INT32_MAX - entry.size) {
            logLine("TComposedFiles::Write: the members of " + archive.getFullName() + " exceed 2 GiB");
            return false;
        }
        entry.offset = static_cast<int32_t>(running);
        file.WritePath(entry.member());
        file << entry.offset << entry.size;
        running += entry.size;
    }
    return true;
}

bool TComposedFiles::writeMembers(TFile& file) const {
    return std::all_of(entries_.begin(), entries_.end(), [&](const TComposedFileEntry& entry) {
        return file.AppendFile(entry.member(), entry.size);
    });
}

TMemberWindow TComposedFiles::window(int32_t index) const {
    const TComposedFileEntry& entry = entries_[index];
    TMemberWindow window;
    if (entry.mounted) window.container = entry.mounted->container;
    window.offset = entry.offset;
    window.size = entry.size;
    return window;
}

TMemberStream TComposedFiles::MmioOpenMember(const TFilePath& query) const {
    TMemberStream stream;
    const int32_t index = FindMember(query);
    if (index < 0) return stream;
    stream.window = window(index);
    stream.file.reset(stream.window.open());
    return stream;
}

void TComposedFiles::FreeEntries() {
    entries_.clear();
    byName_.clear();
}

TComposedFiles& globalComposedFiles() {
    static TComposedFiles directory;
    return directory;
}

bool mountComposedFile(const TFilePath& archive, const std::string& password) {
    return globalComposedFiles().Mount(archive, password, true);
}

bool remountComposedFile(const TFilePath& archive, const std::string& password) {
    unmountComposedFile(archive);
    return globalComposedFiles().Mount(archive, password, false);
}

bool unmountComposedFile(const TFilePath& archive) {
    return globalComposedFiles().Unmount(archive);
}

bool isComposedFile(const TFilePath& path, const std::string& password) {
    TFile file;
    if (!file.Open(path, password, true)) return false;
    char magic[kMagicSize] = {};
    for (char& c : magic) file >> c;
    return std::equal(magic, magic + kMagicSize, kMagic);
}
