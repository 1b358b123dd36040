/*
 * Checks the TFile format and its handling of real files: scrambling with a repeating password,
 * little-endian numbers, length-prefixed strings, stored paths and archives appended to a program.
 * Most tests write with one TFile, close it so that the bytes reach the disk, and then read them
 * back through another TFile or compare the raw bytes. Others build damaged or unusual files by
 * hand to fix what reading past the end, failed writes, links, FIFOs and names in other letter
 * case must give. The fixture points the base directory at its own temporary directory, which
 * WritePath and ReadPath use when they are given no base.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "files/Directories.h"
#include "files/File.h"
#include "files/FileSecrets.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Gives what scrambling adds to the plain byte at this offset: the password repeats over the data,
// and the sum with the key constant wraps at 256. The password must not be empty, since its size
// is the divisor.
uint8_t keyByte(const std::string& password, size_t offset) {
    return static_cast<uint8_t>(static_cast<uint8_t>(password[offset % password.size()]) + keyConstant());
}

// Takes ints so that values above 127, such as 0xFC, can be listed without a narrowing error.
std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text.push_back(static_cast<char>(value));
    return text;
}

std::string littleEndian(int32_t value) {
    // Shifting the unsigned form keeps negative values well defined: -5 gives FB FF FF FF.
    const uint32_t bits = static_cast<uint32_t>(value);
    return bytes({int(bits & 0xFF), int(bits >> 8 & 0xFF), int(bits >> 16 & 0xFF), int(bits >> 24)});
}

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetDirectories();
        setBaseDirectory(temp.path() + "/");
    }
    void TearDown() override { resetDirectories(); }

    // An empty password gives the bytes as stored. A failed Open is reported with EXPECT because
    // ASSERT cannot leave a function that returns a value; the size is then -1 and the loop does
    // not run.
    std::string readAll(const std::string& name, const std::string& password) {
        TFile file;
        EXPECT_TRUE(file.Open(temp.file(name), password, false));
        std::string text;
        for (int32_t i = 0; i < file.GetSize(); ++i) {
            uint8_t byte = 0;
            file.ReadByte(byte);
            text.push_back(static_cast<char>(byte));
        }
        return text;
    }

    TTempDir temp;
};

TEST_F(FileTest, ScrambleAddsTheKeyOnWritingAndSubtractsItOnReading) {
    const std::string password = "abc";
    TFile file;
    ASSERT_TRUE(file.Create(temp.file("k.bin"), password));
    // One byte more than the password is long, so the fourth byte uses the key of the first again.
    file << uint8_t(1) << uint8_t(2) << uint8_t(3) << uint8_t(4);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(readAll("k.bin", password), bytes({1, 2, 3, 4}));
    const std::string raw = readAll("k.bin", "");
    for (size_t i = 0; i < raw.size(); ++i) {
        EXPECT_EQ(static_cast<uint8_t>(raw[i]), static_cast<uint8_t>(i + 1 + keyByte(password, i)));
    }
}

TEST_F(FileTest, SeekTakesTheKeyByteOfTheNewOffset) {
    const std::string password = "wxyz";
    TFile writer;
    ASSERT_TRUE(writer.Create(temp.file("s.bin"), password));
    for (int i = 0; i < 10; ++i) writer << uint8_t(10 * i);
    ASSERT_TRUE(writer.Close());
    // Offset 5 with a password of 4 characters takes key byte 5 % 4 = 1.
    EXPECT_EQ(static_cast<uint8_t>(temp.read("s.bin")[5]), static_cast<uint8_t>(50 + keyByte(password, 1)));
    TFile reader;
    ASSERT_TRUE(reader.Open(temp.file("s.bin"), password));
    uint8_t byte = 0;
    reader.ReadByte(byte);
    ASSERT_TRUE(reader.Seek(5, 0));
    EXPECT_EQ(reader.Tell(), 5);
    reader.ReadByte(byte);
    EXPECT_EQ(byte, 50);
    // The second argument is the origin: 0 for the start, 1 for the current position, 2 for the
    // end. Three before the end of 10 bytes is offset 7, which holds 70; that read moves to 8, and
    // one step further is offset 9 with 90.
    ASSERT_TRUE(reader.Seek(-3, 2));
    reader.ReadByte(byte);
    EXPECT_EQ(byte, 70);
    ASSERT_TRUE(reader.Seek(1, 1));
    reader.ReadByte(byte);
    EXPECT_EQ(byte, 90);
}

TEST_F(FileTest, IntegersRoundTripLittleEndian) {
    const int32_t values[] = {0, -1, -2, 65535, 0x00018000, INT32_MIN, INT32_MAX};
    TFile writer;
    ASSERT_TRUE(writer.Create(temp.file("i.bin")));
    for (int32_t value : values) writer << value;
    writer << int16_t(-1) << int16_t(0x7FFF);
    ASSERT_TRUE(writer.Close());
    const std::string raw = temp.read("i.bin");
    // Offset 8 is the third value, -2. The seven 32-bit values end at offset 27, so offset 28
    // holds the two 16-bit ones, FF FF and FF 7F.
    EXPECT_EQ(raw.substr(8, 4), bytes({0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(raw.substr(28, 4), bytes({0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(raw.substr(raw.size() - 4), bytes({0xFF, 0xFF, 0xFF, 0x7F}));
    TFile reader;
    ASSERT_TRUE(reader.Open(temp.file("i.bin")));
    for (int32_t value : values) {
        int32_t read = 0;
        reader >> read;
        EXPECT_EQ(read, value);
    }
    int16_t small = 0;
    reader >> small;
    EXPECT_EQ(small, -1);
    reader >> small;
    EXPECT_EQ(small, 0x7FFF);
}

TEST_F(FileTest, StringLengthPrefixIsOneByteUpTo254) {
    struct {
        size_t length;
        size_t prefix;
    } cases[] = {{0, 1}, {254, 1}, {255, 5}, {70000, 5}};
    // A length up to 254 fits in the prefix byte. From 255 on, that byte is the marker 255 and the
    // length follows in four more bytes, so 255 characters take 260 bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'q');
        TFile writer;
        ASSERT_TRUE(writer.Create(temp.file("t.bin"), "pw"));
        writer << text;
        ASSERT_TRUE(writer.Close());
        EXPECT_EQ(temp.read("t.bin").size(), c.length + c.prefix);
        TFile reader;
        ASSERT_TRUE(reader.Open(temp.file("t.bin"), "pw"));
        // Old content shows that reading replaces the string even when the stored one is empty.
        std::string read = "old";
        reader >> read;
        EXPECT_EQ(read, text);
    }
}

TEST_F(FileTest, StringIsWrittenUpToItsFirstZeroByte) {
    TFile writer;
    ASSERT_TRUE(writer.Create(temp.file("z.bin")));
    // The explicit length 5 is needed to get the zero byte into the string at all. The stored
    // prefix is 2, so it counts what is written and not the size of the string.
    writer << std::string("ab\0cd", 5);
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(temp.read("z.bin"), bytes({2, 'a', 'b'}));
}

TEST_F(FileTest, ReadingStringsFixesCodePageLetters) {
    // The leading 9 is the length prefix. Code page bytes are replaced on reading, such as 0x81 by
    // 0xFC, while 0xE4 and plain letters pass unchanged.
    temp.write("c.bin", bytes({9, 0x81, 0x84, 0x8E, 0x94, 0x99, 0x9A, 0xE1, 0xE4, 'a'}));
    TFile reader;
    ASSERT_TRUE(reader.Open(temp.file("c.bin")));
    std::string text;
    reader >> text;
    EXPECT_EQ(text, bytes({0xFC, 0xE4, 0xC4, 0xF6, 0xD6, 0xDC, 0xDF, 0xE4, 'a'}));

    // Writing fixes nothing back, so a stored Latin-1 0xE1 comes back as 0xDF.
    TFile writer;
    ASSERT_TRUE(writer.Create(temp.file("w.bin")));
    writer << bytes({0xE1, 0xFC});
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(temp.read("w.bin"), bytes({2, 0xE1, 0xFC}));
    ASSERT_TRUE(reader.Open(temp.file("w.bin")));
    reader >> text;
    EXPECT_EQ(text, bytes({0xDF, 0xFC}));
}

TEST_F(FileTest, StringLongerThanTheFileReadsEmptyAndLogs) {
    // The marker 255 is followed by the length 0x7FFFFFFF, but just five bytes remain. The string
    // must come back empty rather than short, and the file is then at its end.
    temp.write("l.bin", bytes({255, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b', 'c', 'd', 'e'}));
    TLogCapture log;
    TFile reader;
    ASSERT_TRUE(reader.Open(temp.file("l.bin")));
    std::string text = "old";
    reader >> text;
    EXPECT_EQ(text, "");
    EXPECT_TRUE(reader.IsEOF());
    EXPECT_TRUE(log.contains("TFile::operator>>: a string of 2147483647 bytes runs past the end of "));
}

TEST_F(FileTest, ReadBlockCountsTheReadThatMeetsTheEnd) {
    temp.write("b.bin", "xyz");
    TFile reader;
    ASSERT_TRUE(reader.Open(temp.file("b.bin")));
    uint8_t block[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    // Three bytes are there, and the fourth read meets the end, stores a zero and still counts,
    // hence 4. The rest of the block stays untouched. The next call starts at the end and returns
    // 0.
    EXPECT_EQ(reader.ReadBlock(block, 6), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(block), 6), bytes({'x', 'y', 'z', 0, 9, 9}));
    EXPECT_EQ(reader.ReadBlock(block, 6), 0);
}

TEST_F(FileTest, ReadingPastTheEndStaysInsideTheData) {
    temp.write("e.bin", "0123456789");
    TFile reader;
    ASSERT_TRUE(reader.Open(temp.file("e.bin")));
    uint8_t byte = 0;
    for (int i = 0; i < 10; ++i) reader.ReadByte(byte);
    // Having read the last byte is not yet the end; a further read has to fail first.
    EXPECT_FALSE(reader.IsEOF());
    for (int i = 0; i < 30000; ++i) {
        reader.ReadByte(byte);
        ASSERT_EQ(byte, 0);
    }
    EXPECT_TRUE(reader.IsEOF());
    // However often the end is read, the position stays at the size of the file.
    EXPECT_EQ(reader.Tell(), 10);
    // Seeking beyond the end succeeds and the read then gives zero. Seeking back inside makes the
    // data readable again.
    ASSERT_TRUE(reader.Seek(1000, 0));
    reader.ReadByte(byte);
    EXPECT_EQ(byte, 0);
    EXPECT_TRUE(reader.IsEOF());
    ASSERT_TRUE(reader.Seek(-1, 2));
    reader.ReadByte(byte);
    EXPECT_EQ(byte, '9');
}

// A file cut short while it is read (as a container can be under a mounted member) ends at
// its last byte: no stale bytes from the previous fill, no late end.
TEST_F(FileTest, ShortReadEndsTheData) {
    temp.write("cut.bin", std::string(50000, 'x'));
    TFile reader;
    ASSERT_TRUE(reader.Open(temp.file("cut.bin")));
    uint8_t byte = 0;
    reader.ReadByte(byte);
    // The file was opened with 50000 bytes and the buffer has been filled once, so the new end has
    // to be noticed at a later refill.
    std::filesystem::resize_file(temp.file("cut.bin"), 30000);
    for (int i = 1; i < 30000; ++i) {
        reader.ReadByte(byte);
        ASSERT_EQ(byte, 'x') << i;
    }
    EXPECT_FALSE(reader.IsEOF());
    reader.ReadByte(byte);
    EXPECT_EQ(byte, 0);
    EXPECT_TRUE(reader.IsEOF());
}

// Keys of lengths that do and do not divide a buffer fill, up to the longest.
TEST_F(FileTest, LargeFilesAreReadAcrossBufferRefills) {
    std::string data;
    // Since 7 is odd, the pattern runs through all 256 byte values before it repeats, so a byte
    // taken from a slightly wrong place shows up.
    for (int i = 0; i < 50001; ++i) data.push_back(static_cast<char>(i * 7));
    std::string longest;
    // 99 different characters, the longest password that is used in full. The last four have codes
    // above 127.
    for (int i = 0; i < 99; ++i) longest.push_back(static_cast<char>('!' + i));
    for (const std::string& password :
         {std::string("key"), std::string("k"), longest.substr(0, 64), longest}) {
        TFile writer;
        ASSERT_TRUE(writer.Create(temp.file("big.bin"), password));
        for (char c : data) writer << c;
        ASSERT_TRUE(writer.Close());
        EXPECT_EQ(readAll("big.bin", password), data) << password.size();
    }
}

// A scanner takes runs of buffered bytes and single bytes in turn across refills; after
// ClearKey the bytes not read yet come as stored.
TEST_F(FileTest, BufferedRunsReadAsReadByteDoesAndClearKeyGivesTheStoredBytes) {
    const std::string password = "key";
    std::string data;
    for (int i = 0; i < 50001; ++i) data.push_back(static_cast<char>(i * 7));
    TFile writer;
    ASSERT_TRUE(writer.Create(temp.file("runs.bin"), password));
    for (char c : data) writer << c;
    ASSERT_TRUE(writer.Close());
    TFile reader;
    ASSERT_TRUE(reader.Open(temp.file("runs.bin"), password));
    std::string read;
    const uint8_t* run = nullptr;
    // PeekBuffered shows unscrambled bytes without taking them, and SkipBuffered takes them. A
    // turn uses at most 333 bytes plus one from ReadByte, so refills fall at varying points of a
    // turn. Stopping at 45000 leaves data for the second half.
    for (int32_t count = 0; (count = reader.PeekBuffered(run)) > 0 && read.size() < 45000;) {
        const int32_t taken = std::min<int32_t>(count, 333);
        read.append(reinterpret_cast<const char*>(run), static_cast<size_t>(taken));
        reader.SkipBuffered(taken);
        uint8_t byte = 0;
        reader.ReadByte(byte);
        read.push_back(static_cast<char>(byte));
    }
    EXPECT_EQ(reader.Tell(), static_cast<int32_t>(read.size()));
    EXPECT_EQ(read, data.substr(0, read.size()));
    // The last PeekBuffered left unread, already unscrambled bytes in the buffer. These must turn
    // back into their stored form too, not just the bytes of later refills.
    reader.ClearKey();
    const std::string raw = temp.read("runs.bin");
    for (size_t i = read.size(); i < raw.size(); ++i) {
        uint8_t byte = 0;
        reader.ReadByte(byte);
        ASSERT_EQ(byte, static_cast<uint8_t>(raw[i])) << i;
    }
    EXPECT_EQ(reader.PeekBuffered(run), 0);
}

TEST_F(FileTest, IsVersionUsesTheFileVersionWhenReadingAndTheCurrentWhenWriting) {
    // The first version counts as inside and the last as outside: 23 is not in 1 to 23, but 22 is.
    // An until of -1 means no upper limit.
    struct {
        int32_t version;
        int32_t since;
        int32_t until;
        bool expected;
    } cases[] = {
        {23, 23, -1, true}, {42, 23, -1, true}, {22, 23, -1, false}, {23, 1, 23, false}, {22, 1, 23, true}};
    temp.write("v.bin", "x");
    TFile file;
    ASSERT_TRUE(file.Open(temp.file("v.bin")));
    for (const auto& c : cases) {
        file.SetVersions(c.version, 99);
        EXPECT_EQ(file.IsVersion(c.since, c.until), c.expected)
            << c.version << " " << c.since << " " << c.until;
    }
    ASSERT_TRUE(file.Create(temp.file("w.bin")));
    // The file version 1 alone would give false; when writing, the current version 42 decides.
    file.SetVersions(1, 42);
    EXPECT_TRUE(file.IsVersion(23, -1));
}

TEST_F(FileTest, PathsAreStoredRelativeToTheBase) {
    TFile writer;
    ASSERT_TRUE(writer.Create(temp.file("game.kvn")));
    // Stored relative to the given file, or to the base directory when none is given. A path on
    // another drive is stored in full.
    writer.WritePath(TFilePath("c:/games/demo/pics/a.png"), "c:/games/demo/game.kvn");
    writer.WritePath(TFilePath(temp.file("pics/b.png")));
    writer.WritePath(TFilePath("d:/x/c.png"), "c:/games/demo/game.kvn");
    writer.WritePath(TFilePath());
    ASSERT_TRUE(writer.Close());
    TFile reader;
    ASSERT_TRUE(reader.Open(temp.file("game.kvn")));
    std::string stored;
    reader >> stored;
    EXPECT_EQ(stored, "pics/a.png");
    reader >> stored;
    EXPECT_EQ(stored, "pics/b.png");
    // The first pass read the stored texts as plain strings. This one reads the same bytes as
    // paths, and each relative one needs the base it was written with.
    ASSERT_TRUE(reader.Seek(0, 0));
    TFilePath path;
    reader.ReadPath(path, "c:/games/demo/game.kvn");
    EXPECT_EQ(path.getFullName(), "c:/games/demo/pics/a.png");
    reader.ReadPath(path);
    EXPECT_EQ(path.getFullName(), temp.file("pics/b.png"));
    reader.ReadPath(path);
    EXPECT_EQ(path.getFullName(), "d:/x/c.png");
    reader.ReadPath(path);
    EXPECT_TRUE(path.isEmpty());
}

// expectedTell is where reading starts after Open: the offset from the trailer if it is accepted,
// otherwise 0.
struct TTrailerCase {
    const char* name;
    std::string program;  // the file's first four bytes
    int32_t start;
    int32_t expectedTell;
    bool logged;
};

TEST_F(FileTest, ProgramFileTrailerIsTrustedOnlyInAProgramFileAndWithAnOffsetInside) {
    const std::string elf = "\177ELF";
    // The trailer counts if the name ends in .exe in small letters or the file begins with the
    // four ELF bytes; .EXE or a wrong fourth byte is not enough. Offsets -5 and 100 lie outside
    // the 12 bytes and are logged. Offset 5, where the trailer itself begins, is still accepted.
    const TTrailerCase cases[] = {
        {"p.exe", "prog", 4, 4, false},  {"p.EXE", "prog", 4, 0, false},
        {"p.bin", "prog", 4, 0, false},  {"p.exe", "prog", -5, 0, true},
        {"p.exe", "prog", 100, 0, true}, {"p.exe", "prog", 5, 5, false},
        {"p", elf, 4, 4, false},         {"p.bin", elf, 4, 4, false},
        {"p.EXE", "MZ..", 4, 0, false},  {"p", elf.substr(0, 3) + "f", 4, 0, false},
    };
    for (const TTrailerCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.program + " " + std::to_string(c.start));
        // Four program bytes, K at offset 4, the start offset in bytes 5 to 8, and COM in bytes 9
        // to 11.
        temp.write(c.name, c.program + "K" + littleEndian(c.start) + "COM");
        TLogCapture log;
        TFile file;
        ASSERT_TRUE(file.Open(temp.file(c.name), "", false));
        EXPECT_EQ(file.Tell(), c.expectedTell);
        EXPECT_EQ(file.GetSize(), 12);
        EXPECT_EQ(log.contains("lies outside the file"), c.logged);
        // Names are found regardless of letter case, so p.exe must not be left beside p.EXE.
        std::filesystem::remove(temp.file(c.name));
    }
}

TEST_F(FileTest, AppendedArchiveIsUnscrambledFromItsOwnStart) {
    const std::string password = "pq";
    std::string data = "PROG";
    data.push_back(static_cast<char>('K' + keyByte(password, 0)));
    data.push_back(static_cast<char>('V' + keyByte(password, 1)));
    // The trailer is stored plain, because it is needed to find where the scrambled part begins.
    temp.write("g.exe", data + littleEndian(4) + "COM");
    TFile file;
    ASSERT_TRUE(file.Open(temp.file("g.exe"), password, false));
    char k = 0;
    char v = 0;
    file >> k >> v;
    EXPECT_EQ(k, 'K');
    EXPECT_EQ(v, 'V');
    // Seek counts from the start of the whole file and not of the archive: offset 5 is V, after
    // four program bytes and K.
    ASSERT_TRUE(file.Seek(5, 0));
    file >> v;
    EXPECT_EQ(v, 'V');
}

TEST_F(FileTest, RunningProgramIsReadWhateverItsName) {
    TFile file;
    ASSERT_TRUE(file.Open("/proc/self/exe", "", false));
    EXPECT_GT(file.GetSize(), 0);
    EXPECT_EQ(file.Tell(), 0);
}

TEST_F(FileTest, WriteErrorsAreReported) {
    TLogCapture log;
    TFile file;
    // The Linux device /dev/full can be opened, but writing to it fails as on a full disk. The
    // stream operators give no result to check, so Close has to report the failure.
    ASSERT_TRUE(file.Create("/dev/full"));
    for (int i = 0; i < 50000; ++i) file << uint8_t(1);
    EXPECT_FALSE(file.Close());
    EXPECT_TRUE(log.contains("TFile::Close: writing /dev/full failed"));
    EXPECT_FALSE(file.Create(temp.file("no/such/dir/x.bin")));
    EXPECT_TRUE(log.contains("TFile::Create: " + temp.file("no/such/dir/x.bin") + " cannot be created"));
}

TEST_F(FileTest, ReplacingWritesBesideTheTargetUntilClose) {
    temp.write("save.dat", "old");
    TFile file;
    ASSERT_TRUE(file.Create(temp.file("save.dat"), "", TFile::kReplace));
    file << uint8_t('n');
    // Discard gives up the new content, while Close puts it in the target's place. Until then the
    // target can be read with its old content.
    file.Discard();
    EXPECT_EQ(temp.read("save.dat"), "old");
    ASSERT_TRUE(file.Create(temp.file("save.dat"), "", TFile::kReplace));
    file << uint8_t('n') << uint8_t('e') << uint8_t('w');
    EXPECT_EQ(temp.read("save.dat"), "old");
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(temp.read("save.dat"), "new");
    // Neither the discarded nor the finished replacement may leave its side file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

TEST_F(FileTest, ReplacementKeepsTheTargetsPermissions) {
    for (const mode_t mode : {0600u, 0640u, 0755u}) {
        temp.write("save.dat", "old");
        // Set with chmod because the umask could take bits away at creation. The replacement is a
        // new file, so it keeps these bits only if they are carried over.
        ASSERT_EQ(::chmod(temp.file("save.dat").c_str(), mode), 0);
        TFile file;
        ASSERT_TRUE(file.Create(temp.file("save.dat"), "", TFile::kReplace));
        file << uint8_t('n');
        ASSERT_TRUE(file.Close());
        struct stat status;
        ASSERT_EQ(::stat(temp.file("save.dat").c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, mode);
        EXPECT_EQ(temp.read("save.dat"), "n");
    }
}

// The file beside the target must fit the file-name limit however long the target's name.
TEST_F(FileTest, TargetsWithNamesNearTheLimitCanBeReplaced) {
    // Exactly NAME_MAX characters with the extension, so a side file named by adding to it could
    // not be created.
    const std::string name = std::string(NAME_MAX - 4, 'n') + ".dat";
    temp.write(name, "old");
    TFile file;
    ASSERT_TRUE(file.Create(temp.file(name), "", TFile::kReplace));
    file << uint8_t('n');
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(temp.read(name), "n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 1);
}

// A FIFO never opens as a file, and neither opening nor probing it waits for a writer (the
// child ends by its alarm when one does).
TEST_F(FileTest, FifosAreNoFilesAndNeverBlock) {
    ASSERT_EQ(::mkfifo(temp.file("pipe.kvd").c_str(), 0600), 0);
    const int result = runInChild({0, 10}, [&] {
        TFile file;
        const bool opened = file.Open(temp.file("pipe.kvd"));
        // Either success makes the child return 1, so 0 means that both calls refused the FIFO and
        // returned in time.
        return opened || fileExists(TFilePath(temp.file("pipe.kvd")), false) ? 1 : 0;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(FileTest, ExclusiveCreationRefusesExistingNamesAndLinks) {
    temp.write("there.kvp", "x");
    // The link points to a file that does not exist. Creation that followed it would make that
    // file, which is checked below.
    ASSERT_EQ(::symlink(temp.file("target").c_str(), temp.file("link.kvp").c_str()), 0);
    TLogCapture log;
    TFile file;
    EXPECT_FALSE(file.Create(temp.file("there.kvp"), "", TFile::kExclusive));
    EXPECT_FALSE(file.Create(temp.file("link.kvp"), "", TFile::kExclusive));
    EXPECT_FALSE(std::filesystem::exists(temp.file("target")));
    ASSERT_TRUE(file.Create(temp.file("new.kvp"), "", TFile::kExclusive));
    ASSERT_TRUE(file.Close());
    struct stat status;
    ASSERT_EQ(::stat(temp.file("new.kvp").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(FileTest, FilesInTheTempDirectoryAreMadeAnewAndPrivate) {
    setTempDirectory(temp.file("tmp"));
    temp.write("victim", "keep");
    // A link waits under the very name the temp file will get. Create has to put a new file in its
    // place, or the write would land in victim.
    ASSERT_EQ(::symlink(temp.file("victim").c_str(), temp.file("tmp/kvp_savedata1.xml").c_str()), 0);
    const TFilePath member("kvp_savedata1.xml", TFilePath::kTempNamed);
    TFile file;
    ASSERT_TRUE(file.Create(member));
    file << uint8_t('s');
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(temp.read("victim"), "keep");
    EXPECT_EQ(temp.read("tmp/kvp_savedata1.xml"), "s");
    struct stat status;
    // lstat looks at the entry itself, so a link still standing there would be noticed.
    ASSERT_EQ(::lstat(temp.file("tmp/kvp_savedata1.xml").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(FileTest, NamesOnDiskAreFoundRegardlessOfLetterCase) {
    temp.write("Pics/Sub/A.png", "png");
    // Differs from the name on disk in both directories and in the file name.
    TFilePath path(temp.file("pics/SUB/a.PNG"));
    TFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.GetSize(), 3);
    EXPECT_TRUE(fileExists(path, false));
    EXPECT_NE(getFileTime(path), 0);
    EXPECT_FALSE(fileExists(TFilePath(temp.file("pics/b.png")), true));
    EXPECT_EQ(getFileTime(TFilePath(temp.file("pics/b.png"))), 0);
    // The directories are matched to the existing Pics/Sub, so no second tree in other letter case
    // appears, while the new name is kept as given.
    ASSERT_TRUE(file.Create(temp.file("PICS/sub/new.bin")));
    ASSERT_TRUE(file.Close());
    EXPECT_TRUE(std::filesystem::exists(temp.file("Pics/Sub/new.bin")));
}

TEST_F(FileTest, DirectoriesAndMissingFilesDoNotOpen) {
    TFile file;
    EXPECT_FALSE(file.Open(temp.path()));
    EXPECT_FALSE(file.Open(temp.file("missing.bin")));
    EXPECT_FALSE(fileExists(TFilePath(temp.path() + "/"), false));
    temp.write("cut", "x");
    // A C call would stop at the zero byte and open the existing file cut, so a name with a zero
    // byte has to be refused whole.
    EXPECT_FALSE(file.Open(temp.file(std::string("cut\0off", 7))));
    EXPECT_FALSE(file.Create(std::string("\0", 1)));
    // With no file open the size is -1, and ReadByte stores a zero instead of leaving the 7.
    EXPECT_EQ(file.GetSize(), -1);
    uint8_t byte = 7;
    file.ReadByte(byte);
    EXPECT_EQ(byte, 0);
}

TEST_F(FileTest, OverlongPasswordIsCutTo99Characters) {
    const std::string password(150, 'p');
    TLogCapture log;
    TFile writer;
    ASSERT_TRUE(writer.Create(temp.file("p.bin"), password));
    for (int i = 0; i < 120; ++i) writer << uint8_t(i);
    ASSERT_TRUE(writer.Close());
    EXPECT_TRUE(log.contains("TFile::setKey: the password is longer than 99 characters"));
    // The message may tell the limit but must not show the password.
    EXPECT_FALSE(log.contains(password.substr(0, 20)));
    TFile reader;
    // The first 99 characters alone must read what was written with all 150.
    ASSERT_TRUE(reader.Open(temp.file("p.bin"), password.substr(0, 99)));
    uint8_t byte = 0;
    ASSERT_TRUE(reader.Seek(110, 0));
    reader.ReadByte(byte);
    EXPECT_EQ(byte, 110);
}

}  // namespace
