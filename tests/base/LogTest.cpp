/*
 * Checks the exact bytes the log leaves in its file and in a capture, and how fatal errors end the
 * process. The log's settings are global to the process, so the tests that switch file logging
 * reset it before and after. Those that need the file use a fixture that deletes it on both sides,
 * so each starts from an empty log.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

#include "base/Log.h"
#include "support/LogCapture.h"

namespace {

std::string readFile(const std::string& name) {
    std::ifstream stream(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetLog();
        setLogToFile(true);
        // Asked for only after file logging is on; with it off the name is empty.
        fileName_ = logFileName();
        std::remove(fileName_.c_str());
    }
    void TearDown() override {
        resetLog();
        std::remove(fileName_.c_str());
    }
    std::string fileName_;
};

}  // namespace

TEST(LogTest, LoggingOffTouchesNoFile) {
    resetLog();
    setLogToFile(true);
    const std::string fileName = logFileName();
    setLogToFile(false);
    std::remove(fileName.c_str());
    TLogCapture capture;
    logLine("abc");
    logPrintf("a%d", 5);
    logMoviePrintf("m");
    logDxError(1);
    EXPECT_EQ(logFileName(), "");
    EXPECT_FALSE(std::ifstream(fileName).good());
    // The capture receives the messages even though no file does. Only logLine and logDxError end
    // the line, so "a5" and "m" run together with what follows.
    EXPECT_EQ(capture.text(), "abc\na5m  0x00000001: 0x00000001\n");
    resetLog();
}

TEST_F(LogFileTest, AppendsExactBytesBesideTheProgram) {
    EXPECT_EQ(fileName_,
              std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/messages.log");
    logLine("abc");
    logPrintf("a%d", 5);
    // logLine must take its text literally; the percent signs would show up changed if it were
    // used as a format.
    logLine("100%s%n");
    logDxError(0x8876086Cl);
    EXPECT_EQ(readFile(fileName_), "abc\na5100%s%n\n  0x8876086C: 0x8876086C\n");
}

TEST_F(LogFileTest, LongMessagesAreNotCut) {
    const std::string longText(5000, 'x');
    logPrintf("%s|", longText.c_str());
    logMoviePrintf("%s|", longText.c_str());
    EXPECT_EQ(readFile(fileName_), longText + "|" + longText + "|");
}

TEST_F(LogFileTest, LinesFromTwoThreadsStayWhole) {
    constexpr int kLines = 1000;
    auto writer = [](char letter) {
        for (int i = 0; i < kLines; ++i) logPrintf("%c%04d-%s\n", letter, i, std::string(40, letter).c_str());
    };
    std::thread first(writer, 'a');
    std::thread second(writer, 'b');
    first.join();
    second.join();

    std::ifstream stream(fileName_);
    std::set<std::string> seen;
    for (std::string line; std::getline(stream, line);) {
        // One letter, four digits, a dash and 40 letters make 46. The check also guards the next
        // line, which needs at least six characters.
        ASSERT_EQ(line.size(), 46u) << line;
        ASSERT_EQ(line.substr(6), std::string(40, line[0]));
        seen.insert(line.substr(0, 5));
    }
    // The set holds prefixes such as "a0042", so a lost or a doubled line makes it smaller than
    // 2000.
    EXPECT_EQ(seen.size(), 2u * kLines);
}

// Opening the file once per message made a long log many times slower than its writing;
// the file stays open, and a process that dies right after a message still leaves it whole.
TEST_F(LogFileTest, TheFileStaysOpenAndEveryMessageReachesItAtOnce) {
    logLine("first");
    bool open = false;
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With the error code, a descriptor that cannot be resolved yields an empty path instead
        // of an exception.
        std::error_code error;
        open = open || std::filesystem::read_symlink(descriptor.path(), error).string() == fileName_;
    }
    EXPECT_TRUE(open);
    const pid_t child = ::fork();
    if (child == 0) {
        logPrintf("last words\n");
        // Ends the child without running destructors or exit handlers, so the text is in the file
        // only if logPrintf had already passed it on.
        std::abort();
    }
    ::waitpid(child, nullptr, 0);
    logLine("after");
    EXPECT_EQ(readFile(fileName_), "first\nlast words\nafter\n");
}

TEST(LogTest, AFatalEndWritesToItsStreamAndEndsWithItsStatus) {
    // Only the low eight bits of the status reach the parent, so -1 arrives as 255.
    EXPECT_EXIT(endOnFatalError(stderr, -1, "names cannot be registered"), ::testing::ExitedWithCode(255),
                "^names cannot be registered\n$");
}

TEST(LogTest, FatalErrorReportsTheTextAndEndsTheProcess) {
    EXPECT_EXIT(fatalError("buffer %d cannot be locked", 3), ::testing::ExitedWithCode(1),
                "Fatal error: buffer 3 cannot be locked");
}
