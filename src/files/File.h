#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "files/FilePath.h"

// The one byte file: buffered, opened either for reading or for writing, with an optional
// password scramble (the key byte for logical offset n is key[n % length], subtracted on
// reading, added on writing). Open finds members of the mounted archives (ComposedFiles.h)
// before files on disk. Reading never runs past the data: past the end every byte reads as
// 0 and IsEOF turns true. Integers are little-endian.
class TFile {
public:
    // How Create makes the file on disk.
    enum TCreateMode {
        kTruncate,   // create or truncate in place; in the temporary directory, made anew as kExclusive
        kExclusive,  // a new file only (temporary files): fails when the name exists, mode 0600
        kReplace,    // write beside the target (with its permissions); Close renames over it
                     // only when all went well and syncs the directory
    };

    TFile();
    virtual ~TFile();
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    // Opens for reading; archive members first when searchComposed. False when neither a
    // member nor a file of that name can be opened (the file stays closed).
    bool Open(const TFilePath& name, const std::string& password = "", bool searchComposed = true);
    bool Open(const std::string& name, const std::string& password = "", bool searchComposed = true);
    // Creates the file for writing. False when it cannot be created.
    bool Create(const TFilePath& name, const std::string& password = "", TCreateMode mode = kTruncate);
    bool Create(const std::string& name, const std::string& password = "", TCreateMode mode = kTruncate);
    // Flushes and closes. False when any write, flush or close of this file failed (a
    // kReplace target then stays as it was). Harmless on a closed file.
    bool Close();
    // Closes a file being written and removes what was written (kReplace: the target stays).
    void Discard();

    bool IsOpen() const { return handle_ != nullptr; }
    bool IsEOF() const { return endOfFile_; }
    bool IsWriting() const { return mode_ == kWriting; }
    // Size of the file or member while reading, -1 otherwise.
    int32_t GetSize() const { return mode_ == kReading ? size_ : -1; }
    // Logical offset of the next byte (from the member's start for a member).
    int32_t Tell() const;
    // Moves the reading position: origin 0 from the start, 1 from Tell, 2 from the end.
    // The position is kept within 0..GetSize. False when not reading.
    bool Seek(int32_t offset, int origin);

    TFilePath& GetFileName(TFilePath& name) const;
    const TFilePath& getFilePath() const { return path_; }
    void SetFileName(const TFilePath& name) { path_ = name; }
    // Everything read or written afterwards passes unscrambled.
    void ClearKey();

    void SetVersions(int32_t fileVersion, int32_t currentVersion);
    // v := current version when writing, file version when reading:
    // since <= v and (v < until or until == -1).
    bool IsVersion(int32_t since, int32_t until) const;
    void SetSaveGame(bool saveGame) { saveGame_ = saveGame; }
    bool IsSaveGame() const { return saveGame_; }

    // The next unscrambled byte; 0 once the end has been reached.
    void ReadByte(uint8_t& value);
    // The bytes buffered and not read yet, unscrambled (a used-up buffer is refilled first);
    // none at the end. SkipBuffered(count) then takes count of them as count ReadByte calls
    // would. They let a scanner read a run of bytes without a call per byte.
    int32_t PeekBuffered(const uint8_t*& data);
    void SkipBuffered(int32_t count) { bufferIndex_ += count; }
    void WriteByte(uint8_t value);
    // Stores bytes while fewer than count are stored and the end has not been met; the read
    // that meets the end stores its 0 and is counted. Answers the number stored.
    int32_t ReadBlock(uint8_t* buffer, int32_t count);
    // Copies a file on disk (no key, no archive members) raw to the end of this file.
    // False when it cannot be read or written, or when expectedSize is given (>= 0) and the
    // file no longer has that size (it changed after its size was written down).
    bool AppendFile(const TFilePath& name, int64_t expectedSize = -1);

    TFile& operator>>(uint8_t& value);
    TFile& operator>>(char& value);
    TFile& operator>>(int16_t& value);
    TFile& operator>>(int32_t& value);
    // A length (one byte, or 255 and an int32) and the characters, with the code-page
    // letters fixed to ISO-8859-1. A length beyond the end gives "" and a log line.
    TFile& operator>>(std::string& value);

    TFile& operator<<(uint8_t value);
    TFile& operator<<(char value);
    TFile& operator<<(int16_t value);
    TFile& operator<<(int32_t value);
    // Writes the text up to its first zero byte.
    TFile& operator<<(const std::string& value);

    // Writes path relative to base's directory (base "" = this file's own name).
    void WritePath(const TFilePath& path, const std::string& base = "");
    // Reads a stored path and anchors it in base's directory (base "" = this file).
    void ReadPath(TFilePath& path, const std::string& base = "");

    // A file that components needing a real file can open: source itself when it is on
    // disk, else a numbered temporary copy of the archive member (registered for deletion).
    // Empty when neither exists.
    static TFilePath ExportFile(const TFilePath& source);
    // Copies source (members first, unscrambled with password) to a new file target.
    static bool CopyDecoded(const TFilePath& source, const TFilePath& target, const std::string& password);

    // The archive member being read (index into the global directory), -1 for a plain file.
    int32_t GetMemberIndex() const { return memberIndex_; }

private:
    enum { kClosed = 0, kReading = 1, kWriting = 2 };
    enum class TCopyResult;

    static TCopyResult copyDecoded(const TFilePath& source, const TFilePath& target,
                                   const std::string& password);
    void setKey(const std::string& password);
    void resetForReading(const TFilePath& name);
    // errno of a failed creation, 0 on success.
    int createFile(const TFilePath& name, const std::string& password, TCreateMode mode);
    void openBesideTarget();
    bool openMember(int32_t index);
    bool openPlain();
    int64_t findAppendedArchive();
    void FillBuffer();
    void unscramble(uint8_t* bytes, int32_t count);
    bool FlushBuffer();
    bool writeRaw(const void* data, size_t count);
    int64_t copyRaw(std::FILE* source, int64_t count);
    bool finishWriting();

    std::FILE* handle_ = nullptr;
    TFilePath path_;
    int32_t memberIndex_ = -1;
    bool saveGame_ = false;
    std::vector<uint8_t> buffer_;  // reading: unscrambled as it is filled
    std::string key_;
    std::string keyRun_;  // key_ repeated, for unscrambling
    int32_t remaining_ = 0;
    int keyIndex_ = 0;       // reading: the key byte of the first byte after the buffer
    int64_t keyOrigin_ = 0;  // logical offset at which the scramble starts (appended archive)
    int32_t position_ = 0;
    int32_t bufferIndex_ = 0;
    int32_t bufferCount_ = 0;
    bool endOfFile_ = false;
    int32_t size_ = 0;
    int mode_ = kClosed;
    int32_t fileVersion_ = 0;
    int32_t currentVersion_ = 0;
    int64_t memberOffset_ = 0;  // where the member begins in its container
    int64_t written_ = 0;       // bytes handed to the handle while writing
    bool writeFailed_ = false;
    std::string diskName_;       // the name written to (kReplace: the file beside the target)
    std::string replaceTarget_;  // kReplace: the name renamed over on Close
};

inline void TFile::ReadByte(uint8_t& value) {
    if (bufferIndex_ == bufferCount_) FillBuffer();
    if (endOfFile_) {
        value = 0;
        return;
    }
    value = buffer_[bufferIndex_++];
}

inline int32_t TFile::PeekBuffered(const uint8_t*& data) {
    if (mode_ != kReading) return 0;
    if (bufferIndex_ == bufferCount_) FillBuffer();
    if (endOfFile_) return 0;
    data = buffer_.data() + bufferIndex_;
    return bufferCount_ - bufferIndex_;
}

// True when the full name can be opened for reading on disk; otherwise, when alsoComposed,
// when a mounted archive holds a member of that name and extension.
bool fileExists(const TFilePath& path, bool alsoComposed);
// Last-write time of the file on disk, else of the archive holding the best-matching
// member; 0 when found nowhere.
std::time_t getFileTime(const TFilePath& path);
