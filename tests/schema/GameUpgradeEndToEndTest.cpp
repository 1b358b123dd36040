/*
 * Writes one game as files of several older format versions, loads each and checks what the
 * upgrade made of it. The game in memory holds old and new fields side by side, and the writer
 * stores those that belong to the chosen version. An upgraded game is then saved in the current
 * format, read back, and put through a save file as well, and must still equal itself. The same
 * old game is finally loaded from an archive, where the same upgrade has to happen.
 */
#include <gtest/gtest.h>

#include "UpgradeTestGame.h"
#include "files/ComposedFiles.h"
#include "files/File.h"
#include "files/FilePath.h"
#include "files/FileSecrets.h"
#include "fixtures/GameArchive.h"
#include "fixtures/GameBuilder.h"
#include "fixtures/GameCompare.h"
#include "schema/upgrade/UpgradeRecords.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// A game file of the current version, as compareGames selects fields by the file they are stored in.
class TCurrentGameFile : public TFile {
public:
    TCurrentGameFile() {
        SetSaveGame(false);
        SetVersions(TKorvantineAdventure::kCurrentVersion, TKorvantineAdventure::kCurrentVersion);
    }
};

// The small test game with what older versions stored beside it.
void buildOldGame(TKorvantineAdventure& game) {
    buildTinyGame(game);
    TDataRef root = game.getRoot();
    TDataRefList screens;
    root.getLinkList(XmlId::ScreenLinks, screens);
    TDataRef room = screens.at(0);
    // The screen is linked twice: in the list of screens like any other, and through
    // FixtureScreen, the field that marks it as the holder of the fixtures. Its object Lamp is
    // what should turn up in GameFixtures.
    TDataRef fixtures = game.createObject(TableIndex::Screens, root, XmlId::ScreenLinks);
    fixtures.setName("Fixtures");
    root.setLink(XmlId::FixtureScreen, fixtures);
    game.createObject(TableIndex::Objects, fixtures, XmlId::ScreenObjects).setName("Lamp");
    TDataRef object = game.createObject(TableIndex::Objects, room, XmlId::ScreenObjects);
    object.setName("Clock");
    TDataRef animation = game.createObject(TableIndex::Animations, object, XmlId::ObjectAnimation);
    animation.setName("Ticking");
    const TSpriteDef frame = TUpgradeTestGame::picture("clock.png", {0, 0, 9, 9});
    animation.setSprites(XmlId::AnimationSprites, {frame});
    // Files before version 18 keep the frames as plain pictures.
    animation.setMotivs(XmlId::AnimationParts, {frame.getMotiv()});
    TDataRefList bags;
    root.getLinkList(XmlId::BagLinks, bags);
    TDataRefList buttons;
    bags.at(0).getLinkList(XmlId::BagButtons, buttons);
    TDataRef button = buttons.at(0);
    // The button gets a rectangle but no polygon, so any polygon found after loading comes from
    // the upgrade.
    button.setRect(XmlId::ButtonArea, {10, 20, 50, 60});
    button.setInt(XmlId::ButtonAction, 0);
    // Differs from the 600 that the upgrade sets, so the two can be told apart.
    root.setInt(XmlId::GameHoldTime, 250);
}

// The old file's contents, upgraded: checked at each version against what its steps give.
void expectUpgraded(TKorvantineAdventure& game, int version) {
    // The checks depend on the version because each upgrade step applies only to files older than
    // the change it handles. An ASSERT in here ends this function but not the test that called it.
    TDataRef root = game.getRoot();
    if (version < 26) {
        const auto fixtures = TUpgradeTestGame::entries(root, XmlId::GameFixtures);
        ASSERT_EQ(fixtures.size(), 1u);
        EXPECT_EQ(fixtures[0].getName(), "Lamp");
        EXPECT_FALSE(root.getLink(XmlId::GameLoading).isNull());
    }
    TDataRefList objects;
    game.getTableObjects(TableIndex::Objects, objects, false);
    for (int index = 0; index < objects.count(); ++index) {
        const TDataRef object = objects.at(index);
        // Below version 32 the single animation of the clock must also appear as the one entry of
        // ObjectAnimations, while the old link still leads to the same record.
        if (object.getName() != "Clock" || version >= 32) continue;
        const auto animations = TUpgradeTestGame::entries(object, XmlId::ObjectAnimations);
        ASSERT_EQ(animations.size(), 1u);
        EXPECT_EQ(object.getLink(XmlId::ObjectAnimation), animations[0]);
    }
    // Files before 37 don't store the hold time, so the 250 of the old game is lost on writing and
    // the upgrade supplies 600. Version 40 stores it and keeps 250.
    EXPECT_EQ(root.getInt(XmlId::GameHoldTime), version < 37 ? 600 : 250);
    TDataRefList buttons;
    game.getTableObjects(TableIndex::Buttons, buttons, false);
    std::vector<TPoint> polygon;
    // The rectangle 10, 20, 50, 60 becomes a polygon with one point for each of its four corners.
    EXPECT_EQ(buttons.at(0).getPoints(XmlId::ButtonPolygon, polygon), version < 41 ? 4 : 0);
}

class GameUpgradeEndToEndTest : public ::testing::TestWithParam<int> {
protected:
    std::string writeArchive(TKorvantineAdventure& game, int version) {
        const std::string archive = dir.file("old.kvn");
        EXPECT_TRUE(writeGameArchive(game, archive, dir.path(), version));
        return archive;
    }
    // The load of a game file, with the pictures' headers read by the test service.
    static bool load(TKorvantineAdventure& game, const std::string& path, const std::string& key) {
        // With headers from the stub, the load doesn't depend on real picture files.
        TStubPictureHeaders headers;
        return game.loadGame(path, key, headers).loaded;
    }
    // The upgraded game, saved as a current game file and read back, and its save state
    // written and read over it again, is the same game.
    void expectRoundTrip(TKorvantineAdventure& upgraded) {
        // The options are left at their defaults, while the old files set their version
        // explicitly.
        TGameFileOptions current;
        const std::string path = dir.file("current.kvd");
        ASSERT_TRUE(writeGameFile(upgraded, path, current));
        TKorvantineAdventure reread;
        ASSERT_TRUE(load(reread, path, ""));
        const std::string save = dir.file("state.kvs");
        ASSERT_TRUE(reread.saveSaveGame(save, ""));
        int saveVersion = -1;
        // The state is loaded into the game that wrote it, so the comparison below fails if saving
        // or loading a state changes a field that the game file stores.
        ASSERT_TRUE(reread.loadSaveGame(save, &saveVersion, "", false));
        const std::vector<std::string> differences = compareGames(upgraded, reread, TCurrentGameFile());
        EXPECT_TRUE(differences.empty()) << (differences.empty() ? "" : differences.front());
    }

    TTempDir dir;
};

TEST_P(GameUpgradeEndToEndTest, OldGameFilesLoadUpgradedAndRoundTrip) {
    const int version = GetParam();
    TKorvantineAdventure old;
    buildOldGame(old);
    TGameFileOptions options;
    options.version = version;
    const std::string path = dir.file("old.kvd");
    ASSERT_TRUE(writeGameFile(old, path, options));
    // The capture has to exist before the load, as the upgrade logs its line during it.
    TLogCapture log;
    TKorvantineAdventure game;
    ASSERT_TRUE(load(game, path, "")) << log.text();
    EXPECT_TRUE(log.contains("TGameUpgrade::run: format version " + std::to_string(version)));
    expectUpgraded(game, version);
    expectRoundTrip(game);

    const std::string archive = writeArchive(old, version);
    ASSERT_TRUE(mountComposedFile(TFilePath(archive), gameArchivePassword()));
    TKorvantineAdventure packed;
    // Not an ASSERT, so that the archive is unmounted even when the load fails.
    EXPECT_TRUE(load(packed, "game.dat", dataMemberPassword())) << log.text();
    expectUpgraded(packed, version);
    unmountComposedFile(TFilePath(archive));
}

// 25, 31, 36 and 40 are each the last version before a change that expectUpgraded checks, at 26,
// 32, 37 and 41. Version 10 is older than 18 and so has its frames stored as plain pictures.
INSTANTIATE_TEST_SUITE_P(Versions, GameUpgradeEndToEndTest, ::testing::Values(10, 22, 25, 31, 36, 40));

}  // namespace
