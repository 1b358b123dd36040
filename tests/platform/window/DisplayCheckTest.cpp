/*
 * Runs the display check in a child process and reads back what it wrote, once with no display to
 * find and once with one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/window/DisplayCheck.h"
#include "platform/window/NoDisplay.h"
#include "platform/window/ReadAll.h"
#include "support/ChildProcess.h"

namespace {

// Checked in a child process: once open, the display stays open for the rest of a process.
int checkInChild(std::FILE* stream) {
    // The check's answer comes back as the child's status: 0 for a display found, 1 for none.
    return runInChild(TChildLimits{0, 60}, [stream] { return checkDisplay(stream) ? 0 : 1; });
}

TEST(DisplayCheck, WithoutADisplayItSaysSoInOneLine) {
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    int status = 0;
    {
        // The child has to run while this object lives, hence the inner block.
        TNoDisplay noDisplay;
        status = checkInChild(stream);
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(readAll(stream), std::string(kNoDisplayMessage) + "\n");
    std::fclose(stream);
}

TEST(DisplayCheck, WithADisplayItSaysNothing) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        // With this variable set a missing display is a failure, so a run that should have one
        // cannot pass by skipping.
        if (std::getenv("PLAYER_REQUIRE_DISPLAY")) FAIL() << "no display where the script started one";
        GTEST_SKIP() << "no display to find";
    }
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(checkInChild(stream), 0);
    EXPECT_EQ(readAll(stream), "");
    std::fclose(stream);
}

}  // namespace
