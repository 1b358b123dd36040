#include "files/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>

#include "base/IntToString.h"
#include "base/Log.h"
#include "files/ComposedFiles.h"
#include "files/Directories.h"
#include "files/DiskName.h"
#include "files/FileSecrets.h"

namespace {

constexpr int32_t kBufferSize = 20000;
constexpr size_t kMaxPasswordLength = 99;
// The key is repeated to at least this many bytes for unscrambling (see unscramble).
constexpr size_t kKeyRunSize = 256;
constexpr int kTrailerSize = 7;           // int32 archive start, then "COM"
constexpr uint8_t kLongStringMark = 255;  // a 32-bit length follows
constexpr int kReplaceAttempts = 100;     // names tried for the file beside a target
constexpr size_t kBesideStemLength = 32;  // characters of the target's name kept beside it
constexpr int kExportAttempts = 100;      // numbered names tried by an export
constexpr const char* kProgramFile = "/proc/self/exe";

// Code-page letters of older files read as ISO-8859-1.
uint8_t fixCharacter(uint8_t c) {
    switch (c) {
        case 0x81:
            return 0xFC;
        case 0x84:
            return 0xE4;
        case 0x8E:
            return 0xC4;
        case 0x94:
            return 0xF6;
        case 0x99:
            return 0xD6;
        case 0x9A:
            return 0xDC;
        case 0xE1:
            return 0xDF;
        default:
            return c;
    }
}

int32_t littleEndian32(const uint8_t* bytes) {
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                                static_cast<uint32_t>(bytes[2]) << 16 |
                                static_cast<uint32_t>(bytes[3]) << 24);
}

// A Linux program file begins with the ELF mark; such a file may carry an appended game
// whatever its name. Other files need the ".exe" name, so that an archive or picture whose
// last bytes happen to read "COM" is not taken for a program.
bool beginsLikeProgram(std::FILE* file) {
    char start[4] = {};
    return std::fread(start, 1, sizeof start, file) == sizeof start && std::memcmp(start, "\177ELF", 4) == 0;
}

// The running program is examined for an appended game whatever its name.
bool isRunningProgram(std::FILE* file) {
    static const struct stat program = [] {
        struct stat status = {};
        ::stat(kProgramFile, &status);
        return status;
    }();
    struct stat opened;
    return program.st_ino != 0 && ::fstat(::fileno(file), &opened) == 0 && opened.st_dev == program.st_dev &&
           opened.st_ino == program.st_ino;
}

std::FILE* openDescriptor(const std::string& name, int flags, mode_t permissions) {
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, permissions);
    if (descriptor < 0) return nullptr;
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (file == nullptr) ::close(descriptor);
    return file;
}

// The target's directory and at most kBesideStemLength characters of its name, so that the
// name beside it stays within the file-name limit whatever the target's length.
std::string besideName(const std::string& target) {
    const size_t nameStart = target.rfind('/') + 1;
    return target.substr(0, nameStart + std::min(target.size() - nameStart, kBesideStemLength));
}

// Makes a rename in the directory of name durable. A file system that cannot sync a
// directory has nothing more to do, so a failure is not an error.
void syncDirectoryOf(const std::string& name) {
    const size_t slash = name.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

enum class TFile::TCopyResult { kCopied, kSourceFailed, kTargetExists, kTargetFailed };

TFile::TFile() : buffer_(kBufferSize) {}

TFile::~TFile() {
    Close();
}

void TFile::setKey(const std::string& password) {
    key_.clear();
    if (password.size() > kMaxPasswordLength) {
        logLine("TFile::setKey: the password is longer than 99 characters; its first 99 are used");
    }
    for (size_t i = 0; i < password.size() && i < kMaxPasswordLength; ++i) {
        const uint8_t keyByte = static_cast<uint8_t>(static_cast<uint8_t>(password[i]) + keyConstant());
        // A zero key byte ends the key, as the index wrap of a zero-terminated key does.
        if (keyByte == 0) break;
        key_.push_back(static_cast<char>(keyByte));
    }
    keyRun_.clear();
    while (!key_.empty() && keyRun_.size() < kKeyRunSize) keyRun_ += key_;
}

void TFile::resetForReading(const TFilePath& name) {
    Close();
    bufferCount_ = bufferIndex_ = kBufferSize;
    mode_ = kReading;
    keyIndex_ = 0;
    keyOrigin_ = 0;
    position_ = 0;
    memberOffset_ = 0;
    endOfFile_ = false;
    path_ = name;
}

bool TFile::Open(const std::string& name, const std::string& password, bool searchComposed) {
    return Open(TFilePath(name), password, searchComposed);
}

bool TFile::Open(const TFilePath& name, const std::string& password, bool searchComposed) {
    resetForReading(name);
    setKey(password);
    memberIndex_ = searchComposed ? globalComposedFiles().FindMember(path_) : -1;
    const bool opened = memberIndex_ >= 0 ? openMember(memberIndex_) : openPlain();
    if (!opened) {
        if (handle_ != nullptr) std::fclose(handle_);
        handle_ = nullptr;
        mode_ = kClosed;
        endOfFile_ = true;
    }
    return opened;
}

bool TFile::openMember(int32_t index) {
    const TMemberWindow window = globalComposedFiles().window(index);
    handle_ = window.open();
    if (handle_ == nullptr) return false;
    memberOffset_ = window.offset;
    size_ = remaining_ = window.size;
    return true;
}

bool TFile::openPlain() {
    int64_t size = 0;
    handle_ = openDiskFileForReading(path_.getFullName(), &size);
    if (handle_ == nullptr) return false;
    if (size > INT32_MAX) {
        logLine("TFile::Open: " + path_.getFullName() + " is larger than 2 GiB");
        return false;
    }
    size_ = static_cast<int32_t>(size);
    const bool mayCarryArchive =
        path_.getExtension() == ".exe" || isRunningProgram(handle_) || beginsLikeProgram(handle_);
    keyOrigin_ = mayCarryArchive ? findAppendedArchive() : 0;
    Seek(static_cast<int32_t>(keyOrigin_), 0);
    return true;
}

// The start of an archive appended to a program file (its last bytes are the start as an
// int32 and "COM", read raw), or 0 when there is none.
int64_t TFile::findAppendedArchive() {
    uint8_t trailer[kTrailerSize];
    if (size_ < kTrailerSize || ::fseeko(handle_, size_ - kTrailerSize, SEEK_SET) != 0 ||
        std::fread(trailer, 1, kTrailerSize, handle_) != kTrailerSize ||
        std::memcmp(trailer + 4, "COM", 3) != 0) {
        return 0;
    }
    const int32_t start = littleEndian32(trailer);
    if (start >= 0 && start <= size_ - kTrailerSize) return start;
    logLine("TFile::Open: the appended archive start of " + path_.getFullName() + " lies outside the file");
    return 0;
}

bool TFile::Create(const std::string& name, const std::string& password, TCreateMode mode) {
    return Create(TFilePath(name), password, mode);
}

bool TFile::Create(const TFilePath& name, const std::string& password, TCreateMode mode) {
    const int error = createFile(name, password, mode);
    if (error != 0)
        logLine("TFile::Create: " + name.getFullName() + " cannot be created: " + std::strerror(error));
    return error == 0;
}

int TFile::createFile(const TFilePath& name, const std::string& password, TCreateMode mode) {
    Close();
    setKey(password);
    keyIndex_ = 0;
    keyOrigin_ = 0;
    bufferIndex_ = 0;
    bufferCount_ = kBufferSize;
    written_ = 0;
    writeFailed_ = false;
    memberIndex_ = -1;
    path_ = name;
    mode_ = kClosed;
    diskName_ = diskNameForCreating(path_.getFullName());
    replaceTarget_.clear();
    if (diskName_.empty()) return EINVAL;
    if (mode == kTruncate && isInTempDirectory(path_)) {
        // Never write through a name planted in a shared temporary directory.
        std::remove(diskName_.c_str());
        mode = kExclusive;
    }
    errno = 0;
    if (mode == kTruncate) handle_ = std::fopen(diskName_.c_str(), "wb");
    if (mode == kExclusive) handle_ = openDescriptor(diskName_, O_EXCL | O_NOFOLLOW, 0600);
    if (mode == kReplace) openBesideTarget();
    if (handle_ == nullptr) return errno != 0 ? errno : EIO;
    mode_ = kWriting;
    endOfFile_ = false;
    return 0;
}

// A new file next to the target, so that the target changes only by the final rename. It
// takes the target's permissions, so that a private save stays private.
void TFile::openBesideTarget() {
    const std::string target = diskName_;
    const std::string stem = besideName(target) + ".~" + intToString(static_cast<int>(::getpid())) + "-";
    struct stat status;
    const bool existing = ::stat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    for (int attempt = 0; attempt < kReplaceAttempts && handle_ == nullptr; ++attempt) {
        diskName_ = stem + intToString(attempt);
        handle_ = openDescriptor(diskName_, O_EXCL | O_NOFOLLOW, existing ? status.st_mode & 07777 : 0666);
        if (handle_ == nullptr && errno != EEXIST) break;
    }
    if (handle_ == nullptr) return;
    if (existing) ::fchmod(::fileno(handle_), status.st_mode & 07777);
    replaceTarget_ = target;
}

bool TFile::Close() {
    endOfFile_ = true;
    if (handle_ == nullptr) return true;
    if (mode_ != kWriting) {
        std::fclose(handle_);
        handle_ = nullptr;
        return true;
    }
    return finishWriting();
}

bool TFile::finishWriting() {
    FlushBuffer();
    if (std::fflush(handle_) != 0) writeFailed_ = true;
    if (!replaceTarget_.empty() && ::fsync(::fileno(handle_)) != 0) writeFailed_ = true;
    if (std::fclose(handle_) != 0) writeFailed_ = true;
    handle_ = nullptr;
    if (!replaceTarget_.empty()) {
        if (!writeFailed_ && std::rename(diskName_.c_str(), replaceTarget_.c_str()) != 0) writeFailed_ = true;
        if (writeFailed_) std::remove(diskName_.c_str());
        if (!writeFailed_) syncDirectoryOf(replaceTarget_);
        replaceTarget_.clear();
    }
    if (writeFailed_) logLine("TFile::Close: writing " + path_.getFullName() + " failed");
    return !writeFailed_;
}

void TFile::Discard() {
    endOfFile_ = true;
    if (handle_ == nullptr || mode_ != kWriting) {
        Close();
        return;
    }
    std::fclose(handle_);
    handle_ = nullptr;
    std::remove(diskName_.c_str());
    replaceTarget_.clear();
}

int32_t TFile::Tell() const {
    if (mode_ == kWriting) return static_cast<int32_t>(written_ + bufferIndex_);
    return position_ - (bufferCount_ - bufferIndex_);
}

bool TFile::Seek(int32_t offset, int origin) {
    if (mode_ != kReading || handle_ == nullptr) return false;
    const int64_t base = origin == 1 ? Tell() : origin == 2 ? size_ : 0;
    const int64_t target = std::clamp<int64_t>(base + offset, 0, size_);
    if (!key_.empty()) {
        const int64_t length = static_cast<int64_t>(key_.size());
        keyIndex_ = static_cast<int>(((target - keyOrigin_) % length + length) % length);
    }
    remaining_ = static_cast<int32_t>(size_ - target);
    position_ = static_cast<int32_t>(target);
    if (::fseeko(handle_, memberOffset_ + target, SEEK_SET) != 0) remaining_ = 0;
    bufferCount_ = bufferIndex_ = kBufferSize;
    // Data before the end is readable again after a seek back.
    endOfFile_ = false;
    return true;
}

TFilePath& TFile::GetFileName(TFilePath& name) const {
    name = path_;
    return name;
}

void TFile::ClearKey() {
    // Buffered bytes not read yet were unscrambled in advance: give them back their scramble.
    if (mode_ == kReading && !key_.empty() && bufferIndex_ < bufferCount_) {
        const int length = static_cast<int>(key_.size());
        int index = ((keyIndex_ - (bufferCount_ - bufferIndex_)) % length + length) % length;
        for (int32_t i = bufferIndex_; i < bufferCount_; ++i) {
            buffer_[i] = static_cast<uint8_t>(buffer_[i] + static_cast<uint8_t>(key_[index]));
            if (++index == length) index = 0;
        }
    }
    key_.clear();
    keyRun_.clear();
    keyIndex_ = 0;
}

void TFile::SetVersions(int32_t fileVersion, int32_t currentVersion) {
    fileVersion_ = fileVersion;
    currentVersion_ = currentVersion;
}

bool TFile::IsVersion(int32_t since, int32_t until) const {
    const int32_t version = IsWriting() ? currentVersion_ : fileVersion_;
    return since <= version && (version < until || until == -1);
}

// Reads at most what is left of the file or member, and takes a short read as the end.
void TFile::FillBuffer() {
    bufferIndex_ = 0;
    if (handle_ == nullptr || mode_ != kReading) {
        bufferCount_ = 0;
        endOfFile_ = true;
        return;
    }
    const int32_t count = std::clamp<int32_t>(remaining_, 0, kBufferSize);
    const size_t got = count > 0 ? std::fread(buffer_.data(), 1, static_cast<size_t>(count), handle_) : 0;
    endOfFile_ = got == 0;
    remaining_ = got < static_cast<size_t>(count) ? 0 : remaining_ - count;
    bufferCount_ = static_cast<int32_t>(got);
    position_ += bufferCount_;
    unscramble(buffer_.data(), bufferCount_);
}

// Unscrambles a whole fill at once, so that reading a byte costs no key work, in stretches
// of the repeated key that the compiler can turn into vector code.
void TFile::unscramble(uint8_t* bytes, int32_t count) {
    if (key_.empty()) return;
    const int32_t length = static_cast<int32_t>(key_.size());
    const int32_t runSize = static_cast<int32_t>(keyRun_.size());
    const uint8_t* run = reinterpret_cast<const uint8_t*>(keyRun_.data());
    // A local index: stores to the bytes could alias the member as far as the compiler knows.
    int32_t index = keyIndex_;
    for (int32_t done = 0; done < count;) {
        const int32_t step = std::min(count - done, runSize - index);
        uint8_t* out = bytes + done;
        const uint8_t* key = run + index;
        for (int32_t i = 0; i < step; ++i) out[i] = static_cast<uint8_t>(out[i] - key[i]);
        done += step;
        index = (index + step) % length;
    }
    keyIndex_ = index;
}

bool TFile::writeRaw(const void* data, size_t count) {
    if (handle_ == nullptr || mode_ != kWriting || std::fwrite(data, 1, count, handle_) != count) {
        writeFailed_ = true;
    }
    written_ += static_cast<int64_t>(count);
    return !writeFailed_;
}

bool TFile::FlushBuffer() {
    if (bufferIndex_ > 0) writeRaw(buffer_.data(), static_cast<size_t>(bufferIndex_));
    bufferIndex_ = 0;
    return !writeFailed_;
}

void TFile::WriteByte(uint8_t value) {
    if (!key_.empty()) {
        value = static_cast<uint8_t>(value + static_cast<uint8_t>(key_[keyIndex_]));
        if (++keyIndex_ == static_cast<int>(key_.size())) keyIndex_ = 0;
    }
    if (bufferIndex_ >= kBufferSize) FlushBuffer();
    buffer_[bufferIndex_++] = value;
}

int32_t TFile::ReadBlock(uint8_t* buffer, int32_t count) {
    int32_t stored = 0;
    while (stored < count && !endOfFile_) ReadByte(buffer[stored++]);
    return stored;
}

bool TFile::AppendFile(const TFilePath& name, int64_t expectedSize) {
    FlushBuffer();
    int64_t size = 0;
    std::FILE* source = openDiskFileForReading(name.getFullName(), &size);
    if (source == nullptr) {
        logLine("TFile::AppendFile: " + name.getFullName() + " cannot be read");
        return false;
    }
    if (expectedSize >= 0 && size != expectedSize) {
        std::fclose(source);
        logLine("TFile::AppendFile: " + name.getFullName() + " has changed: " + std::to_string(size) +
                " bytes instead of " + std::to_string(expectedSize));
        return false;
    }
    const int64_t copied = copyRaw(source, size);
    const bool readFailed = std::ferror(source) != 0 || copied != size;
    std::fclose(source);
    if (readFailed) logLine("TFile::AppendFile: reading " + name.getFullName() + " failed");
    if (!readFailed && writeFailed_) logLine("TFile::AppendFile: writing " + path_.getFullName() + " failed");
    return !readFailed && !writeFailed_;
}

// Copies at most count bytes of source to the handle; answers the number read.
int64_t TFile::copyRaw(std::FILE* source, int64_t count) {
    int64_t copied = 0;
    while (copied < count) {
        const size_t step = static_cast<size_t>(std::min<int64_t>(count - copied, kBufferSize));
        const size_t got = std::fread(buffer_.data(), 1, step, source);
        if (got == 0) break;
        writeRaw(buffer_.data(), got);
        copied += static_cast<int64_t>(got);
    }
    return copied;
}

TFile& TFile::operator>>(uint8_t& value) {
    ReadByte(value);
    return *this;
}

TFile& TFile::operator>>(char& value) {
    uint8_t byte = 0;
    ReadByte(byte);
    value = static_cast<char>(byte);
    return *this;
}

TFile& TFile::operator>>(int16_t& value) {
    uint8_t low = 0;
    uint8_t high = 0;
    ReadByte(low);
    ReadByte(high);
    value = static_cast<int16_t>(static_cast<uint16_t>(low | high << 8));
    return *this;
}

TFile& TFile::operator>>(int32_t& value) {
    uint8_t bytes[4];
    for (uint8_t& byte : bytes) ReadByte(byte);
    value = littleEndian32(bytes);
    return *this;
}

TFile& TFile::operator>>(std::string& value) {
    value.clear();
    uint8_t shortLength = 0;
    ReadByte(shortLength);
    int32_t length = shortLength;
    if (shortLength == kLongStringMark) *this >> length;
    if (length <= 0 || mode_ != kReading) return *this;
    if (length > size_ - Tell()) {
        logLine("TFile::operator>>: a string of " + intToString(length) + " bytes runs past the end of " +
                path_.getFullName());
        Seek(0, 2);
        endOfFile_ = true;
        return *this;
    }
    value.resize(static_cast<size_t>(length));
    for (char& c : value) {
        uint8_t byte = 0;
        ReadByte(byte);
        c = static_cast<char>(fixCharacter(byte));
    }
    return *this;
}

TFile& TFile::operator<<(uint8_t value) {
    WriteByte(value);
    return *this;
}

TFile& TFile::operator<<(char value) {
    WriteByte(static_cast<uint8_t>(value));
    return *this;
}

TFile& TFile::operator<<(int16_t value) {
    const uint16_t bits = static_cast<uint16_t>(value);
    WriteByte(static_cast<uint8_t>(bits & 0xFF));
    WriteByte(static_cast<uint8_t>(bits >> 8));
    return *this;
}

TFile& TFile::operator<<(int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    *this << static_cast<int16_t>(bits & 0xFFFF) << static_cast<int16_t>(bits >> 16);
    return *this;
}

TFile& TFile::operator<<(const std::string& value) {
    const size_t length = std::min(value.size(), std::strlen(value.c_str()));
    if (length < kLongStringMark) {
        WriteByte(static_cast<uint8_t>(length));
    } else {
        WriteByte(kLongStringMark);
        *this << static_cast<int32_t>(length);
    }
    for (size_t i = 0; i < length; ++i) WriteByte(static_cast<uint8_t>(value[i]));
    return *this;
}

void TFile::WritePath(const TFilePath& path, const std::string& base) {
    TFilePath stored = path;
    stored.makeAbsolute();
    stored.makeRelativeTo(base.empty() ? path_.getFullName() : base);
    *this << stored.getRelativeName();
}

void TFile::ReadPath(TFilePath& path, const std::string& base) {
    std::string stored;
    *this >> stored;
    path.setPath(base.empty() ? path_.getFullName() : base);
    path.setRelativePath(stored);
}

TFile::TCopyResult TFile::copyDecoded(const TFilePath& source, const TFilePath& target,
                                      const std::string& password) {
    TFile input;
    if (!input.Open(source, password, true)) return TCopyResult::kSourceFailed;
    TFile output;
    const int error = output.createFile(target, "", kExclusive);
    if (error == EEXIST || error == ELOOP) return TCopyResult::kTargetExists;
    if (error != 0) return TCopyResult::kTargetFailed;
    const int32_t size = input.GetSize();
    int32_t copied = 0;
    for (uint8_t byte = 0; copied < size; ++copied) {
        input.ReadByte(byte);
        if (input.IsEOF()) break;
        output.WriteByte(byte);
    }
    if (copied < size) {
        logLine("TFile::CopyDecoded: " + source.getFullName() + " ends before its size");
        output.Discard();
        return TCopyResult::kSourceFailed;
    }
    return output.Close() ? TCopyResult::kCopied : TCopyResult::kTargetFailed;
}

bool TFile::CopyDecoded(const TFilePath& source, const TFilePath& target, const std::string& password) {
    return copyDecoded(source, target, password) == TCopyResult::kCopied;
}

// A numbered name that exists already (a file of another process, a planted link) is
// passed over for the next one and not left in the list of files to delete.
TFilePath TFile::ExportFile(const TFilePath& source) {
    int number = 1;
    TFilePath target = makeNumberedTempPath(number);
    if (fileExists(source, false)) return source;
    for (int attempt = 0; attempt < kExportAttempts; ++attempt) {
        const TCopyResult result = copyDecoded(source, target, "");
        if (result == TCopyResult::kCopied) {
            logLine("TFile::ExportFile: " + source.getFullName() + " to " + target.getFullName());
            return target;
        }
        if (result != TCopyResult::kTargetExists) break;
        unregisterTempFile(target.getFullName());
        const std::string& name = target.getName();
        std::from_chars(name.data(), name.data() + name.size(), number);
        target = makeNumberedTempPath(number + 1);
    }
    logLine("TFile::ExportFile: " + source.getFullName() + " to " + target.getFullName() + " failed!");
    return TFilePath();
}

bool fileExists(const TFilePath& path, bool alsoComposed) {
    if (std::FILE* file = openDiskFileForReading(path.getFullName())) {
        std::fclose(file);
        return true;
    }
    return alsoComposed && globalComposedFiles().FindMember(TFilePath(path.getNameWithExtension())) >= 0;
}

namespace {

// Containers are files on disk, so one level of archive is the most a lookup goes down;
// the limit only stops a container whose own name is among its members from recursing.
constexpr int kMaxArchiveDepth = 4;

std::time_t fileTime(const TFilePath& path, int depth) {
    const std::string onDisk = findOnDisk(path.getFullName());
    struct stat status;
    if (!onDisk.empty() && ::stat(onDisk.c_str(), &status) == 0) return status.st_mtime;
    const int32_t index = depth < kMaxArchiveDepth ? globalComposedFiles().FindMember(path) : -1;
    return index < 0 ? 0 : fileTime(globalComposedFiles().window(index).container, depth + 1);
}

}  // namespace

std::time_t getFileTime(const TFilePath& path) {
    return fileTime(path, 0);
}
