/*
 * Runs the upgrade on small test games and checks two results: which steps run for a file's format
 * version, read back from the log line the run writes, and which fields a run from version 42
 * leaves alone. Each case builds its own game and log capture, so nothing carries over from one
 * version to the next.
 */
#include <gtest/gtest.h>

#include "UpgradeTestGame.h"
#include "schema/upgrade/GameUpgrade.h"
#include "support/LogCapture.h"

namespace {

TEST(GameUpgradeTest, StepsRunByTheFileVersionInTableOrder) {
    const struct {
        int version;
        const char* steps;
    } cases[] = {
        {10, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22"},
        {14, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22"},
        {15, "1 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22"},
        {22, "1 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22"},
        {24, "1 9 10 11 12 13 14 15 16 17 18 19 20 21 22"},
        {25, "10 11 12 13 14 15 16 17 18 19 20 21 22"},
        {36, "18 19 20 21 22"},
        {41, "21 22"},
        {42, "22"},
    };
    for (const auto& c : cases) {
        TUpgradeTestGame test;
        TLogCapture log;
        test.upgrade(c.version);
        // The text is matched through its newline, so a missing, extra or reordered step fails:
        // version 41 must end in exactly "21 22".
        EXPECT_TRUE(log.contains("TGameUpgrade::run: format version " + std::to_string(c.version) +
                                 " upgraded through the steps " + c.steps + "\n"))
            << log.text();
    }
}

TEST(GameUpgradeTest, VersionFortyTwoChangesOnlyWhatTheFixupsTouch) {
    TUpgradeTestGame test;
    TDataRef screen = test.addScreen();
    screen.setInt(XmlId::ScreenMusicVolume, 7);
    test.root().setInt(XmlId::GameHoldTime, 250);
    test.upgrade(42);
    EXPECT_EQ(screen.getInt(XmlId::ScreenMusicVolume), 7);
    EXPECT_EQ(test.root().getInt(XmlId::GameHoldTime), 250);
}

}  // namespace
