/*
 * Checks the repairs that an upgrade makes even on a game that is already at version 42. They
 * cover texts, objects without a position, empty object pictures, random values and dialog parts.
 * Most tests build good and bad records side by side, run one upgrade and check that only the bad
 * ones changed. The last test upgrades the same game several times to show what decides the
 * returned result.
 */
#include <gtest/gtest.h>

#include "TestRandom.h"
#include "UpgradeTestGame.h"
#include "schema/upgrade/UpgradeFixups.h"
#include "schema/upgrade/UpgradeRecords.h"
#include "support/LogCapture.h"

namespace {

TEST(UpgradeFixupsTest, TextsLoseBreakTagsAndTrailingBlanks) {
    // Blanks and line breaks at the end go, but the first character is kept, so three blanks leave
    // one. In the last case only the inner tag matches, and the line break put in its place keeps
    // the outer pieces from forming a new tag.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {{"ab  ", "ab"}, {"   ", " "}, {"a\n", "a"},       {" \n", " "},
                 {"a", "a"},     {"", ""},     {"x<br>y", "x\ny"}, {"<br<br>>", "<br\n>"}};
    TUpgradeTestGame test;
    // A screen without a first person makes this upgrade return false, as the last test shows; the
    // texts are repaired all the same.
    test.addScreen();
    for (const auto& c : cases) {
        TDataRef text = test.add(TableIndex::Texts, test.root(), XmlId::GameTexts);
        test.add(TableIndex::TextLanguages, text, XmlId::TextAll).setString(XmlId::TextLanguageText, c.text);
    }
    // In this field break tags are converted too, but the blank at the end stays.
    test.root().setString(XmlId::About, "one<br>two ");
    test.upgrade(42);
    const auto texts = test.records(TableIndex::TextLanguages);
    // The loop pairs records with cases by index, so the counts must match first.
    ASSERT_EQ(texts.size(), std::size(cases));
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].getString(XmlId::TextLanguageText), cases[i].expected) << cases[i].text;
    }
    EXPECT_EQ(test.root().getString(XmlId::About), "one\ntwo ");
}

TEST(UpgradeFixupsTest, ObjectWithoutPositionTakesTheNearestScreenPoint) {
    TUpgradeTestGame test;
    TDataRef screen = test.addScreen();
    TDataRef lonely = test.addScreen("empty");
    const auto object = [&](TDataRef& on, TPoint centre) {
        TDataRef made = test.add(TableIndex::Objects, on, XmlId::ScreenObjects);
        // A position of (-1,-1) stands for none and is what makes an object a candidate.
        made.setPoint(XmlId::ObjectPosition, {-1, -1});
        made.setPoint(XmlId::ObjectAreaCenter, centre);
        return made;
    };
    // Centre (10,10): (11,11) lies at 2 and (9,9) at 0, because of the +1.
    test.addPoint(screen, XmlId::ScreenPoints, {11, 11});
    // One is added to the point before the centre is taken off: 11 + 1 - 10 gives (2,2), a
    // distance of 2.83 cut to 2, while 9 + 1 - 10 gives (0,0).
    test.addPoint(screen, XmlId::ScreenPoints, {9, 9});
    TDataRef nearest = object(screen, {10, 10});
    // Truncated distances 2.2 -> 2 and 2.9 -> 2: the first listed wins.
    TDataRef other = test.addScreen("ties");
    // With the centre at (0,0) and the added one, the three points count as (2,3), (2,1) and
    // (2,2).
    test.addPoint(other, XmlId::ScreenPoints, {1, 2});  // 3.6
    test.addPoint(other, XmlId::ScreenPoints, {1, 0});  // 2.24
    test.addPoint(other, XmlId::ScreenPoints, {1, 1});  // 2.83
    TDataRef tie = object(other, {0, 0});
    // This screen has no points to choose from, so the position stays at -1.
    TDataRef none = object(lonely, {-1, -1});
    TDataRef fixture = object(screen, {10, 10});
    // A fixture is left without a position although its screen has suitable points.
    fixture.setBool(XmlId::ObjectIsFixture, true);
    test.addPoint(screen, XmlId::ScreenPoints, {9, 9});
    test.upgrade(42);
    EXPECT_EQ(nearest.getPoint(XmlId::ObjectPosition).x, 9);
    EXPECT_EQ(tie.getPoint(XmlId::ObjectPosition).x, 1);
    EXPECT_EQ(tie.getPoint(XmlId::ObjectPosition).y, 0);
    EXPECT_EQ(none.getPoint(XmlId::ObjectPosition).x, -1);
    EXPECT_EQ(fixture.getPoint(XmlId::ObjectPosition).x, -1);
}

TEST(UpgradeFixupsTest, EmptyObjectPicturesGoAndRandomValuesAreRolled) {
    // Installed before the upgrade, so that the roll draws from this generator.
    TTestRandom random(1000);
    TUpgradeTestGame test;
    TDataRef screen = test.addScreen();
    TDataRef object = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    // A picture record without a picture. The count of 1 below shows that the record itself is
    // deleted, not just its link.
    test.add(TableIndex::Sprites, object, XmlId::ObjectSprite);
    TDataRef shown = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    test.add(TableIndex::Sprites, shown, XmlId::ObjectSprite)
        .setSprite(XmlId::SpriteSprite, TUpgradeTestGame::picture("a.png", {0, 0, 9, 9}));
    TDataRef value = test.add(TableIndex::Values, screen, XmlId::ScreenValues);
    value.setBool(XmlId::ValueRandom, true);
    // Equal bounds make the result 3 whatever number is drawn.
    value.setInt(XmlId::ValueRandomMin, 3);
    value.setInt(XmlId::ValueRandomMax, 3);
    test.upgrade(42);
    EXPECT_TRUE(object.getLink(XmlId::ObjectSprite).isNull());
    EXPECT_EQ(test.records(TableIndex::Sprites).size(), 1u);
    EXPECT_FALSE(shown.getLink(XmlId::ObjectSprite).isNull());
    EXPECT_EQ(value.getInt(XmlId::ValueInt), 3);
}

TEST(UpgradeFixupsTest, DialogPartsGetAnActionWithOnePart) {
    TUpgradeTestGame test;
    TDataRef person = test.add(TableIndex::Persons, test.root(), XmlId::PersonLinks);
    TDataRef dialog = test.add(TableIndex::Dialogs, person, XmlId::PersonDialogs);
    // The three states a dialog part can arrive in: no action, an action without parts, and a
    // complete one that must not gain a second part.
    TDataRef bare = test.add(TableIndex::DialogParts, dialog, XmlId::DialogDialogParts);
    TDataRef withEmptyAction = test.add(TableIndex::DialogParts, dialog, XmlId::DialogDialogParts);
    TDataRef empty = test.add(TableIndex::Actions, withEmptyAction, XmlId::DialogPartAction);
    TDataRef full = test.add(TableIndex::DialogParts, dialog, XmlId::DialogDialogParts);
    TDataRef action = test.add(TableIndex::Actions, full, XmlId::DialogPartAction);
    test.add(TableIndex::ActionParts, action, XmlId::ActionActionParts).setInt(XmlId::ActionPartCommand, 5);
    test.upgrade(42);
    for (const TDataRef& part : {bare, withEmptyAction, full}) {
        const auto parts =
            TUpgradeTestGame::entries(part.getLink(XmlId::DialogPartAction), XmlId::ActionActionParts);
        ASSERT_EQ(parts.size(), 1u);
    }
    const TDataRef made =
        TUpgradeTestGame::entries(bare.getLink(XmlId::DialogPartAction), XmlId::ActionActionParts)[0];
    // The part that was made up has command 23 and links to a text record.
    EXPECT_EQ(made.getInt(XmlId::ActionPartCommand), 23);
    EXPECT_TRUE(TUpgradeRecords::isRecordOf(made.getLink(XmlId::ActionPartLink), TableIndex::Texts));
    // An action that is already there is filled, not replaced, so links to it stay good.
    EXPECT_EQ(empty, withEmptyAction.getLink(XmlId::DialogPartAction));
}

TEST(UpgradeFixupsTest, FirstPersonIsNeededOnlyWithScreens) {
    TUpgradeTestGame test;
    EXPECT_TRUE(test.upgrade(42));
    test.addScreen();
    // Starts after the first, successful run, so the message must come from the failing one.
    TLogCapture log;
    EXPECT_FALSE(test.upgrade(42));
    EXPECT_TRUE(
        log.contains("The game must have one person activated as first person in the game settings.\n"));
    test.root().setLink(XmlId::GameFirstPerson,
                        test.add(TableIndex::Persons, test.root(), XmlId::PersonLinks));
    EXPECT_TRUE(test.upgrade(42));
}

}  // namespace
