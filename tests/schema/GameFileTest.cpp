/*
 * Writes games to a temporary directory, loads them back and compares the result with the
 * original. A game can be stored with readable names or with numeric ids, plain or scrambled with
 * a key, alone or inside an archive, and the tests run the same content through these forms. Files
 * written by hand check the ids independently of the writer. Other tests cover what older format
 * versions leave out, how damaged files are refused and logged, and how string values come back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "files/ComposedFiles.h"
#include "files/File.h"
#include "files/FilePath.h"
#include "files/FileSecrets.h"
#include "fixtures/GameArchive.h"
#include "fixtures/GameBuilder.h"
#include "fixtures/GameCompare.h"
#include "fixtures/GameFiller.h"
#include "fixtures/GamePictures.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"
#include "store/SpriteDef.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// A file that is neither read nor written, with the version and kind a comparison asks about.
class TVersionedFile : public TFile {
public:
    // The version and the kind are all that a comparison needs to decide which fields count, so no
    // file has to be opened.
    TVersionedFile(int version, bool saveGame) {
        SetVersions(version, TKorvantineAdventure::kCurrentVersion);
        SetSaveGame(saveGame);
    }
};

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// All differences are printed together. As an EXPECT, a mismatch marks the test as failed but lets
// it go on to the next comparison.
void expectSameGame(TKorvantineAdventure& expected, TKorvantineAdventure& actual, int version = 42) {
    const std::vector<std::string> differences =
        compareGames(expected, actual, TVersionedFile(version, false));
    EXPECT_TRUE(differences.empty()) << joined(differences);
}

class GameFileTest : public ::testing::Test {
protected:
    // A failed write is recorded as a test failure, yet the path is still returned, so a load that
    // follows may fail as well. The first failure reported is then the one to look at. An empty
    // key writes the file unscrambled, which lets tests search its text.
    std::string write(TKorvantineAdventure& game, const std::string& name, bool namesMode, int version = 42,
                      const std::string& key = "") {
        TGameFileOptions options;
        options.namesMode = namesMode;
        options.version = version;
        options.key = key;
        const std::string path = dir.file(name);
        EXPECT_TRUE(writeGameFile(game, path, options));
        return path;
    }

    TTempDir dir;
};

TEST_F(GameFileTest, TinyGameReadsTheSameInBothModes) {
    TKorvantineAdventure game;
    buildTinyGame(game);
    const std::string names = write(game, "game.kvd", true);
    const std::string numeric = write(game, "game.dat", false);
    // rfind with start position 0 can match only at the beginning, so this checks that the file
    // starts with exactly this text, line ends and tab included.
    EXPECT_EQ(dir.read("game.kvd")
                  .rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
                         "<KorvantineAdventure version = \"42\">\r\n\t<Game id = \"1\" order = \"1\" "
                         "name = \"Demo\" GameId = \"4711\"",
                         0),
              0u);
    // The same two elements in numeric form: 50 stands for KorvantineAdventure, 17 for version, 66
    // for Game, and 13, 14, 12 and 320 for id, order, name and GameId.
    EXPECT_NE(
        dir.read("game.dat").find("<50 17 = \"42\"><66 13 = \"1\" 14 = \"1\" 12 = \"Demo\" 320 = \"4711\""),
        std::string::npos);
    TKorvantineAdventure fromNames;
    TKorvantineAdventure fromNumbers;
    ASSERT_TRUE(fromNames.loadGame(names, ""));
    ASSERT_TRUE(fromNumbers.loadGame(numeric, ""));
    // The first comparison ties the names file to the game in memory, the second ties the numeric
    // file to the names file, so both are covered.
    expectSameGame(game, fromNames);
    expectSameGame(fromNames, fromNumbers);
    EXPECT_EQ(fromNames.getObjectCount(TableIndex::Animations), 4);
    EXPECT_EQ(fromNames.getRoot().getLink(XmlId::GameFirstPerson).getName(), "Hero");
}

// Without PLAYER_FIXTURES the path begins at /schema/, and the ASSERT on loading stops the test
// there instead of a null pointer reaching std::string.
std::string fixture(const std::string& name) {
    const char* fixtures = std::getenv("PLAYER_FIXTURES");
    return std::string(fixtures != nullptr ? fixtures : "") + "/schema/" + name;
}

// A game written by hand in both modes: proves the ids themselves, not only their symmetry.
TEST_F(GameFileTest, HandWrittenGameReadsTheSameInBothModes) {
    TKorvantineAdventure names;
    TKorvantineAdventure numbers;
    ASSERT_TRUE(names.loadGame(fixture("tiny-names.kvd"), ""));
    ASSERT_TRUE(numbers.loadGame(fixture("tiny-numeric.dat"), ""));
    // Once both games are known to be equal, it is enough to look at the values of the numeric
    // one.
    expectSameGame(names, numbers);
    const TDataRef root = numbers.getRoot();
    EXPECT_EQ(root.getName(), "Tiny");
    EXPECT_EQ(root.getString(XmlId::GameId), "4711");
    EXPECT_EQ(root.getString(XmlId::About), "About it");
    EXPECT_EQ(root.getInt(XmlId::GameFadeDelay), 250);
    EXPECT_TRUE(root.getBool(XmlId::GameFullScreenIntro));
    EXPECT_EQ(root.getInt(XmlId::GameLeftMouseHold), 2);
    EXPECT_EQ(root.getPoint(XmlId::WindowResolution).x, 800);
    const TDataRef english = root.getLink(XmlId::GameStandardLanguage);
    EXPECT_EQ(english.getName(), "English");
    // Links and parents are compared as references to records, so this checks that the language
    // hangs below the root itself and not only that the names agree. The text entry further down
    // must lead to this same language record.
    EXPECT_EQ(english.getParent(), root);
    TDataRefList texts;
    numbers.getTableObjects(TableIndex::Texts, texts, false);
    const TDataRef text = texts.at(0);
    TDataRefList entries;
    text.getLinkList(XmlId::TextAll, entries);
    ASSERT_EQ(entries.count(), 1);
    EXPECT_EQ(entries.at(0).getString(XmlId::TextLanguageText), "Hello");
    EXPECT_EQ(entries.at(0).getLink(XmlId::TextLanguageLanguage), english);
    TDataRefList sprites;
    numbers.getTableObjects(TableIndex::Sprites, sprites, false);
    const TSpriteDef sprite = sprites.at(0).getSprite(XmlId::SpriteSprite);
    EXPECT_EQ(sprite.getName(), "pic");
    EXPECT_EQ(sprite.getPause(), 5);
    EXPECT_EQ(sprite.getRect().left, 4);
    EXPECT_EQ(sprite.getRect().bottom, 30);
    EXPECT_TRUE(sprite.isAlphaTransparent());
    TDataRefList points;
    numbers.getTableObjects(TableIndex::Points, points, false);
    ASSERT_EQ(points.count(), 2);
    // PointRelations holds a list. Read as a single link it is null, although the list read below
    // contains the second point.
    EXPECT_EQ(points.at(0).getLink(XmlId::PointRelations).isNull(), true);
    TDataRefList relations;
    points.at(0).getLinkList(XmlId::PointRelations, relations);
    EXPECT_EQ(relations.at(0), points.at(1));
    TDataRefList values;
    numbers.getTableObjects(TableIndex::Values, values, false);
    EXPECT_EQ(values.at(0).getInt(XmlId::ValueInt), 7);
    EXPECT_EQ(values.at(0).getInt(XmlId::ValueRandomMax), 9);
}

TEST_F(GameFileTest, EveryFieldSurvivesBothModesAndAScrambledFile) {
    TKorvantineAdventure game;
    // The game is filled for a version 42 game file, the same version and kind that expectSameGame
    // compares by, so the fields that are filled are also the ones looked at.
    fillEveryField(game, TVersionedFile(42, false), dir.path());
    struct TCase {
        const char* name;
        bool namesMode;
        const char* key;
    };
    const TCase cases[] = {
        {"names.kvd", true, ""}, {"numeric.dat", false, ""}, {"scrambled.dat", false, "secret"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The key used for writing must be given again for loading. Only the scrambled case has
        // one; the other two pass an empty key both times.
        const std::string path = write(game, c.name, c.namesMode, 42, c.key);
        TKorvantineAdventure read;
        ASSERT_TRUE(read.loadGame(path, c.key));
        expectSameGame(game, read);
    }
}

TEST_F(GameFileTest, GameArchiveHoldsGameAndLoadingData) {
    TKorvantineAdventure game;
    fillEveryField(game, TVersionedFile(42, false), dir.path());
    const std::string archive = dir.file("demo.kvn");
    ASSERT_TRUE(writeGameArchive(game, archive, dir.path()));
    // After mounting, the members are opened by their bare names, without the path of the archive.
    ASSERT_TRUE(mountComposedFile(TFilePath(archive), gameArchivePassword()));
    for (const char* member : {"game.dat", "load.dat"}) {
        TKorvantineAdventure read;
        // An EXPECT keeps the loop running when a member can't be loaded. An ASSERT would leave
        // the test at once and skip the unmount below.
        EXPECT_TRUE(read.loadGame(member, dataMemberPassword())) << member;
        expectSameGame(game, read);
    }
    unmountComposedFile(TFilePath(archive));
}

// Each version writes and reads only what it stores.
TEST_F(GameFileTest, OlderVersionsStoreOnlyTheirFieldsAndTables) {
    TKorvantineAdventure game;
    buildTinyGame(game);
    struct TCase {
        int version;
        const char* present;
        const char* absent;
    };
    // Several rows sit on both sides of a change: FixtureScreen is there at 25 and gone at 26,
    // where GameFixtures takes its place, and GameHoldTime is missing at 36 and present at 37. The
    // search texts keep the opening bracket or the spaces around a name, so that a longer name
    // containing it doesn't match.
    const TCase cases[] = {
        {25, "<FixtureScreen ", "<GameFixtures>"},
        {26, "<GameFixtures>", "<FixtureScreen "},
        {36, "<Loadings ", " GameHoldTime = "},
        {37, " GameHoldTime = ", "<Particles "},
        {41, "<Particles ", "<GameDialogScrollUp "},
        {40, "<GameDialogScrollUp ", "<ParticleContainers "},
        {24, "<Values ", "<Loadings "},
        {23, "<TextLanguages ", "<Values "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.version);
        const std::string name = "v" + std::to_string(c.version) + ".kvd";
        write(game, name, true, c.version);
        const std::string text = dir.read(name);
        EXPECT_NE(text.find(c.present), std::string::npos);
        EXPECT_EQ(text.find(c.absent), std::string::npos);
    }
    // An older file must be readable as well as writable; version 26 stands in for the others
    // here.
    TKorvantineAdventure read;
    EXPECT_TRUE(read.loadGame(dir.file("v26.kvd"), ""));
}

TEST_F(GameFileTest, DamagedFilesFailWithALogLine) {
    TKorvantineAdventure game;
    buildTinyGame(game);
    write(game, "good.kvd", true);
    const std::string good = dir.read("good.kvd");
    // Replaces the first occurrence only. If the text to replace is missing, the case is reported
    // as failed, because an undamaged copy would otherwise be loaded and blamed on the reader.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct TCase {
        const char* name;
        std::string text;
        const char* logged;
    };
    // Versions 0 and -1 lie below the accepted range and 43 is one above the 42 written here. A
    // version that isn't a number is logged as it was written, and a missing one as (none). The
    // self-closing table means the same as the original in XML, but this reader insists on
    // separate opening and closing tags.
    const TCase cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "cannot read the game file"},
        {"mis-nested", replaced("</Points>", "</Objects>"), "XML Error"},
        {"no version", replaced(" version = \"42\"", ""), "unsupported format version (none) in "},
        {"version 0", replaced(" version = \"42\"", " version = \"0\""), "unsupported format version 0 in "},
        {"version -1", replaced(" version = \"42\"", " version = \"-1\""),
         "unsupported format version -1 in "},
        {"version abc", replaced(" version = \"42\"", " version = \"abc\""),
         "unsupported format version abc in "},
        {"version 43", replaced(" version = \"42\"", " version = \"43\""),
         "unsupported format version 43 in "},
        {"self-closing table",
         replaced("<Cursors newId = \"0\" tableId = \"15\">\r\n\t</Cursors>",
                  "<Cursors newId = \"0\" tableId = \"15\" />"),
         "XML Error"},
        {"empty", "", "cannot read the game file"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps a line logged for an earlier case from satisfying this
        // one.
        TLogCapture log;
        TKorvantineAdventure read;
        const TLoadResult result = read.loadGame(dir.write("bad.kvd", c.text), "");
        EXPECT_FALSE(result.loaded);
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        // The failure text handed to the caller must also end a line of the log, so both tell the
        // same reason.
        EXPECT_TRUE(log.contains(result.failure + "\n")) << result.failure;
    }
}

TEST_F(GameFileTest, StringValuesKeepTheirBytes) {
    TKorvantineAdventure game;
    TDataRef root = game.getRoot();
    // Values that look like a flag, a number or a fraction must stay strings, and markup
    // characters must come back unchanged. The line feed is the exception: it is read back as
    // <br>.
    const std::pair<std::string, std::string> cases[] = {
        {"T", "T"}, {"42", "42"},       {"1.500000", "1.500000"},
        {"", ""},   {"a\nb", "a<br>b"}, {"<&\"'>", "<&\"'>"},
    };
    for (const auto& [stored, readBack] : cases) {
        root.setString(XmlId::Description, stored);
        // Both modes write to the same file name, so each round replaces the file of the round
        // before.
        for (const bool namesMode : {true, false}) {
            TKorvantineAdventure read;
            ASSERT_TRUE(read.loadGame(write(game, "strings.kvd", namesMode), ""));
            EXPECT_EQ(read.getRoot().getString(XmlId::Description), readBack) << stored;
        }
    }
}

// The first 8 bytes are compared with the PNG signature. A missing or short file gives a shorter
// string and fails the comparison without an exception.
TEST_F(GameFileTest, TinyGamePicturesArePngFiles) {
    ASSERT_TRUE(writeTinyGamePictures(dir.path()));
    for (const char* name : {"pics/room.png", "pics/door.png", "pics/font.png", "pics/hero.png"})
        EXPECT_EQ(dir.read(name).substr(0, 8), "\x89PNG\r\n\x1a\n") << name;
}

}  // namespace
