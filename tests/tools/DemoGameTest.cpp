/*
 * Checks the finished demo game as it is loaded from its archive, by following the links between
 * its records instead of relying on record ids. SetUp copies the archive into an empty directory,
 * mounts it and loads the game data through the mount. The tests then start from the root record,
 * from a whole table or from the action parts with a certain command; they go down through link
 * fields and up through getParent. Pictures, sounds and the movie are looked up as archive members
 * under the full names that the loaded records give.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "files/ComposedFiles.h"
#include "files/File.h"
#include "files/FilePath.h"
#include "files/FileSecrets.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"
#include "store/SpriteDef.h"
#include "support/TempDir.h"
#include "tools/DemoGame.h"

namespace {

// The constants up to kQuitGame are values of ActionPartCommand. kClickAtObject is a value of
// ActionExecutionType, a separate numbering, so equal numbers in the two have nothing to do with
// each other.
constexpr int kShowText = 23;
constexpr int kAddItem = 17;
constexpr int kPlaySound = 24;
constexpr int kStartDialog = 13;
constexpr int kPlayMovie = 66;
constexpr int kBeginCutscene = 67;
constexpr int kSaveGame = 35;
constexpr int kLoadGame = 36;
constexpr int kChangeScreen = 46;
constexpr int kQuitGame = 55;
constexpr int kClickAtObject = 8;  // never a click in the bag, which picks the item up
// A marker in a border's point list, not a place on the screen. Taken as a point, it would stretch
// the ground's left and top to -10000 and let nearly every place pass.
constexpr TPoint kAreaEnd{-10000, -10000};

// The demo archive as the build wrote it, alone in a directory, mounted, with its game data
// loaded from the archive.
class DemoGameTest : public ::testing::Test {
protected:
    // The directory holds nothing but the archive, so the mount has to come before loadGame. The
    // archive and the data member inside it each have a password of their own.
    void SetUp() override {
        std::filesystem::copy_file(DEMO_ARCHIVE, archive());
        ASSERT_TRUE(mountComposedFile(TFilePath(archive()), gameArchivePassword()));
        ASSERT_TRUE(game_.loadGame(dir_.file(TDemoGame::kGameData), dataMemberPassword()));
        root_ = game_.getRoot();
    }
    // GoogleTest calls this even when an assertion in SetUp failed. It runs before dir_ is
    // destroyed, so the archive is unmounted while its file still exists.
    void TearDown() override { unmountComposedFile(TFilePath(archive())); }

    std::string archive() const { return dir_.file(TDemoGame::kArchive); }

    // Copies the records into a vector, in the order of the list's cursor, so that tests can use
    // range loops and nest them freely.
    std::vector<TDataRef> table(int tableIndex) {
        TDataRefList records;
        game_.getTableObjects(tableIndex, records, true);
        std::vector<TDataRef> all;
        for (records.rewind(); !records.atEnd(); records.next()) all.push_back(records.current());
        return all;
    }

    // The action parts of the game that hold command.
    std::vector<TDataRef> partsOf(int command) {
        std::vector<TDataRef> parts;
        for (const TDataRef& part : table(TableIndex::ActionParts))
            if (part.getInt(XmlId::ActionPartCommand) == command) parts.push_back(part);
        return parts;
    }

    // Whether a path the game names (in the game's directory once loaded) is an archive member.
    static bool inArchive(const TFilePath& path) { return globalComposedFiles().FindMember(path) >= 0; }

    // Answers "" when the file cannot be opened, otherwise exactly count characters, which are
    // zero until the read fills them.
    static std::string firstBytes(const TFilePath& path, int count) {
        TFile file;
        if (!file.Open(path)) return "";
        std::string bytes(static_cast<std::size_t>(count), '\0');
        file.ReadBlock(reinterpret_cast<uint8_t*>(bytes.data()), count);
        return bytes;
    }

    // Members are destroyed in reverse order, so the root record goes first, then the game, and
    // the directory last.
    TTempDir dir_;
    TKorvantineAdventure game_;
    TDataRef root_;
};

// The list in link order. Tests compare such vectors with == and take the first entry as the first
// link.
std::vector<TDataRef> listOf(const TDataRef& record, int fieldId) {
    TDataRefList links;
    record.getLinkList(fieldId, links);
    std::vector<TDataRef> all;
    for (links.rewind(); !links.atEnd(); links.next()) all.push_back(links.current());
    return all;
}

// The words of a Text record in the game's one language.
std::string wordsOf(const TDataRef& text) {
    // A text without entries gives "", which the tests treat as having no words.
    const std::vector<TDataRef> entries = listOf(text, XmlId::TextAll);
    return entries.empty() ? "" : entries.front().getString(XmlId::TextLanguageText);
}

// The action that owns part.
TDataRef actionOf(const TDataRef& part) {
    return part.getParent();
}

TEST_F(DemoGameTest, TheFirstScreenIsWiderThanTheWindowAndScrolls) {
    const TDataRef first = root_.getLink(XmlId::FirstScreen);
    const TSpriteDef background = first.getSprite(XmlId::ScreenSprite);
    // right is the last column of the picture, hence the + 1. With a window 640 wide, a background
    // whose right is 639 is just as wide and fails; 640 is the first value that passes.
    EXPECT_GT(background.getRect().right + 1, root_.getPoint(XmlId::WindowResolution).x);
    EXPECT_TRUE(first.getBool(XmlId::ScreenScroll));
    EXPECT_TRUE(inArchive(background.getPath())) << background.getPath().getFullName();
    EXPECT_GE(listOf(first, XmlId::ScreenPoints).size(), 2u);
}

// The hero walks anywhere on the ground of a screen, so every way point and every place where
// he stands to use an object lies on it.
TEST_F(DemoGameTest, EveryPlaceTheHeroWalksToLiesOnTheGround) {
    int grounds = 0;
    for (const TDataRef& screen : table(TableIndex::Screens)) {
        std::vector<TPoint> border;
        screen.getPoints(XmlId::ScreenBorderPoints, border);
        // A screen without border points has no ground to check. The count at the end makes sure
        // that this does not skip the screens that matter.
        if (border.empty()) continue;
        ++grounds;
        // Starts from the first border point, not from zeros, which would pull the rectangle to
        // the screen's corner. The first point must therefore be a real one and not the end
        // marker.
        TRect ground{border.front().x, border.front().y, border.front().x, border.front().y};
        for (const TPoint& point : border) {
            if (point.x == kAreaEnd.x && point.y == kAreaEnd.y) continue;
            // The ground is taken as the box around all border points: (10,300), (600,300) and
            // (600,470) give left 10, top 300, right 600, bottom 470.
            ground = TRect{std::min(ground.left, point.x), std::min(ground.top, point.y),
                           std::max(ground.right, point.x), std::max(ground.bottom, point.y)};
        }
        std::vector<TPoint> places;
        for (const TDataRef& point : listOf(screen, XmlId::ScreenPoints))
            places.push_back(point.getPoint(XmlId::PointPosition));
        for (const TDataRef& object : listOf(screen, XmlId::ScreenObjects))
            places.push_back(object.getPoint(XmlId::ObjectPosition));
        for (const TPoint& place : places)
            EXPECT_TRUE(ground.contains(place)) << screen.getName() << " " << place.x << "," << place.y;
    }
    EXPECT_EQ(grounds, 2);
}

TEST_F(DemoGameTest, TheHeroWalksInFourDirectionsWithPicturesOfHisOwn) {
    const TDataRef hero = root_.getLink(XmlId::GameFirstPerson);
    ASSERT_FALSE(hero.isNull());
    EXPECT_FALSE(hero.getLink(XmlId::PersonStartObject).isNull());
    const std::vector<TDataRef> walks =
        listOf(hero.getLink(XmlId::PersonCurrentOutfit), XmlId::OutfitWalkAnimations);
    // Sets drop repeated values, so their sizes count different directions and different standing
    // pictures rather than walk records.
    std::set<int> directions;
    std::set<std::string> standing;
    for (const TDataRef& walk : walks) {
        directions.insert(walk.getInt(XmlId::AnimationDirection));
        std::vector<TSpriteDef> frames;
        // getSprites fills frames and answers a count; a walk needs at least two pictures to show
        // movement.
        EXPECT_GE(walk.getSprites(XmlId::AnimationSprites, frames), 2) << walk.getName();
        for (const TSpriteDef& frame : frames) EXPECT_TRUE(inArchive(frame.getPath())) << walk.getName();
        standing.insert(walk.getSprite(XmlId::AnimationStandingSprite).getPath().getFullName());
    }
    EXPECT_EQ(directions, (std::set<int>{0, 90, 180, 270}));
    // Four different file names show that no direction borrows the standing picture of another.
    EXPECT_EQ(standing.size(), 4u);
}

TEST_F(DemoGameTest, AnObjectOpensADialogOfSeveralChoices) {
    const std::vector<TDataRef> starts = partsOf(kStartDialog);
    ASSERT_FALSE(starts.empty());
    const TDataRef dialog = starts.front().getLink(XmlId::ActionPartLink);
    EXPECT_EQ(dialog.getId().tableIndex, TableIndex::Dialogs);
    // The part belongs to an action and the action to its owner, so two steps up must lead to an
    // object.
    EXPECT_EQ(actionOf(starts.front()).getParent().getId().tableIndex, TableIndex::Objects);
    const std::vector<TDataRef> choices = listOf(dialog, XmlId::DialogDialogParts);
    // An assertion that ends the test, because front() is called on the list further down.
    ASSERT_GE(choices.size(), 2u);
    for (const TDataRef& choice : choices) {
        EXPECT_FALSE(wordsOf(choice.getLink(XmlId::DialogPartText)).empty());
        EXPECT_FALSE(listOf(choice.getLink(XmlId::DialogPartAction), XmlId::ActionActionParts).empty());
    }
    // The first choice depends on a condition, so the test also covers a choice that is not always
    // offered.
    const TDataRef shownWhile = choices.front().getLink(XmlId::DialogPartCondition);
    EXPECT_EQ(shownWhile.getId().tableIndex, TableIndex::Conditions);
}

TEST_F(DemoGameTest, TheItemTakenIntoTheBagIsUsedOnAnotherObject) {
    const std::vector<TDataRef> takes = partsOf(kAddItem);
    ASSERT_EQ(takes.size(), 1u);
    const TDataRef item = takes.front().getLink(XmlId::ActionPartLink);
    EXPECT_EQ(item.getId().tableIndex, TableIndex::Objects);
    // The item vanishes from the screen once taken.
    EXPECT_FALSE(item.getLink(XmlId::ObjectCondition).isNull());
    // Negated, the condition hides the item when it holds, instead of showing it.
    EXPECT_TRUE(item.getBool(XmlId::ObjectConditionNegate));
    std::vector<TDataRef> usedOn;
    // An action that needs the item names it in ActionFixture, and the action's parent is the
    // object it is used on. There must be exactly one such object, and not the item itself.
    for (const TDataRef& action : table(TableIndex::Actions))
        if (action.getLink(XmlId::ActionFixture) == item) usedOn.push_back(action.getParent());
    ASSERT_EQ(usedOn.size(), 1u);
    EXPECT_NE(usedOn.front(), item);
    // Only an item picked up with the cursor can be used with the one command.
    EXPECT_TRUE(root_.getBool(XmlId::GameDragableObjects));
    const TDataRef hero = root_.getLink(XmlId::GameFirstPerson);
    const TDataRef bag = hero.getLink(XmlId::PersonCurrentInterface);
    int slots = 0;
    // Each comparison adds 1 when true, so slots counts the bag's buttons whose action is 0.
    for (const TDataRef& button : listOf(bag, XmlId::BagButtons))
        slots += button.getInt(XmlId::ButtonAction) == 0;
    EXPECT_GT(slots, 0);
    // Taken by a click on the screen only: in the bag the same click picks it up.
    EXPECT_EQ(actionOf(takes.front()).getInt(XmlId::ActionExecutionType), kClickAtObject);
}

TEST_F(DemoGameTest, TheChestOpensInACutsceneWithSpeechInPagesAndTheMovie) {
    const std::vector<TDataRef> movies = partsOf(kPlayMovie);
    ASSERT_EQ(movies.size(), 1u);
    const TFilePath movie = movies.front().getPath(XmlId::ActionPartPath);
    // The loaded path is compared with a full name in the test's directory, although the movie is
    // there only as a member of the mounted archive.
    EXPECT_EQ(movie.getFullName(), dir_.file(TDemoGame::kMovie));
    ASSERT_TRUE(inArchive(movie));
    // Twelve bytes cover the start of a RIFF file: the mark in bytes 0 to 3, a size in 4 to 7 and
    // the form type in 8 to 11.
    const std::string header = firstBytes(movie, 12);
    EXPECT_EQ(header.substr(0, 4), "RIFF");
    EXPECT_EQ(header.substr(8, 4), "AVI ");
    // Goes from the movie part up to its action and down again to all parts of that action, in the
    // order of its list.
    const std::vector<TDataRef> parts = listOf(actionOf(movies.front()), XmlId::ActionActionParts);
    ASSERT_FALSE(parts.empty());
    // The cutscene has to begin before anything else in the action, so the order of the parts
    // matters here.
    EXPECT_EQ(parts.front().getInt(XmlId::ActionPartCommand), kBeginCutscene);
    bool spokenInPages = false;
    for (const TDataRef& part : parts) {
        if (part.getInt(XmlId::ActionPartCommand) != kShowText) continue;
        const TDataRef text = part.getLink(XmlId::ActionPartLink);
        const TDataRef entry = listOf(text, XmlId::TextAll).front();
        // One text is enough, but it must have both a page tag and a sound; two texts with one of
        // them each would not do.
        spokenInPages |= wordsOf(text).find("<p") != std::string::npos &&
                         !entry.getPath(XmlId::TextLanguageSound).isEmpty();
    }
    EXPECT_TRUE(spokenInPages);
}

TEST_F(DemoGameTest, EverySoundAndTheMusicIsAWaveInTheArchive) {
    // Keyed by full name, so a sound used in several places counts once towards the total below.
    std::set<std::string> sounds;
    for (const TDataRef& screen : table(TableIndex::Screens))
        if (!screen.getPath(XmlId::BackgroundMusic).isEmpty())
            sounds.insert(screen.getPath(XmlId::BackgroundMusic).getFullName());
    // Checked before speech and effects are added, because only now does a filled set prove that
    // some screen has music.
    EXPECT_FALSE(sounds.empty());
    for (const TDataRef& entry : table(TableIndex::TextLanguages))
        if (!entry.getPath(XmlId::TextLanguageSound).isEmpty())
            sounds.insert(entry.getPath(XmlId::TextLanguageSound).getFullName());
    for (const TDataRef& part : table(TableIndex::ActionParts))
        if (part.getInt(XmlId::ActionPartCommand) == kPlaySound)
            sounds.insert(part.getPath(XmlId::ActionPartPath).getFullName());
    // Music, speech and played effects together; a sound added to the demo changes this number.
    EXPECT_EQ(sounds.size(), 3u);
    for (const std::string& sound : sounds) {
        EXPECT_TRUE(inArchive(TFilePath(sound))) << sound;
        const std::string header = firstBytes(TFilePath(sound), 12);
        EXPECT_EQ(header.substr(0, 4), "RIFF") << sound;
        EXPECT_EQ(header.substr(8, 4), "WAVE") << sound;
    }
}

TEST_F(DemoGameTest, TheSprayIsAParticleEffectOfAScreen) {
    const std::vector<TDataRef> particles = listOf(root_, XmlId::ParticlesLinks);
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_TRUE(inArchive(particles.front().getPath(XmlId::PartTexture)));
    const std::vector<TDataRef> effects = listOf(root_, XmlId::ParticleContainerLinks);
    ASSERT_EQ(effects.size(), 1u);
    // Compares the vectors link by link, so the effect must hold exactly the game's one particle
    // record.
    EXPECT_EQ(listOf(effects.front(), XmlId::ParticleSystemsLinks), particles);
    // Counts the screens that link to the effect; exactly one may.
    int shownOn = 0;
    for (const TDataRef& screen : table(TableIndex::Screens))
        shownOn += screen.getLink(XmlId::ScreenParticleSystem) == effects.front();
    EXPECT_EQ(shownOn, 1);
}

// A click, a right click, a double click and a long press each have something to do.
TEST_F(DemoGameTest, ObjectsAnswerEveryKindOfClick) {
    // Each execution type stands with the words to print when no action has it. The 13 here is not
    // the command kStartDialog.
    const std::pair<int, const char*> kinds[] = {
        {6, "the selected command"}, {16, "a right click"}, {13, "a double click"},
        {15, "a long press"},        {3, "an item used"},   {kClickAtObject, "a click with the hero there"}};
    for (const auto& [kind, what] : kinds) {
        int actions = 0;
        // Actions owned by anything but an object, such as the game itself, do not count.
        for (const TDataRef& action : table(TableIndex::Actions))
            actions += action.getInt(XmlId::ActionExecutionType) == kind &&
                       action.getParent().getId().tableIndex == TableIndex::Objects;
        EXPECT_GT(actions, 0) << what;
    }
}

TEST_F(DemoGameTest, AKeyOpensTheSaveMenuWhoseButtonsSaveLoadAndQuit) {
    const std::vector<TDataRef> changes = partsOf(kChangeScreen);
    ASSERT_EQ(changes.size(), 1u);
    // The action hangs in the game's own action list and not on an object, so it does not depend
    // on the screen shown.
    EXPECT_EQ(actionOf(changes.front()).getParentField(), XmlId::GameActions);
    const TDataRef menu = changes.front().getLink(XmlId::ActionPartLink);
    EXPECT_TRUE(menu.getBool(XmlId::ScreenMenu));
    std::vector<TRect> slots;
    // getRects answers the number of areas, and the menu must offer at least two.
    EXPECT_GE(menu.getRects(XmlId::ScreenSavegameAreas, slots), 2);
    EXPECT_FALSE(menu.getLink(XmlId::ScreenSavegameFont).isNull());
    for (const int command : {kSaveGame, kLoadGame, kQuitGame}) {
        const std::vector<TDataRef> parts = partsOf(command);
        ASSERT_EQ(parts.size(), 1u) << command;
        // The action's owner must itself belong to the menu, so the path is part, action, owner,
        // screen.
        EXPECT_EQ(actionOf(parts.front()).getParent().getParent(), menu) << command;
    }
}

}  // namespace
