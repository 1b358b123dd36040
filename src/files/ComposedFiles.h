#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/FilePath.h"
#include "files/MemberWindow.h"

class TFile;

// The archive that mounted entries came from, shared by all of them.
struct TMountedArchive {
    TFilePath archive;    // the archive as it was mounted
    TFilePath container;  // the file on disk holding its bytes: the outer one when the
                          // archive is itself a member of another mounted archive
};

// One member of a composed archive. Its path is kept as stored and anchored only when asked
// for, so that a directory of many entries costs little more than its bytes on disk.
struct TComposedFileEntry {
    int32_t offset = 0;  // where the bytes begin in the container (a running offset while writing)
    int32_t size = 0;    // the member's length in bytes
    // Mounted: the path as stored, relative to the archive. Writing: the full name of the
    // file on disk to pack.
    std::string storedPath;
    std::shared_ptr<const TMountedArchive> mounted;  // null for writing

    // The member's path: the stored one anchored in the archive's directory.
    TFilePath member() const;
};

// An open member of an archive: its container, positioned at the member's first byte.
struct TMemberStream {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
    TMemberWindow window;
};

// A directory of archive members, for reading (mounted archives) or for writing one.
// Archive format: "KVN", int32 count, count entries {path string relative to the archive,
// int32 offset from the data area, int32 size}, then the members' bytes; the header is
// scrambled with the archive's key, the members are stored as they were on disk. Appended to
// a program file, the archive is followed by its start offset (int32) and "COM".
class TComposedFiles {
public:
    // Reads the directory of archive (found as a member of a mounted archive first) and adds
    // its entries: after removing all when clearFirst, else after removing those of the same
    // archive. False, with the directory unchanged, when it cannot be read whole or held in
    // memory (logged as damaged).
    bool Mount(const TFilePath& archive, const std::string& password, bool clearFirst);
    // Removes the entries mounted from archive (full names ignoring case). Always true.
    bool Unmount(const TFilePath& archive);
    // The best match for query: same name and extension (case counts), then the longest
    // agreement read backwards, then the shorter path, then the first mounted; -1 for none.
    int32_t FindMember(const TFilePath& query) const;
    // Adds a file on disk for writing. False when the path is empty or it cannot be opened.
    bool AddFile(const TFilePath& file);
    // Writes the archive (after the prefix file when set). The target is replaced only when
    // everything was written; false otherwise, also when a file's size is no longer the one
    // it had when it was added.
    bool Write(const TFilePath& archive, const std::string& password);
    // Opens the container of the best match for query, positioned at the member; a null
    // file when there is none or it cannot be opened.
    TMemberStream MmioOpenMember(const TFilePath& query) const;
    void FreeEntries();

    int32_t count() const { return static_cast<int32_t>(entries_.size()); }
    const TComposedFileEntry& entry(int32_t index) const { return entries_[index]; }
    // Where the bytes of a mounted entry lie.
    TMemberWindow window(int32_t index) const;
    // A program file to put in front of the archive when writing; empty for none.
    void setPrefix(const TFilePath& prefix) { prefix_ = prefix; }

private:
    bool readDirectory(const TFilePath& archive, const std::string& password,
                       std::vector<TComposedFileEntry>& read) const;
    // The entries kept when archive is mounted anew, followed by read (moved).
    std::vector<TComposedFileEntry> entriesWith(const TFilePath& archive, bool clearFirst,
                                                std::vector<TComposedFileEntry>& read) const;
    void removeArchive(const TFilePath& archive);
    bool writePrefix(TFile& file, int32_t& prefixSize) const;
    bool writeDirectory(TFile& file, const TFilePath& archive);
    bool writeMembers(TFile& file) const;
    void rebuildIndex();
    // One key per entry: the hash of its name with extension, then its index. Sorted, so
    // that the entries of one name follow each other in the order they were mounted; twelve
    // bytes an entry, whatever the number of names.
    struct TNameKey {
        uint64_t hash;
        int32_t index;
        bool operator<(const TNameKey& other) const {
            return hash != other.hash ? hash < other.hash : index < other.index;
        }
    };
    static uint64_t nameHash(std::string_view nameWithExtension);
    static std::vector<TNameKey> indexOf(const std::vector<TComposedFileEntry>& entries);

    std::vector<TComposedFileEntry> entries_;
    std::vector<TNameKey> byName_;
    TFilePath prefix_;
};

// The process-wide directory that TFile::Open consults.
TComposedFiles& globalComposedFiles();

// Mount on the global directory, replacing everything mounted before.
bool mountComposedFile(const TFilePath& archive, const std::string& password);
// Unmount, then mount beside the other archives.
bool remountComposedFile(const TFilePath& archive, const std::string& password);
bool unmountComposedFile(const TFilePath& archive);
// Whether the file (a member first) begins with the unscrambled magic "KVN"; for a program
// file with an appended archive, the archive's start counts.
bool isComposedFile(const TFilePath& path, const std::string& password);
