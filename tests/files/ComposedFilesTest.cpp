/*
 * Checks archives of packed files: writing them, mounting their directory into the global list,
 * finding and reading members, and refusing damaged input. Most tests pack members through a
 * TComposedFiles writer, mount the result and read it back through TFile, while broken or outdated
 * archives are put together byte by byte with the helpers below. The mounted directory is shared
 * by the whole process, so the fixture empties it around each test. Tests that need a memory limit
 * or an alarm do their work in a child process.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "files/ComposedFiles.h"
#include "files/Directories.h"
#include "files/File.h"
#include "files/FileSecrets.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

const std::string kPassword = "arch-pw";
// At 9 bytes an entry this makes 18000000 bytes of directory after the 7 of the header.
constexpr int32_t kHeavyCount = 2000000;

// Lowest byte first: 18 becomes 12 00 00 00 in hex. The cast to unsigned comes before the shift,
// so a negative value such as -1 gives four FF bytes.
std::string littleEndian(int32_t value) {
    std::string text;
    for (int shift = 0; shift < 32; shift += 8)
        text.push_back(static_cast<char>(static_cast<uint32_t>(value) >> shift));
    return text;
}

// Adds a password byte and the key constant to each character, starting over when the password
// ends. The position counts from the start of the text, so a directory must be scrambled in one
// piece. The password must not be empty, since its size is the divisor.
std::string scrambled(const std::string& plain, const std::string& password) {
    std::string text = plain;
    for (size_t i = 0; i < text.size(); ++i) {
        text[i] =
            static_cast<char>(text[i] + static_cast<char>(password[i % password.size()] + keyConstant()));
    }
    return text;
}

struct TRawEntry {
    std::string path;
    int32_t offset;
    int32_t size;
};

// A directory as the format lays it out, before scrambling.
std::string rawDirectory(int32_t count, const std::vector<TRawEntry>& entries) {
    // Member bytes are not part of this text. Callers append them after scrambling, because an
    // archive stores them as they are.
    std::string text = "KVN" + littleEndian(count);
    for (const TRawEntry& entry : entries) {
        // The path length takes a single byte here, so test paths have to stay short. An entry for
        // "a.txt" takes 1 + 5 + 4 + 4 = 14 bytes.
        text += static_cast<char>(entry.path.size()) + entry.path + littleEndian(entry.offset) +
                littleEndian(entry.size);
    }
    return text;
}

class ComposedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetDirectories();
        setBaseDirectory(temp.path() + "/");
        // Mounted entries outlive a test, and one left over could answer a lookup by its file name
        // alone.
        globalComposedFiles().FreeEntries();
    }
    void TearDown() override {
        globalComposedFiles().FreeEntries();
        resetDirectories();
    }

    // Packs the given members (name, bytes) into an archive; the member files are removed.
    void pack(const std::string& archive, const std::vector<std::pair<std::string, std::string>>& members,
              const std::string& password = kPassword, const std::string& prefix = "") {
        TComposedFiles writer;
        // A failed ASSERT leaves only this helper, not the test that called it.
        for (const auto& [name, bytes] : members)
            ASSERT_TRUE(writer.AddFile(TFilePath(temp.write(name, bytes))));
        if (!prefix.empty()) writer.setPrefix(TFilePath(temp.file(prefix)));
        // The member files must still be there, since Write reads their bytes; AddFile has only
        // noted path and size.
        ASSERT_TRUE(writer.Write(TFilePath(temp.file(archive)), password));
        // With the originals gone, a later read can succeed only through the archive.
        for (const auto& member : members) std::filesystem::remove(temp.file(member.first));
    }

    std::string readMember(const std::string& query) {
        TFile file;
        if (!file.Open(TFilePath(query))) return "<none>";
        std::string text;
        for (int32_t i = 0; i < file.GetSize(); ++i) {
            char c = 0;
            file >> c;
            text.push_back(c);
        }
        return text;
    }

    // "heavy.kvn": kHeavyCount empty entries, the smallest directory the format allows.
    void writeHeavyArchive() {
        std::string plain = "KVN" + littleEndian(kHeavyCount);
        // Nine zero bytes make one entry: an empty path, offset 0 and size 0.
        plain.resize(plain.size() + kHeavyCount * 9u, '\0');
        temp.write("heavy.kvn", scrambled(plain, kPassword));
    }

    bool mount(const std::string& archive, const std::string& password = kPassword) {
        return mountComposedFile(TFilePath(temp.file(archive)), password);
    }

    TTempDir temp;
};

TEST_F(ComposedFilesTest, MountedMembersLieInTheArchiveDirectory) {
    pack("x.kvn", {{"pics/a.png", "AAA"}, {"sound.wav", "RIFF"}});
    TLogCapture log;
    ASSERT_TRUE(mount("x.kvn"));
    EXPECT_EQ(log.text(), "The composed file " + temp.file("x.kvn") + " contains 2 files.\n");
    ASSERT_EQ(globalComposedFiles().count(), 2);
    // A member's full name is the archive's directory plus its stored path.
    EXPECT_EQ(globalComposedFiles().entry(0).member().getFullName(), temp.file("pics/a.png"));
    EXPECT_EQ(readMember(temp.file("pics/a.png")), "AAA");
    // No such directory exists. The file name alone is enough to find the member.
    EXPECT_EQ(readMember("/anywhere/else/a.png"), "AAA");
    EXPECT_EQ(readMember(temp.file("sound.wav")), "RIFF");
    // The second argument decides whether mounted members count; with false only a file on disk
    // does.
    EXPECT_TRUE(fileExists(TFilePath("/other/a.png"), true));
    EXPECT_FALSE(fileExists(TFilePath(temp.file("pics/a.png")), false));
    // A member has no time of its own and reports that of its archive.
    EXPECT_EQ(getFileTime(TFilePath(temp.file("pics/a.png"))), getFileTime(TFilePath(temp.file("x.kvn"))));
    EXPECT_FALSE(isComposedFile(TFilePath(temp.file("x.kvn")), "wrong"));
    EXPECT_TRUE(isComposedFile(TFilePath(temp.file("x.kvn")), kPassword));
}

TEST_F(ComposedFilesTest, LookupPrefersTheLongestBackwardMatchThenTheShorterPathThenTheFirst) {
    pack("x.kvn", {{"pics/a.png", "P"}, {"other/a.png", "O"}, {"aa/x.png", "1"}, {"bb/x.png", "2"}});
    ASSERT_TRUE(mount("x.kvn"));
    // The query is compared from its end. "d:/elsewhere/a.png" fits both a.png members equally
    // far, so the shorter path pics wins over other. The two x.png paths are equally long, so the
    // first entry wins. Case matters: A.png finds nothing.
    struct {
        std::string query;
        std::string expected;
    } cases[] = {
        {temp.file("other/a.png"), "O"}, {"d:/elsewhere/a.png", "P"},
        {temp.file("pics/a.png"), "P"},  {"/q/x.png", "1"},
        {temp.file("bb/x.png"), "2"},    {temp.file("pics/A.png"), "<none>"},
    };
    for (const auto& c : cases) EXPECT_EQ(readMember(c.query), c.expected) << c.query;
}

TEST_F(ComposedFilesTest, RemountKeepsOtherArchivesAndPutsItsEntriesLast) {
    pack("a.kvn", {{"a1.txt", "a1"}, {"a2.txt", "a2"}});
    pack("b.kvn", {{"b1.txt", "b1"}});
    ASSERT_TRUE(mount("a.kvn"));
    ASSERT_TRUE(remountComposedFile(TFilePath(temp.file("b.kvn")), kPassword));
    TLogCapture log;
    // The archive is recognised in spite of the different case, so its old entries are replaced
    // instead of doubled: three entries remain, with b1.txt now in front.
    ASSERT_TRUE(remountComposedFile(TFilePath(temp.file("A.KVN")), kPassword));
    EXPECT_TRUE(log.contains(" contains 2 files."));
    const TComposedFiles& directory = globalComposedFiles();
    ASSERT_EQ(directory.count(), 3);
    EXPECT_EQ(directory.entry(0).member().getNameWithExtension(), "b1.txt");
    EXPECT_EQ(directory.entry(1).member().getNameWithExtension(), "a1.txt");
    EXPECT_EQ(readMember("b1.txt"), "b1");
    EXPECT_EQ(readMember("a2.txt"), "a2");
    ASSERT_TRUE(unmountComposedFile(TFilePath(temp.file("b.kvn"))));
    EXPECT_EQ(readMember("b1.txt"), "<none>");
    EXPECT_EQ(readMember("a1.txt"), "a1");
    // Unlike a remount, a plain mount replaces the whole directory, so a.kvn is gone and one entry
    // is left.
    ASSERT_TRUE(mount("b.kvn"));
    EXPECT_EQ(directory.count(), 1);
}

TEST_F(ComposedFilesTest, FileWithoutMagicIsRejectedUnlessItIsAnOldKvn) {
    pack("x.kvn", {{"keep.txt", "k"}});
    ASSERT_TRUE(mount("x.kvn"));
    temp.write("junk.dat", std::string(40, 'j'));
    TLogCapture log;
    // A rejected file must leave the entries mounted before it in place.
    EXPECT_FALSE(remountComposedFile(TFilePath(temp.file("junk.dat")), kPassword));
    EXPECT_EQ(log.text(), "The file " + temp.file("junk.dat") + " is not a composed file.\n");
    EXPECT_EQ(globalComposedFiles().count(), 1);
    EXPECT_FALSE(mount("missing.kvn"));
    EXPECT_EQ(globalComposedFiles().count(), 1);

    // The old form is the same directory without its three leading magic characters, so the
    // scramble starts at the count. The member bytes follow unscrambled, and offset 0 means the
    // first of them.
    const std::string header = rawDirectory(1, {{"old.txt", 0, 3}}).substr(3);
    temp.write("old.kvn", scrambled(header, kPassword) + "OLD");
    ASSERT_TRUE(mount("old.kvn"));
    EXPECT_EQ(readMember("old.txt"), "OLD");
}

TEST_F(ComposedFilesTest, WriterStoresRunningOffsetsAndMountAddsTheDataStart) {
    pack("x.kvn", {{"ten.bin", std::string(10, 't')}, {"twenty.bin", std::string(20, 'w')}});
    TFile raw;
    // Opened with the password, the file decodes the directory while it is read.
    ASSERT_TRUE(raw.Open(temp.file("x.kvn"), kPassword, false));
    char magic[3];
    int32_t count = 0;
    raw >> magic[0] >> magic[1] >> magic[2] >> count;
    EXPECT_EQ(std::string(magic, 3), "KVN");
    EXPECT_EQ(count, 2);
    int32_t offsets[2] = {};
    int32_t sizes[2] = {};
    for (int i = 0; i < 2; ++i) {
        std::string path;
        raw >> path >> offsets[i] >> sizes[i];
    }
    // Stored offsets count from the first member byte: the second member starts at 10, after the
    // ten bytes of the first.
    EXPECT_EQ(offsets[0], 0);
    EXPECT_EQ(offsets[1], 10);
    EXPECT_EQ(sizes[1], 20);
    // After the last entry the read position is where the member data begins. Mounting adds it to
    // the stored offsets, so entries in memory hold positions in the archive file.
    const int32_t dataStart = raw.Tell();
    ASSERT_TRUE(mount("x.kvn"));
    EXPECT_EQ(globalComposedFiles().entry(0).offset, dataStart);
    EXPECT_EQ(globalComposedFiles().entry(1).offset, dataStart + 10);
    // Read without the password, the member bytes are plain; only the directory is scrambled.
    EXPECT_EQ(temp.read("x.kvn").substr(dataStart), std::string(10, 't') + std::string(20, 'w'));
}

TEST_F(ComposedFilesTest, ExportCopiesMembersToNumberedTempFiles) {
    setTempDirectory(temp.file("tmp"));
    temp.write("disk.ogg", "on disk");
    pack("x.kvn", {{"music.ogg", "stored bytes"}});
    ASSERT_TRUE(mount("x.kvn"));
    TLogCapture log;
    // A file on disk needs no copy: its own path comes back and nothing is logged.
    const TFilePath onDisk = TFile::ExportFile(TFilePath(temp.file("disk.ogg")));
    EXPECT_EQ(onDisk.getFullName(), temp.file("disk.ogg"));
    EXPECT_EQ(log.text(), "");
    const TFilePath exported = TFile::ExportFile(TFilePath(temp.file("music.ogg")));
    EXPECT_EQ(exported.getFullName(), temp.file("tmp/1.kvp"));
    EXPECT_EQ(temp.read("tmp/1.kvp"), "stored bytes");
    EXPECT_EQ(log.text(),
              "TFile::ExportFile: " + temp.file("music.ogg") + " to " + temp.file("tmp/1.kvp") + "\n");
    log.clear();
    const TFilePath missing = TFile::ExportFile(TFilePath(temp.file("none.ogg")));
    // Failure is reported as an empty path. The log line shows that the attempt was already given
    // number 2.
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_EQ(log.text(),
              "TFile::ExportFile: " + temp.file("none.ogg") + " to " + temp.file("tmp/2.kvp") + " failed!\n");
    deleteTempFiles();
    EXPECT_FALSE(std::filesystem::exists(temp.file("tmp/1.kvp")));
}

// A link or a FIFO planted at the next numbered name is passed over; a FIFO must neither
// be written through nor block the probe (the child ends by its alarm when it does).
TEST_F(ComposedFilesTest, ExportPassesOverPlantedNames) {
    pack("x.kvn", {{"movie.avi", "frames"}});
    for (const bool fifo : {false, true}) {
        // The second round needs an empty directory, or the link of the first would still occupy
        // the name.
        std::filesystem::remove_all(temp.file("tmp"));
        setTempDirectory(temp.file("tmp"));
        const std::string planted = temp.file("tmp/1.kvp");
        ASSERT_EQ(
            fifo ? ::mkfifo(planted.c_str(), 0600) : ::symlink(temp.file("victim").c_str(), planted.c_str()),
            0);
        ASSERT_TRUE(mount("x.kvn"));
        // The 10 is the alarm. An export blocked on the FIFO ends the child instead of stopping
        // the whole test run.
        const int result = runInChild({0, 10}, [&] {
            const TFilePath exported = TFile::ExportFile(TFilePath("movie.avi"));
            return exported.getFullName() == temp.file("tmp/2.kvp") && temp.read("tmp/2.kvp") == "frames" ? 0
                                                                                                          : 1;
        });
        EXPECT_EQ(result, 0) << (fifo ? "FIFO" : "link");
        // The link points to a file that does not exist, so its absence shows that nothing was
        // written through the link.
        EXPECT_FALSE(std::filesystem::exists(temp.file("victim")));
        deleteTempFiles();
        // Deleting the temp files must leave the planted entry alone, because the export did not
        // create it.
        EXPECT_TRUE(std::filesystem::is_symlink(planted) || std::filesystem::is_fifo(planted));
    }
}

TEST_F(ComposedFilesTest, CopyDecodedRemovesTheMembersOwnScramble) {
    TFile writer;
    ASSERT_TRUE(writer.Create(temp.file("game.dat"), "data-pw"));
    // Written character by character, the file holds just these bytes, scrambled with its own
    // password.
    for (char c : std::string("<xml/>")) writer << c;
    ASSERT_TRUE(writer.Close());
    pack("x.kvn", {{"game.dat", temp.read("game.dat")}});
    ASSERT_TRUE(mount("x.kvn"));
    // The archive's password was used at the mount and the one given here belongs to the member.
    // The copy is written without any scramble.
    ASSERT_TRUE(TFile::CopyDecoded(TFilePath("game.dat"), TFilePath(temp.file("plain.xml")), "data-pw"));
    EXPECT_EQ(temp.read("plain.xml"), "<xml/>");
    EXPECT_FALSE(TFile::CopyDecoded(TFilePath("none.dat"), TFilePath(temp.file("p2.xml")), ""));
}

TEST_F(ComposedFilesTest, ArchiveAppendedToAProgramFileIsMountedAndRead) {
    temp.write("player.bin",
               "\x7f"
               "ELF program bytes");
    // The last argument puts the bytes of player.bin in front of the archive.
    pack("game.exe", {{"game.dat", "data"}, {"pics/a.png", "png!"}}, kPassword, "player.bin");
    const std::string whole = temp.read("game.exe");
    // The program part is 18 bytes long. The literal is split because a hex escape would otherwise
    // take in the E that follows.
    EXPECT_EQ(whole.substr(0, 18),
              "\x7f"
              "ELF program bytes");
    // The file ends with a trailer of 7 bytes: the archive's start, here 18, and the letters COM.
    // It leads to the directory when the file does not begin with one.
    EXPECT_EQ(whole.substr(whole.size() - 7), littleEndian(18) + "COM");
    EXPECT_TRUE(isComposedFile(TFilePath(temp.file("game.exe")), kPassword));
    std::filesystem::copy_file(temp.file("player.bin"), temp.file("plain.exe"));
    EXPECT_FALSE(isComposedFile(TFilePath(temp.file("plain.exe")), kPassword));
    ASSERT_TRUE(mount("game.exe"));
    EXPECT_EQ(readMember("game.dat"), "data");
    EXPECT_EQ(readMember(temp.file("pics/a.png")), "png!");
    // Offsets count from the start of the whole file, so the program's 18 bytes are included.
    EXPECT_GT(globalComposedFiles().entry(0).offset, 18);
}

// Run as a copy of this program with a game appended: the running program finds it whatever
// its name. Skipped in the ordinary run.
TEST(RunningProgramTest, FindsTheGameAppendedToIt) {
    if (std::getenv("PLAYER_TEST_APPENDED_GAME") == nullptr) GTEST_SKIP() << "run by the test below";
    // This path names the running binary itself, so the test does not depend on what the copy is
    // called.
    ASSERT_TRUE(mountComposedFile(TFilePath("/proc/self/exe"), kPassword));
    TFile member;
    ASSERT_TRUE(member.Open(TFilePath("hello.txt")));
    std::string text;
    member >> text;
    EXPECT_EQ(text, "appended");
}

TEST_F(ComposedFilesTest, GameAppendedToAProgramWithoutExeExtensionIsFoundByThatProgram) {
    // The program in front of the archive is this test binary, which can therefore run the check
    // on itself.
    std::filesystem::copy_file("/proc/self/exe", temp.file("program"));
    TFile text;
    ASSERT_TRUE(text.Create(temp.file("hello.txt")));
    // Written as a string, to match the string read in the child's test.
    text << std::string("appended");
    ASSERT_TRUE(text.Close());
    pack("player", {{"hello.txt", temp.read("hello.txt")}}, kPassword, "program");
    // The archive was written as a new file, so the right to execute it has to be set.
    std::filesystem::permissions(temp.file("player"), std::filesystem::perms::owner_all);
    const std::string command = "PLAYER_TEST_APPENDED_GAME=1 " + temp.file("player") +
                                " --gtest_filter=RunningProgramTest.FindsTheGameAppendedToIt >" +
                                temp.file("output.txt") + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << temp.read("output.txt");
    // The exit code is not enough: a skipped test also ends with 0, but then the summary counts no
    // passed test.
    EXPECT_NE(temp.read("output.txt").find("[  PASSED  ] 1 test"), std::string::npos)
        << temp.read("output.txt");
}

TEST_F(ComposedFilesTest, ArchiveInsideAMountedArchiveReadsFromTheOuterContainer) {
    pack("inner.kvn", {{"in1.txt", "first"}, {"in2.txt", "second"}}, "inner-pw");
    // The inner archive is stored like any other member, with its own scramble still on it.
    pack("outer.kvn", {{"pad.bin", "padding"}, {"inner.kvn", temp.read("inner.kvn")}});
    std::filesystem::remove(temp.file("inner.kvn"));
    ASSERT_TRUE(mount("outer.kvn"));
    // Has to be a remount. A mount would drop the outer archive's entries, and the inner archive
    // could no longer be read as its member.
    ASSERT_TRUE(remountComposedFile(TFilePath(temp.file("inner.kvn")), "inner-pw"));
    EXPECT_EQ(readMember("in1.txt"), "first");
    EXPECT_EQ(readMember("in2.txt"), "second");
    EXPECT_EQ(readMember("pad.bin"), "padding");
    // Only the inner archive's entries go; the outer members stay readable.
    ASSERT_TRUE(unmountComposedFile(TFilePath(temp.file("inner.kvn"))));
    EXPECT_EQ(readMember("in1.txt"), "<none>");
    EXPECT_EQ(readMember("pad.bin"), "padding");
}

TEST_F(ComposedFilesTest, DamagedArchivesLeaveTheDirectoryUnchanged) {
    pack("good.kvn", {{"keep.txt", "k"}});
    const std::string good = temp.read("good.kvn");
    // In turn: a cut inside the first entry, a count far beyond the 13 bytes that follow, a
    // negative count, a size beyond the 3 data bytes, a negative offset, and an offset plus size
    // of 0x80000010, which overflows a signed 32-bit sum. In the last, the byte FF announces a
    // longer length field, which claims nearly 2 GB.
    struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated.kvn", good.substr(0, 12)},
        {"count.kvn", scrambled("KVN" + littleEndian(0x7FFFFFFF), kPassword) + std::string(13, '\0')},
        {"negative.kvn", scrambled(rawDirectory(-1, {}), kPassword)},
        {"size.kvn", scrambled(rawDirectory(1, {{"a.txt", 0, 1000}}), kPassword) + "abc"},
        {"offset.kvn", scrambled(rawDirectory(1, {{"a.txt", -4, 2}}), kPassword) + "abc"},
        {"sum.kvn", scrambled(rawDirectory(1, {{"a.txt", 0x7FFFFFF0, 0x20}}), kPassword) + "abc"},
        {"string.kvn",
         scrambled("KVN" + littleEndian(1) + "\xff" + littleEndian(0x7FFFFFF0), kPassword) + "abcdefgh"},
    };
    // The good archive is mounted once, so its entry has to survive the failures one after
    // another.
    ASSERT_TRUE(mount("good.kvn"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        temp.write(c.name, c.bytes);
        TLogCapture log;
        EXPECT_FALSE(remountComposedFile(TFilePath(temp.file(c.name)), kPassword));
        EXPECT_TRUE(log.contains("The composed file " + temp.file(c.name) + " is damaged."));
        ASSERT_EQ(globalComposedFiles().count(), 1);
        EXPECT_EQ(readMember("keep.txt"), "k");
    }
}

TEST_F(ComposedFilesTest, FailedWriteKeepsTheExistingArchive) {
    pack("save.dat", {{"old.xml", "old state"}});
    const std::string before = temp.read("save.dat");
    TComposedFiles writer;
    ASSERT_TRUE(writer.AddFile(TFilePath(temp.write("new.xml", "new state"))));
    ASSERT_TRUE(writer.AddFile(TFilePath(temp.write("new.png", "thumbnail"))));
    // Removed after it was added, so the write fails at the second member, when the first has
    // already been copied.
    std::filesystem::remove(temp.file("new.png"));
    TLogCapture log;
    EXPECT_FALSE(writer.Write(TFilePath(temp.file("save.dat")), kPassword));
    EXPECT_TRUE(log.contains("TFile::AppendFile: " + temp.file("new.png") + " cannot be read"));
    EXPECT_EQ(temp.read("save.dat"), before);
    // Only save.dat and new.xml are left, so the failed write leaves no partial file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 2);
    EXPECT_FALSE(writer.Write(TFilePath(temp.file("no/dir/save.dat")), kPassword));
}

// A file size limit makes the writes themselves fail, as a full disk does.
TEST_F(ComposedFilesTest, WriteErrorsKeepTheExistingArchive) {
    pack("save.dat", {{"old.xml", "old state"}});
    const std::string before = temp.read("save.dat");
    TComposedFiles writer;
    ASSERT_TRUE(writer.AddFile(TFilePath(temp.write("big.xml", std::string(50000, 'b')))));
    struct rlimit original;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &original), 0);
    // By default this signal ends the process when the limit is passed. Ignored, it lets the write
    // fail with an error that the code can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = original;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise it again
    // afterwards.
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    TLogCapture log;
    const bool written = writer.Write(TFilePath(temp.file("save.dat")), kPassword);
    ::setrlimit(RLIMIT_FSIZE, &original);
    // Limit and handler are restored before the first check, so a failure message is not cut off
    // by the limit as well.
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_TRUE(log.contains("TFile::AppendFile: writing " + temp.file("save.dat") + " failed"));
    EXPECT_EQ(temp.read("save.dat"), before);
    // The two files are save.dat and big.xml.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 2);
}

// The directory holds each size as it was added; a member that grew or shrank since would
// put every later member at the wrong place.
TEST_F(ComposedFilesTest, WriteFailsWhenAMemberChangedSizeAfterItWasAdded) {
    // One round with a member that grew from 5 bytes to 10, one where it shrank to 2.
    for (const std::string& changed : {std::string("1234567890"), std::string("12")}) {
        TComposedFiles writer;
        const std::string member = temp.write("changing.bin", "12345");
        ASSERT_TRUE(writer.AddFile(TFilePath(member)));
        ASSERT_TRUE(writer.AddFile(TFilePath(temp.write("next.bin", "next"))));
        temp.write("changing.bin", changed);
        TLogCapture log;
        EXPECT_FALSE(writer.Write(TFilePath(temp.file("out.kvn")), kPassword));
        EXPECT_TRUE(log.contains("TFile::AppendFile: " + member +
                                 " has changed: " + std::to_string(changed.size()) + " bytes instead of 5"))
            << log.text();
        // The size is checked while writing, so the target must not appear even in part.
        EXPECT_FALSE(std::filesystem::exists(temp.file("out.kvn")));
    }
}

TEST_F(ComposedFilesTest, AddFileTakesEachFileOnce) {
    TComposedFiles writer;
    TLogCapture log;
    EXPECT_FALSE(writer.AddFile(TFilePath()));
    EXPECT_FALSE(writer.AddFile(TFilePath(temp.file("missing.png"))));
    const TFilePath file(temp.write("a.xml", "12345"));
    EXPECT_TRUE(writer.AddFile(file));
    // The same file in other case counts as already added: the call returns true, but the count
    // stays at 1.
    EXPECT_TRUE(writer.AddFile(TFilePath(temp.file("A.XML"))));
    ASSERT_EQ(writer.count(), 1);
    EXPECT_EQ(writer.entry(0).size, 5);
}

TEST_F(ComposedFilesTest, MmioOpenMemberPositionsTheContainerAtTheMember) {
    pack("x.kvn", {{"a.wav", "RIFFa"}, {"b.wav", "RIFFbb"}});
    ASSERT_TRUE(mount("x.kvn"));
    TMemberStream stream = globalComposedFiles().MmioOpenMember(TFilePath("b.wav"));
    ASSERT_TRUE(stream.file);
    // The window tells the caller which part of the container is the member, since the stream
    // itself runs on to the end of the archive.
    EXPECT_EQ(stream.window.size, 6);
    EXPECT_EQ(stream.window.offset, globalComposedFiles().entry(1).offset);
    char bytes[6] = {};
    // Reads straight from the stream without a seek, which works only if it already stands at the
    // member's first byte.
    ASSERT_EQ(std::fread(bytes, 1, 6, stream.file.get()), 6u);
    EXPECT_EQ(std::string(bytes, 6), "RIFFbb");
    // An unknown member gives an empty file pointer.
    EXPECT_FALSE(globalComposedFiles().MmioOpenMember(TFilePath("c.wav")).file);
}

// Two million empty entries: the smallest directory the format allows for its count. Its
// mount has to stay near the directory's own size (18 MB), far below the limit.
TEST_F(ComposedFilesTest, ACountHeavyArchiveMountsWithinASmallMultipleOfItsSize) {
    writeHeavyArchive();
    // The first number is the memory limit, 256 MB. It holds in the child alone, whose result
    // tells the cases apart: 1 for a failed mount, 2 for a wrong count.
    const int result = runInChild({256u << 20, 0}, [&] {
        if (!mount("heavy.kvn")) return 1;
        return globalComposedFiles().count() == kHeavyCount ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
}

// A count that the bytes after it could hold, but that the process cannot. Without a limit
// (sanitizer builds) the same archive simply mounts.
TEST_F(ComposedFilesTest, ADirectoryThatCannotBeHeldInMemoryIsDamaged) {
    writeHeavyArchive();
    // 24 MB is little more than the 18 MB of the directory itself.
    const int result = runInChild({24u << 20, 0}, [&] {
        // The capture is created inside the child, because the line is logged there.
        TLogCapture log;
        if (mount("heavy.kvn")) return memoryLimitsApply() ? 1 : 0;
        // The whole log has to match, so running out of memory yields the same single line as
        // damaged bytes.
        return log.text() == "The composed file " + temp.file("heavy.kvn") + " is damaged.\n" ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
}

}  // namespace
