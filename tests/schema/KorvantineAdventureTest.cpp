/*
 * Checks the game store as a whole: what a freshly built one holds, what newGame() brings back,
 * when a language may be deleted, and how random values are drawn. The tests work on real stores
 * and read the fields back through record references. Where chance or time plays a part, a
 * TTestRandom object is created before the store and fixes the seed or the second, so the results
 * can be repeated.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "schema/KorvantineAdventure.h"
#include "schema/LinkTargets.h"
#include "schema/TableIndex.h"
#include "schema/TestRandom.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"
#include "support/LogCapture.h"

namespace {

TEST(KorvantineAdventureTest, NewStoreHoldsTheNewGameDefaults) {
    TKorvantineAdventure game;
    const TDataRef root = game.getRoot();
    EXPECT_EQ(root.getPoint(XmlId::WindowResolution).x, 640);
    EXPECT_EQ(root.getPoint(XmlId::WindowResolution).y, 480);
    EXPECT_EQ(root.getInt(XmlId::GameFadeDelay), 300);
    EXPECT_EQ(root.getInt(XmlId::GameScrollSpeed), 300);
    EXPECT_EQ(root.getInt(XmlId::GameHoldTime), 600);
    EXPECT_EQ(root.getInt(XmlId::CommandBehaviour), 2);
    for (const int field : {XmlId::GameRightMouseClick, XmlId::GameLeftMouseDblClick,
                            XmlId::GameLeftMouseHold, XmlId::GameLeftMouseHolding})
        EXPECT_EQ(root.getInt(field), 0) << field;
    const std::vector<TDataRef> languages = linksOf(root, XmlId::GameLanguages);
    ASSERT_EQ(languages.size(), 1u);
    // The standard language must be the very record in the list, not a second one with equal
    // contents.
    EXPECT_EQ(root.getLink(XmlId::GameStandardLanguage), languages[0]);
    const TDataRef loading = root.getLink(XmlId::GameLoading);
    ASSERT_FALSE(loading.isNull());
    EXPECT_FALSE(loading.getLink(XmlId::LoadingStatusSpriteLink).isNull());
    EXPECT_EQ(game.getObjectCount(TableIndex::Sprites), 1);
    // std::stoi throws on text that does not start with a number, so this line also checks that
    // the id is stored as a decimal string.
    const int gameId = std::stoi(root.getString(XmlId::GameId));
    EXPECT_GE(gameId, 0);
    EXPECT_LE(gameId, TRandom::kMax);
    EXPECT_EQ(root.getName(), "Unbenannt");
}

TEST(KorvantineAdventureTest, StoresBuiltInOneSecondShareTheGameId) {
    TTestRandom random(1700000000);
    TKorvantineAdventure first;
    TKorvantineAdventure second;
    EXPECT_EQ(first.getRoot().getString(XmlId::GameId), second.getRoot().getString(XmlId::GameId));
    // Moving the clock on by a single second must be enough for a different id.
    random.setSeconds(1700000001);
    TKorvantineAdventure later;
    EXPECT_NE(later.getRoot().getString(XmlId::GameId), first.getRoot().getString(XmlId::GameId));
}

TEST(KorvantineAdventureTest, NewGameStartsAgainFromAnEmptyStore) {
    TKorvantineAdventure game;
    TDataRef root = game.getRoot();
    game.createObject(TableIndex::Screens, root, XmlId::ScreenLinks);
    EXPECT_TRUE(game.newGame());
    EXPECT_EQ(game.getObjectCount(TableIndex::Screens), 0);
    EXPECT_EQ(game.getObjectCount(TableIndex::Languages), 1);
    EXPECT_EQ(game.getObjectCount(TableIndex::Loadings), 1);
}

TEST(KorvantineAdventureTest, LastLanguageCannotBeDeleted) {
    TKorvantineAdventure game;
    TDataRef root = game.getRoot();
    TDataRef first = root.getLink(XmlId::GameStandardLanguage);
    std::string message;
    EXPECT_TRUE(TKorvantineAdventure::vetoLanguageDelete(first, message));
    EXPECT_EQ(message, "MFORBLAN");
    // With a second language in the store the first one may go, and the veto must leave the
    // message empty.
    game.createObject(TableIndex::Languages, root, XmlId::GameLanguages);
    message.clear();
    EXPECT_FALSE(TKorvantineAdventure::vetoLanguageDelete(first, message));
    EXPECT_EQ(message, "");
    TDataRefList owned;
    TDataRefList referrers;
    // It starts as true so that the false checked below must have been written by the call.
    bool veto = true;
    first.collectDependents(owned, referrers, 1, veto);
    EXPECT_FALSE(veto);
}

TEST(KorvantineAdventureTest, RandomValueStaysWithinItsBounds) {
    TTestRandom random(42);
    TKorvantineAdventure game;
    TDataRef root = game.getRoot();
    TDataRef screen = game.createObject(TableIndex::Screens, root, XmlId::ScreenLinks);
    TDataRef value = game.createObject(TableIndex::Values, screen, XmlId::ScreenValues);
    struct TCase {
        int min, max, low, high;
    };
    // Reversed bounds must act like ordered ones: for {5, 4} the term max - min + 1 is 0 and
    // cannot serve as a divisor. For INT_MIN to INT_MAX the same term is 4294967296, more than a
    // 32-bit int holds.
    const TCase cases[] = {
        {3, 3, 3, 3}, {1, 6, 1, 6}, {5, 4, 4, 5}, {-3, -4, -4, -3}, {INT_MIN, INT_MAX, INT_MIN, INT_MAX},
        {0, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        for (int roll = 0; roll < 1000; ++roll) {
            TKorvantineAdventure::setRandomValueInt(value, c.min, c.max);
            const int result = value.getInt(XmlId::ValueInt);
            // These are fatal checks, so the first value out of range ends the test instead of
            // printing up to a thousand failures.
            ASSERT_GE(result, c.low) << c.min << ".." << c.max;
            ASSERT_LE(result, c.high) << c.min << ".." << c.max;
        }
    }
}

// With ordered bounds the value is exactly min + rand() % (max - min + 1).
TEST(KorvantineAdventureTest, RandomValueFollowsTheRuntimeGenerator) {
    TTestRandom random(7);
    TKorvantineAdventure game;
    TDataRef root = game.getRoot();
    TDataRef screen = game.createObject(TableIndex::Screens, root, XmlId::ScreenLinks);
    TDataRef value = game.createObject(TableIndex::Values, screen, XmlId::ScreenValues);
    TRandom reference;
    // Both generators are seeded after the records exist, so numbers drawn while building the
    // store cannot shift one sequence against the other.
    reference.seed(99);
    random.seed(99);
    for (int roll = 0; roll < 20; ++roll) {
        TKorvantineAdventure::setRandomValueInt(value, 10, 16);
        // The bounds 10 and 16 give 16 - 10 + 1 = 7 possible values; a draw of 41 would give 10 +
        // 41 % 7 = 16.
        EXPECT_EQ(value.getInt(XmlId::ValueInt), 10 + reference.next() % 7);
    }
}

TEST(KorvantineAdventureTest, RuntimeGeneratorSequence) {
    TRandom random;
    // The expected numbers are the well-known start of rand() in the Windows C runtime after
    // srand(1).
    random.seed(1);
    EXPECT_EQ(random.next(), 41);
    EXPECT_EQ(random.next(), 18467);
    EXPECT_EQ(random.next(), 6334);
}

}  // namespace
