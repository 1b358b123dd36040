/*
 * Checks what TGameProbe reports about a small demo game that the fixture writes to a temporary
 * directory, once as an archive and once as an editor project. A sound file must give its format
 * version, name and counts; a bad one must give a failure text that also ends a line of the log.
 * The free functions between the tests derive damaged copies from the fixture's files and answer
 * their paths. Where the log is compared, the capture has to be opened before the probe runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/ComposedFiles.h"
#include "files/File.h"
#include "files/FilePath.h"
#include "files/FileSecrets.h"
#include "schema/GameFileWriter.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/upgrade/GameUpgrade.h"
#include "shell/GameProbe.h"
#include "store/DataRefList.h"
#include "store/SpriteDef.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "tools/DemoGame.h"

namespace {

constexpr const char* kArchive = TDemoGame::kArchive;
constexpr const char* kProject = "demo.kvd";
// The escape \x89 stops at P, which is no hex digit, so the string is eight bytes long. That is
// the count firstBytes is asked for when the pictures are compared with it.
const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

// The demo game in a temporary directory, written by the builder's code, and beside it the
// same game as an editor project.
class GameProbeTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs on files that were
    // only half written. The project comes from a second game filled by the same build call, not
    // from reading the archive back.
    void SetUp() override {
        const TDemoGame demo(dir_.path());
        ASSERT_TRUE(demo.write(kArchive));
        TKorvantineAdventure game;
        demo.build(game);
        ASSERT_TRUE(writeGameFile(game, dir_.file(kProject)));
    }

    // Only the archive is left: the loose files go.
    void removeLooseFiles() const {
        // Neither call throws when its path does not exist. Once these are gone, a load by the
        // same path can only be answered by the mounted archive.
        std::filesystem::remove_all(dir_.file("pics"));
        std::filesystem::remove(dir_.file(TDemoGame::kGameData));
        std::filesystem::remove(dir_.file(TDemoGame::kLoadingData));
    }

    TTempDir dir_;
};

// Every picture path that the game's screens, objects, person and loading screen name.
std::vector<TFilePath> picturesNamed(TKorvantineAdventure& game) {
    // Paths are kept in walking order and duplicates stay in: a picture named by two records is
    // simply checked twice.
    std::vector<TFilePath> paths;
    TDataRefList records;
    game.getTableObjects(TableIndex::Screens, records, true);
    for (records.rewind(); !records.atEnd(); records.next())
        paths.push_back(records.current().getSprite(XmlId::ScreenSprite).getPath());
    game.getTableObjects(TableIndex::Sprites, records, true);
    for (records.rewind(); !records.atEnd(); records.next())
        paths.push_back(records.current().getSprite(XmlId::SpriteSprite).getPath());
    game.getTableObjects(TableIndex::Animations, records, true);
    for (records.rewind(); !records.atEnd(); records.next())
        paths.push_back(records.current().getSprite(XmlId::AnimationStandingSprite).getPath());
    // The loading picture is fetched through the root's link to the loading record, not by walking
    // a table.
    paths.push_back(game.getRoot().getLink(XmlId::GameLoading).getSprite(XmlId::LoadingSprite).getPath());
    return paths;
}

// A file that does not open gives an empty string, and bytes that the read does not fill stay
// zero. Neither can equal the PNG signature, so the caller's comparison fails cleanly in both
// cases.
std::string firstBytes(const TFilePath& path, int count) {
    TFile file;
    if (!file.Open(path)) return "";
    std::string bytes(static_cast<std::size_t>(count), '\0');
    file.ReadBlock(reinterpret_cast<uint8_t*>(bytes.data()), count);
    return bytes;
}

TEST_F(GameProbeTest, DemoGameLoadsFromItsArchiveAndAsAProject) {
    TKorvantineAdventure game;
    TDemoGame(dir_.path()).build(game);
    // The same game again, written as format version 41. Its row shows that the report carries the
    // version found in the file, while the name and the counts do not change with it.
    TGameFileOptions older;
    older.version = 41;
    ASSERT_TRUE(writeGameFile(game, dir_.file("older.kvd"), older));
    const struct {
        std::string file;
        int version;
    } rows[] = {{kArchive, 42}, {kProject, 42}, {"older.kvd", 41}};
    for (const auto& row : rows) {
        const TGameReport report = TGameProbe().probe(dir_.file(row.file));
        EXPECT_TRUE(report.loaded) << row.file << ": " << report.failure;
        EXPECT_EQ(report.version, row.version) << row.file;
        EXPECT_EQ(report.name, TDemoGame::kName) << row.file;
        EXPECT_EQ(report.screens, TDemoGame::kScreens) << row.file;
        EXPECT_EQ(report.objects, TDemoGame::kObjects) << row.file;
        EXPECT_EQ(report.persons, TDemoGame::kPersons) << row.file;
    }
    EXPECT_EQ(TGameProbe().probe(dir_.file(kArchive)).describe(),
              "game: \"Demo\", format version 42, screens 3, objects 10, persons 1");
}

TEST_F(GameProbeTest, ArchiveHoldsTheLoadingDataAndEveryPictureTheGameNames) {
    removeLooseFiles();
    // The mount comes after the loose files are removed and before loadGame, which is given
    // ordinary paths inside the directory. Two passwords are in play: one for the archive, another
    // for the data members in it.
    ASSERT_TRUE(mountComposedFile(TFilePath(dir_.file(kArchive)), gameArchivePassword()));
    TKorvantineAdventure loading;
    ASSERT_TRUE(loading.loadGame(dir_.file(TDemoGame::kLoadingData), dataMemberPassword()));
    const TDataRef root = loading.getRoot();
    EXPECT_EQ(root.getPoint(XmlId::WindowResolution).x, 640);
    EXPECT_EQ(root.getPoint(XmlId::WindowResolution).y, 480);
    EXPECT_EQ(root.getLink(XmlId::GameStandardLanguage).getName(), "English");
    EXPECT_FALSE(root.getString(XmlId::About).empty());
    const TDataRef status = root.getLink(XmlId::GameLoading).getLink(XmlId::LoadingStatusSpriteLink);
    EXPECT_EQ(status.getSprite(XmlId::SpriteSprite).getPath().getNameWithExtension(), "status.png");

    TKorvantineAdventure game;
    ASSERT_TRUE(game.loadGame(dir_.file(TDemoGame::kGameData), dataMemberPassword()));
    for (const TFilePath& picture : picturesNamed(game)) {
        // FindMember answers an index, so 0 is a hit too. Reading the first eight bytes then
        // proves that the member opens by its path and really holds a PNG.
        EXPECT_GE(globalComposedFiles().FindMember(picture), 0) << picture.getFullName();
        EXPECT_EQ(firstBytes(picture, 8), kPngSignature) << picture.getFullName();
    }
}

// The std::function lets a row hold either a lambda or one of the free functions below. An empty
// name means that the damage could not be made, and the test stops there.
struct DamageRow {
    const char* what;
    // Makes the damaged game file in dir from the demo's files and answers its name.
    std::function<std::string(const TTempDir& dir)> damage;
};

// A length past the end is cut back by substr and copies the whole archive, so the length has to
// be smaller than the file for any damage to happen.
std::string cutArchive(const TTempDir& dir, std::size_t length) {
    return dir.write("cut.kvn", dir.read(kArchive).substr(0, length));
}

// The archive whole, with the second half of its game data member overwritten.
std::string spoilGameData(const TTempDir& dir) {
    // Mounted in a local object, apart from the global composed files, just to learn where the
    // member lies.
    TComposedFiles archive;
    if (!archive.Mount(TFilePath(dir.file(kArchive)), gameArchivePassword(), true)) return "";
    const TComposedFileEntry& member = archive.entry(archive.FindMember(TFilePath(TDemoGame::kGameData)));
    std::string bytes = dir.read(kArchive);
    // A member of 1000 bytes at offset 200 gets half = 500, and bytes 700 to 1199 become zero.
    // Exactly as many bytes go in as come out, so the file length and the directory stay right and
    // only the member's data is wrong. With an odd size the last byte is left alone.
    const std::size_t half = static_cast<std::size_t>(member.size / 2);
    bytes.replace(static_cast<std::size_t>(member.offset) + half, half, half, '\0');
    return dir.write("spoilt.kvn", bytes);
}

// XOR with a value other than zero changes the byte whatever it was: 0x00 becomes 0x5A and 0x5A
// becomes 0x00. The offset must lie inside the archive.
std::string flipByte(const TTempDir& dir, std::size_t offset) {
    std::string bytes = dir.read(kArchive);
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x5A);
    return dir.write("flipped.kvn", bytes);
}

// A real archive that holds the loading data only.
std::string withoutGameData(const TTempDir& dir) {
    TComposedFiles archive;
    // Takes the loose loading data that SetUp left in the directory, so removeLooseFiles must not
    // have run before.
    archive.AddFile(TFilePath(dir.file(TDemoGame::kLoadingData)));
    archive.Write(TFilePath(dir.file("nogame.kvn")), gameArchivePassword());
    return dir.file("nogame.kvn");
}

// An archive whose game data member is empty.
std::string emptyGameData(const TTempDir& dir) {
    // The folder lets the empty file be called game.dat without overwriting anything that lies
    // beside the demo archive.
    dir.write("empty/game.dat", "");
    TComposedFiles archive;
    archive.AddFile(TFilePath(dir.file("empty/game.dat")));
    archive.Write(TFilePath(dir.file("emptydata.kvn")), gameArchivePassword());
    return dir.file("emptydata.kvn");
}

TEST_F(GameProbeTest, ProjectsCutShortSayWhereTheyEnd) {
    const std::string rootTag = "<KorvantineAdventure version = \"42\">\r\n";
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } rows[] = {
        {"empty", "", "XML Error line 1: the file ends; expected KorvantineAdventure"},
        {"a lone <", "<", "XML Error line 1: the file ends; expected KorvantineAdventure"},
        {"the root tag alone", rootTag, "XML Error line 2: the file ends; expected Game"},
        {"version 0", "<KorvantineAdventure version = \"0\">", "unsupported format version 0 in "},
    };
    for (const auto& row : rows) {
        TLogCapture log;
        const TGameReport report = TGameProbe().probe(dir_.write("cut.kvd", row.text));
        EXPECT_FALSE(report.loaded) << row.what;
        // Searched for, not compared whole, because a reason may be just a part of the failure:
        // the one for version 0 stops after "in ".
        EXPECT_NE(report.failure.find(row.reason), std::string::npos) << row.what << ": " << report.failure;
        EXPECT_TRUE(log.contains(report.failure + "\n")) << row.what;
    }
    // An empty member inside an archive must give the very text that an empty project gives.
    const TGameReport emptyMember = TGameProbe().probe(emptyGameData(dir_));
    EXPECT_EQ(emptyMember.failure, "XML Error line 1: the file ends; expected KorvantineAdventure");
}

TEST_F(GameProbeTest, AGameThatFailsItsUpgradeSaysWhy) {
    TKorvantineAdventure game;
    TDemoGame(dir_.path()).build(game);
    // The file is written without trouble and its version can be read; loading fails only
    // afterwards. That is why the report below has version 42 although loaded is false.
    game.getRoot().clearLink(XmlId::GameFirstPerson);
    ASSERT_TRUE(writeGameFile(game, dir_.file("nobody.kvd")));
    TLogCapture log;
    const TGameReport report = TGameProbe().probe(dir_.file("nobody.kvd"));
    EXPECT_FALSE(report.loaded);
    EXPECT_EQ(report.version, 42);
    EXPECT_EQ(report.failure, kNoFirstPersonLine);
    EXPECT_TRUE(log.contains(report.failure + "\n"));
}

TEST_F(GameProbeTest, DamagedGameFilesGiveAFailedReportWithTheLogLine) {
    // Each row writes its copy under a name of its own and only reads the demo's files, so the
    // rows do not depend on their order.
    const DamageRow rows[] = {
        {"missing", [](const TTempDir& dir) { return dir.file("missing.kvn"); }},
        {"empty", [](const TTempDir& dir) { return dir.write("empty.kvn", ""); }},
        {"text without magic", [](const TTempDir& dir) { return dir.write("text.kvn", "hello, world"); }},
        {"cut in the directory", [](const TTempDir& dir) { return cutArchive(dir, 20); }},
        {"entry count damaged", [](const TTempDir& dir) { return flipByte(dir, 6); }},
        {"game data spoilt", spoilGameData},
        {"no game data", withoutGameData},
        {"project not XML", [](const TTempDir& dir) { return dir.write("bad.kvd", "\x01\x02 no xml"); }},
        {"project cut short",
         [](const TTempDir& dir) {
             const std::string project = dir.read(kProject);
             return dir.write("short.kvd", project.substr(0, project.size() / 2));
         }},
    };
    for (const DamageRow& row : rows) {
        const std::string file = row.damage(dir_);
        ASSERT_FALSE(file.empty()) << row.what;
        // Opened after the damage is done, so that lines logged while the file was being made are
        // not taken for the probe's.
        TLogCapture log;
        const TGameReport report = TGameProbe().probe(file);
        EXPECT_FALSE(report.loaded) << row.what;
        EXPECT_FALSE(report.failure.empty()) << row.what;
        EXPECT_TRUE(log.contains(report.failure + "\n")) << row.what << ": " << report.failure;
        EXPECT_EQ(report.describe(), "game: does not load: " + report.failure) << row.what;
    }
}

}  // namespace
