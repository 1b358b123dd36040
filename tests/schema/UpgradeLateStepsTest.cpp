/*
 * Checks what an upgrade does to game data of versions 23 to 41, with some runs at a newer version
 * to show that a step has stopped applying. The tests build old records, upgrade, and read them
 * again, partly through references taken before the upgrade. Such a reference reads as null once
 * its record is removed, which is how the tests tell moved records from kept ones. The upgrade
 * runs on through later steps, so a value can end up somewhere other than where the named step put
 * it.
 */
#include <gtest/gtest.h>

#include "TestRandom.h"
#include "UpgradeTestGame.h"
#include "schema/upgrade/UpgradeRecords.h"
#include "schema/upgrade/UpgradeSteps24To31.h"
#include "schema/upgrade/UpgradeSteps32To42.h"
#include "support/LogCapture.h"

namespace {

using Game = TUpgradeTestGame;

std::vector<TPoint> pointsOf(const TDataRef& record, int fieldId) {
    std::vector<TPoint> points;
    record.getPoints(fieldId, points);
    return points;
}

// Compares by file name alone, so the expected values need no directory.
std::string pathOf(const TSpriteDef& picture) {
    return picture.getPath().getNameWithExtension();
}

TEST(UpgradeLateStepsTest, BelowTwentyFourAnimationsMoveAndObjectsTakeTheirPoint) {
    Game test;
    TDataRef screen = test.addScreen();
    // The object only links to this point; the step copies the coordinates into the object's own
    // position.
    TDataRef point = test.addPoint(screen, XmlId::ScreenPoints, {40, 50});
    TDataRef object = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    object.setLink(XmlId::ObjectPoint, point);
    TDataRef owned = test.add(TableIndex::Animations, object, XmlId::ObjectAnimations);
    // The object's animation, with -1 loops, ends with 0 loops and without the move flag. The one
    // under the root keeps its 4 loops and gets the flag.
    owned.setInt(XmlId::AnimationNumberOfLoops, -1);
    TDataRef free = test.add(TableIndex::Animations, test.root(), XmlId::GameActions);
    free.setInt(XmlId::AnimationNumberOfLoops, 4);
    TDataRef bag = test.add(TableIndex::Bags, test.root(), XmlId::BagLinks);
    TDataRef command = test.add(TableIndex::Buttons, bag, XmlId::BagButtons);
    // Action 3 is split into two fields: type 0 and use 2.
    command.setInt(XmlId::ButtonAction, 3);
    test.upgrade(23);
    EXPECT_EQ(object.getPoint(XmlId::ObjectPosition).x, 40);
    EXPECT_FALSE(owned.getBool(XmlId::AnimationMove));
    EXPECT_EQ(owned.getInt(XmlId::AnimationNumberOfLoops), 0);
    EXPECT_TRUE(free.getBool(XmlId::AnimationMove));
    EXPECT_EQ(free.getInt(XmlId::AnimationNumberOfLoops), 4);
    EXPECT_EQ(command.getInt(XmlId::ButtonType), 0);
    EXPECT_EQ(command.getInt(XmlId::ButtonUse), 2);
}

TEST(UpgradeLateStepsTest, BelowTwentyFiveButtonPicturesGoIntoTheirRecords) {
    Game test;
    TDataRef bag = test.add(TableIndex::Bags, test.root(), XmlId::BagLinks);
    TDataRef button = test.add(TableIndex::Buttons, bag, XmlId::BagButtons);
    // The active picture sits in the button's old field and must arrive in the linked record. No
    // inactive picture is set, so that record exists but stays empty. It still counts below: the
    // removal of empty object pictures does not reach button records.
    button.setSprite(XmlId::ButtonSpriteActive, Game::picture("on.png", {0, 0, 9, 9}));
    test.upgrade(24);
    EXPECT_EQ(pathOf(button.getLink(XmlId::ButtonActiveSprite).getSprite(XmlId::SpriteSprite)), "on.png");
    EXPECT_TRUE(button.getLink(XmlId::ButtonInActiveSprite).getSprite(XmlId::SpriteSprite).isEmpty());
    // Step 1 made both button records and the step to 36 the loading status record; no
    // replaced record stays behind.
    EXPECT_EQ(test.records(TableIndex::Sprites).size(), 3u);
}

TEST(UpgradeLateStepsTest, BelowTwentySixFixturesAndTheLoadingScreenMove) {
    Game test;
    TDataRef fixtures = test.addScreen("fixtures");
    // The links from the root, not the screens' names, tell the upgrade which screens to take
    // apart.
    test.root().setLink(XmlId::FixtureScreen, fixtures);
    TDataRef lamp = test.add(TableIndex::Objects, fixtures, XmlId::ScreenObjects, "lamp");
    TDataRef loading = test.addScreen("loading");
    test.root().setLink(XmlId::LoadingScreen, loading);
    TSpriteDef back = Game::picture("load.png", {0, 0, 99, 99});
    // The loading record made from this screen comes out with its cover flag set. The game at the
    // end, which has no loading screen, gets the flag cleared.
    back.setName("hide");
    loading.setSprite(XmlId::ScreenSprite, back);
    loading.setPath(XmlId::BackgroundMusic, TFilePath("load.mid"));
    // The first point supplies the status picture's x of 10, by way of the later step to version
    // 36.
    test.addPoint(loading, XmlId::ScreenPoints, {10, 20});
    test.addPoint(loading, XmlId::ScreenPoints, {90, 30});
    // The picture of the object on the loading screen becomes the status picture.
    TDataRef bar = test.add(TableIndex::Objects, loading, XmlId::ScreenObjects);
    test.add(TableIndex::Sprites, bar, XmlId::ObjectSprite)
        .setSprite(XmlId::SpriteSprite, Game::picture("bar.png", {0, 0, 79, 9}));
    // A screen record below an object instead of in the game's own list. It must go, while the
    // ordinary screen added next stays.
    TDataRef stray = test.add(TableIndex::Screens, lamp, XmlId::ObjectActions);
    TDataRef kept = test.addScreen("kept");
    test.upgrade(25);
    const auto inFixtures = Game::entries(test.root(), XmlId::GameFixtures);
    ASSERT_EQ(inFixtures.size(), 1u);
    EXPECT_EQ(inFixtures[0].getName(), "lamp");
    EXPECT_TRUE(inFixtures[0].getBool(XmlId::ObjectIsFixture));
    // Both special screens are gone as screens; their contents live on under the root.
    EXPECT_TRUE(fixtures.isNull());
    EXPECT_TRUE(loading.isNull());
    EXPECT_TRUE(stray.isNull());
    EXPECT_FALSE(kept.isNull());
    const TDataRef record = test.root().getLink(XmlId::GameLoading);
    ASSERT_FALSE(record.isNull());
    EXPECT_EQ(pathOf(record.getSprite(XmlId::LoadingSprite)), "load.png");
    // The status picture moved on to its own record at the step to version 36.
    EXPECT_EQ(pathOf(record.getLink(XmlId::LoadingStatusSpriteLink).getSprite(XmlId::SpriteSprite)),
              "bar.png");
    EXPECT_EQ(record.getLink(XmlId::LoadingStatusSpriteLink).getSprite(XmlId::SpriteSprite).getPosition().x,
              10);
    EXPECT_EQ(record.getPath(XmlId::LoadingMusic).getNameWithExtension(), "load.mid");
    EXPECT_TRUE(record.getBool(XmlId::LoadingStatusCover));

    // Without a loading screen the root still receives a loading record, so code after the upgrade
    // can count on one.
    Game without;
    without.upgrade(25);
    EXPECT_FALSE(without.root().getLink(XmlId::GameLoading).isNull());
    EXPECT_FALSE(without.root().getLink(XmlId::GameLoading).getBool(XmlId::LoadingStatusCover));
}

TEST(UpgradeLateStepsTest, BelowTwentySevenStandingFramesAndAreaPolygons) {
    Game test;
    TDataRef screen = test.addScreen();
    TDataRef object = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    // The rectangle becomes its four corners plus a closing entry. Index 2 is the right and bottom
    // corner (3,4), and index 4 is the closing entry with x -10000. The rectangle is then reset to
    // -1.
    object.setRect(XmlId::ObjectArea, {1, 2, 3, 4});
    TDataRef animation = test.add(TableIndex::Animations, object, XmlId::ObjectAnimations);
    TSpriteDef standing = Game::picture("s.png", {0, 0, 9, 9});
    standing.setStanding(true);
    // Two standing frames in one animation: only the first, s.png, moves to the standing picture.
    // The second stays in the list, so three frames become two, m.png and t.png.
    TSpriteDef second = standing;
    second.setPath(TFilePath("t.png"));
    animation.setSprites(XmlId::AnimationSprites, {Game::picture("m.png", {0, 0, 9, 9}), standing, second});
    TDataRef action = test.add(TableIndex::Actions, object, XmlId::ObjectActions);
    TDataRef play = test.add(TableIndex::ActionParts, action, XmlId::ActionActionParts);
    // Command 20 on an action part is renumbered to 21.
    play.setInt(XmlId::ActionPartCommand, 20);
    test.upgrade(26);
    EXPECT_EQ(play.getInt(XmlId::ActionPartCommand), 21);
    EXPECT_EQ(pathOf(animation.getSprite(XmlId::AnimationStandingSprite)), "s.png");
    std::vector<TSpriteDef> frames;
    ASSERT_EQ(animation.getSprites(XmlId::AnimationSprites, frames), 2);
    EXPECT_EQ(pathOf(frames[1]), "t.png");
    const auto polygon = pointsOf(object, XmlId::ObjectPolygon);
    ASSERT_EQ(polygon.size(), 5u);
    EXPECT_EQ(polygon[2].x, 3);
    EXPECT_EQ(polygon[2].y, 4);
    EXPECT_EQ(polygon[4].x, -10000);
    EXPECT_EQ(object.getRect(XmlId::ObjectArea).left, -1);
}

TEST(UpgradeLateStepsTest, BelowThirtyFramePositionsBecomeAbsolute) {
    Game test;
    TDataRef person = test.add(TableIndex::Persons, test.root(), XmlId::PersonLinks);
    TDataRef outfit = test.add(TableIndex::Outfits, person, XmlId::PersonOutfits);
    TDataRef walk = test.add(TableIndex::Animations, outfit, XmlId::OutfitWalkAnimations);
    // Old frames store their offset from the frame before. Added up, 10, 10 and -20 give the
    // positions 10, 20 and 0.
    walk.setSprites(XmlId::AnimationSprites, {Game::picture("a.png", {0, 0, 31, 47}, {10, 0}),
                                              Game::picture("a.png", {0, 0, 9, 9}, {10, 0}),
                                              Game::picture("a.png", {0, 0, 9, 9}, {-20, 0})});
    TDataRef drift = test.add(TableIndex::Animations, test.root(), XmlId::GameActions);
    drift.setSprites(XmlId::AnimationSprites, {Game::picture("a.png", {0, 0, 9, 9}, {5, 1})});
    TDataRef huge = test.add(TableIndex::Animations, test.root(), XmlId::GameActions);
    // The sum of these two offsets exceeds a 32-bit int. The test asks only that the upgrade gets
    // through and keeps both frames.
    huge.setSprites(XmlId::AnimationSprites, {Game::picture("a.png", {0, 0, 9, 9}, {2147483647, 0}),
                                              Game::picture("a.png", {0, 0, 9, 9}, {2147483647, 0})});
    test.upgrade(29);
    std::vector<TSpriteDef> frames;
    walk.getSprites(XmlId::AnimationSprites, frames);
    EXPECT_EQ(frames[0].getPosition().x, 10);
    EXPECT_EQ(frames[1].getPosition().x, 20);
    EXPECT_EQ(frames[2].getPosition().x, 0);
    // The walk ends back at 0 and gets the reset flag; the drift ends at (5,1) and does not.
    EXPECT_TRUE(walk.getBool(XmlId::AnimationResetPosition));
    // Rectangle edges are inclusive, so 0 to 31 and 0 to 47 make a frame of 32 by 48. The centre
    // is half the width and the full height, the middle of the bottom edge. The drift animation
    // gets no centre and stays at -1.
    EXPECT_EQ(walk.getPoint(XmlId::AnimationCenter).x, 16);
    EXPECT_EQ(walk.getPoint(XmlId::AnimationCenter).y, 48);
    EXPECT_FALSE(drift.getBool(XmlId::AnimationResetPosition));
    EXPECT_EQ(drift.getPoint(XmlId::AnimationCenter).x, -1);
    EXPECT_EQ(huge.getCount(XmlId::AnimationSprites), 2);
}

TEST(UpgradeLateStepsTest, BelowThirtyOneRenumbersAndTheRootOwnsTheRightClickAction) {
    Game test;
    TDataRef screen = test.addScreen();
    TDataRef a = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    TDataRef b = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    // Two objects of one screen share an order number, which the renumbering must separate. Only
    // the difference is checked, not the new numbers.
    a.setOrder(3);
    b.setOrder(3);
    TDataRef click = test.add(TableIndex::Actions, screen, XmlId::ScreenActions, "click");
    // The screen owns the action and the root merely links to it. The step gives the root a record
    // of its own with the same name and removes the old one, so the link has to be read again
    // after the upgrade.
    test.root().setLink(XmlId::GameRightClickAction, click);
    test.upgrade(30);
    EXPECT_NE(a.getOrder(), b.getOrder());
    const TDataRef moved = test.root().getLink(XmlId::GameRightClickAction);
    EXPECT_TRUE(TUpgradeRecords::isOwnedBy(moved, test.root(), XmlId::GameRightClickAction));
    EXPECT_EQ(moved.getName(), "click");
    EXPECT_TRUE(click.isNull());

    // An action that the root already owns must remain the very same record.
    Game owned;
    TDataRef own = owned.add(TableIndex::Actions, owned.root(), XmlId::GameRightClickAction, "own");
    owned.upgrade(30);
    EXPECT_EQ(owned.root().getLink(XmlId::GameRightClickAction), own);
    EXPECT_FALSE(own.isNull());
}

TEST(UpgradeLateStepsTest, BelowThirtyTwoTextsAndAnimationsAreOwnedWhereUsed) {
    Game test;
    TDataRef screen = test.addScreen();
    TDataRef object = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    TDataRef text = test.add(TableIndex::Texts, object, XmlId::ObjectTexts, "hello");
    TDataRef action = test.add(TableIndex::Actions, object, XmlId::ObjectActions);
    TDataRef say = test.add(TableIndex::ActionParts, action, XmlId::ActionActionParts);
    // The same text is used here and by the dialog choice below. Each user must receive a copy of
    // its own, because a shared record cannot have two owners, and the original stays with the
    // object.
    say.setLink(XmlId::ActionPartLink, text);
    TDataRef person = test.add(TableIndex::Persons, test.root(), XmlId::PersonLinks);
    TDataRef dialog = test.add(TableIndex::Dialogs, person, XmlId::PersonDialogs);
    TDataRef choice = test.add(TableIndex::DialogParts, dialog, XmlId::DialogDialogParts);
    choice.setLink(XmlId::DialogPartText, text);
    TDataRef answer = test.add(TableIndex::Texts, object, XmlId::ObjectTexts, "answer");
    // The answer text is moved instead of copied, so the old reference is null afterwards.
    choice.setLink(XmlId::DialogPartAnswerText, answer);
    TDataRef animated = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    // The animation hangs on the single link. It has to end up in the object's list, with the link
    // pointing at that list entry.
    TDataRef animation = test.add(TableIndex::Animations, animated, XmlId::ObjectAnimation, "moving");
    animation.setSprites(XmlId::AnimationSprites, {Game::picture("a.png", {0, 0, 9, 9})});
    TDataRef still = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    // An animation without frames is dropped and the link to it is cleared, not moved into the
    // list.
    TDataRef empty = test.add(TableIndex::Animations, still, XmlId::ObjectAnimation);
    test.upgrade(31);
    const TDataRef sayText = say.getLink(XmlId::ActionPartLink);
    EXPECT_TRUE(TUpgradeRecords::isOwnedBy(sayText, say, XmlId::ActionPartLink));
    EXPECT_EQ(sayText.getName(), "hello");
    EXPECT_FALSE(text.isNull());
    const TDataRef choiceText = choice.getLink(XmlId::DialogPartText);
    EXPECT_TRUE(TUpgradeRecords::isOwnedBy(choiceText, choice, XmlId::DialogPartText));
    EXPECT_NE(choiceText, sayText);
    const TDataRef answerText = choice.getLink(XmlId::DialogPartAnswerText);
    EXPECT_TRUE(TUpgradeRecords::isOwnedBy(answerText, choice, XmlId::DialogPartAnswerText));
    EXPECT_TRUE(answer.isNull());
    const auto animations = Game::entries(animated, XmlId::ObjectAnimations);
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(animations[0].getName(), "moving");
    EXPECT_EQ(animated.getLink(XmlId::ObjectAnimation), animations[0]);
    EXPECT_TRUE(empty.isNull());
    EXPECT_TRUE(still.getLink(XmlId::ObjectAnimation).isNull());
}

// A file may make a text own the very records that use it: the store refuses to copy or
// move the text below itself, the upgrade goes on and the links stay.
TEST(UpgradeLateStepsTest, TextsThatOwnTheirUsersStayLinkedWithALogLine) {
    Game test;
    TDataRef screen = test.addScreen();
    TDataRef object = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    TDataRef text = test.add(TableIndex::Texts, object, XmlId::ObjectTexts);
    // The choice lies below the text that it links to as its answer. Moving the text under the
    // choice would close an ownership loop.
    TDataRef choice = test.add(TableIndex::DialogParts, text, XmlId::TextAll);
    choice.setLink(XmlId::DialogPartAnswerText, text);
    TDataRef action = test.add(TableIndex::Actions, text, XmlId::TextAll);
    TDataRef part = test.add(TableIndex::ActionParts, action, XmlId::ActionActionParts);
    // The same loop one level deeper: the text owns the action, the action owns the part, and the
    // part links back to the text.
    part.setLink(XmlId::ActionPartLink, text);
    TDataRef self = test.add(TableIndex::Actions, test.root(), XmlId::GameActions);
    test.root().setLink(XmlId::GameRightClickAction, self);
    TLogCapture log;
    // Version 30 lets the step for the right-click action and the step for texts both run.
    test.upgrade(30);
    EXPECT_TRUE(log.contains("the new parent lies inside the object")) << log.text();
    EXPECT_EQ(choice.getLink(XmlId::DialogPartAnswerText), text);
    EXPECT_EQ(part.getLink(XmlId::ActionPartLink), text);
    // The right-click action has no such loop and is given to the root as usual.
    EXPECT_TRUE(TUpgradeRecords::isOwnedBy(test.root().getLink(XmlId::GameRightClickAction), test.root(),
                                           XmlId::GameRightClickAction));
}

TEST(UpgradeLateStepsTest, CursorPausesMusicAndTheGameId) {
    // Version 32 is the last one whose cursor pauses are set to 400; from 33 the stored 70 stays.
    // The music volume below follows the same bound, with 20 becoming 100 or staying.
    for (const auto& [version, pause] : {std::pair{32, 400}, {33, 70}}) {
        TTestRandom random(1234);
        Game test;
        TDataRef cursor = test.add(TableIndex::Cursors, test.root(), XmlId::GameCursors);
        TSpriteDef frame = Game::picture("c.png", {0, 0, 9, 9});
        frame.setPause(70);
        cursor.setSprites(XmlId::CursorSpritesInActive, {frame});
        TDataRef screen = test.addScreen();
        screen.setInt(XmlId::ScreenMusicVolume, 20);
        // The old id is replaced at both versions, so that does not depend on the bound.
        test.root().setString(XmlId::GameId, "old");
        test.upgrade(version);
        std::vector<TSpriteDef> frames;
        cursor.getSprites(XmlId::CursorSpritesInActive, frames);
        EXPECT_EQ(frames[0].getPause(), pause);
        EXPECT_EQ(screen.getInt(XmlId::ScreenMusicVolume), version == 32 ? 100 : 20);
        // Seeding with the clock's 1234 replays the sequence. The new id must be the first number
        // drawn after that seed, so an extra draw before it would fail the test.
        random.seed(1234);
        EXPECT_EQ(test.root().getString(XmlId::GameId), std::to_string(random.next()));
    }
}

TEST(UpgradeLateStepsTest, BelowThirtySixTheLoadingStatusPictureGetsItsOwnRecord) {
    Game test;
    TDataRef loading = test.add(TableIndex::Loadings, test.root(), XmlId::GameLoading);
    // A record that already fills the link must be removed when the new one takes its place; the
    // count of 1 below would show a leftover.
    TDataRef replaced = test.add(TableIndex::Sprites, loading, XmlId::LoadingStatusSpriteLink);
    TSpriteDef status = Game::picture("bar.png", {0, 0, 9, 9});
    // The position (1,1) is expected to give way to the left and top of the status bar, 30 and 40,
    // while the scale of 50 is kept.
    status.setPosition({1, 1}, 50);
    loading.setSprite(XmlId::LoadingStatusSprite, status);
    loading.setRect(XmlId::LoadingStatusBar, {30, 40, 90, 50});
    test.upgrade(35);
    const TDataRef sprite = loading.getLink(XmlId::LoadingStatusSpriteLink);
    EXPECT_TRUE(replaced.isNull());
    EXPECT_EQ(test.records(TableIndex::Sprites).size(), 1u);
    const TSpriteDef picture = sprite.getSprite(XmlId::SpriteSprite);
    EXPECT_EQ(pathOf(picture), "bar.png");
    EXPECT_EQ(picture.getPosition().x, 30);
    EXPECT_EQ(picture.getPosition().y, 40);
    EXPECT_EQ(picture.getScale(), 50);
    // The picture is moved, not copied: the old field is empty afterwards.
    EXPECT_TRUE(loading.getSprite(XmlId::LoadingStatusSprite).getPath().isEmpty());
}

TEST(UpgradeLateStepsTest, MouseDefaultsUntilThirtySevenAndThirtyNine) {
    // The two settings have different bounds. Version 36 resets both, 37 keeps the hold time of
    // 250 but still clears the other setting, and 39 keeps both.
    for (const auto& [version, hold, holding] : {std::tuple{36, 600, 0}, {37, 250, 0}, {39, 250, 5}}) {
        Game test;
        test.root().setInt(XmlId::GameHoldTime, 250);
        test.root().setInt(XmlId::GameLeftMouseHolding, 5);
        test.upgrade(version);
        EXPECT_EQ(test.root().getInt(XmlId::GameHoldTime), hold) << version;
        EXPECT_EQ(test.root().getInt(XmlId::GameLeftMouseHolding), holding) << version;
    }
}

TEST(UpgradeLateStepsTest, BelowFortyOneButtonPolygonsActionsPersonsAndTexts) {
    Game test;
    TDataRef bag = test.add(TableIndex::Bags, test.root(), XmlId::BagLinks);
    // The buttons get both an area and a picture placed at (100,200), so the resulting polygon
    // shows which of the two it was made from.
    const auto button = [&](TRect area, int action) {
        TDataRef made = test.add(TableIndex::Buttons, bag, XmlId::BagButtons);
        made.setRect(XmlId::ButtonArea, area);
        made.setInt(XmlId::ButtonAction, action);
        test.add(TableIndex::Sprites, made, XmlId::ButtonActiveSprite)
            .setSprite(XmlId::SpriteSprite, Game::picture("b.png", {2, 2, 11, 7}, {100, 200}));
        return made;
    };
    // With action 0 the polygon comes from the area, and with action 2, on the next button, from
    // the picture.
    TDataRef plain = button({10, 20, 50, 60}, 0);
    TDataRef fromPicture = button({10, 20, 50, 60}, 2);
    TDataRef areaAction = test.add(TableIndex::Actions, plain, XmlId::ButtonAreaAction, "area");
    TDataRef font = test.add(TableIndex::Fonts, test.root(), XmlId::FontLinks);
    TDataRef person = test.add(TableIndex::Persons, test.root(), XmlId::PersonLinks);
    person.setLink(XmlId::PersonFont, font);
    TDataRef screen = test.addScreen();
    TDataRef object = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    TDataRef name = test.add(TableIndex::Texts, object, XmlId::ObjectName);
    const char* names[] = {"(word)", "(word", "word)"};
    // A name wholly in brackets is emptied; one with a bracket on one side only is kept.
    for (const char* string : names) {
        test.add(TableIndex::TextLanguages, name, XmlId::TextAll).setString(XmlId::TextLanguageText, string);
    }
    TDataRef spoken = test.add(TableIndex::TextLanguages, name, XmlId::TextAll);
    spoken.setString(XmlId::TextLanguageText, "<p1>");
    // The sound file makes the difference: "<p1>" becomes "<pa>" only where one is set, so the
    // next entry, without a sound, keeps its text.
    spoken.setPath(XmlId::TextLanguageSound, TFilePath("p.wav"));
    TDataRef silent = test.add(TableIndex::TextLanguages, name, XmlId::TextAll);
    silent.setString(XmlId::TextLanguageText, "<p1>");
    TDataRef action = test.add(TableIndex::Actions, object, XmlId::ObjectActions);
    TDataRef part = test.add(TableIndex::ActionParts, action, XmlId::ActionActionParts);
    // For command 65 the stored number is cleared, here from 9 to 0.
    part.setInt(XmlId::ActionPartCommand, 65);
    part.setInt(XmlId::ActionPartInt, 9);
    test.upgrade(40);
    const auto plainPolygon = pointsOf(plain, XmlId::ButtonPolygon);
    // Button polygons have just the four corners, without the closing entry seen on objects. They
    // run from left and top to the right, then down, then back to the left.
    ASSERT_EQ(plainPolygon.size(), 4u);
    EXPECT_EQ(plainPolygon[1].x, 50);
    EXPECT_EQ(plainPolygon[1].y, 20);
    EXPECT_EQ(plainPolygon[3].x, 10);
    EXPECT_EQ(plainPolygon[3].y, 60);
    const auto picturePolygon = pointsOf(fromPicture, XmlId::ButtonPolygon);
    ASSERT_EQ(picturePolygon.size(), 4u);
    EXPECT_EQ(picturePolygon[0].x, 100);
    // The corner is the position plus the picture's extent: 100 + (11 - 2) = 109 and 200 + (7 - 2)
    // = 205.
    EXPECT_EQ(picturePolygon[2].x, 109);
    EXPECT_EQ(picturePolygon[2].y, 205);
    const auto actions = Game::entries(plain, XmlId::ButtonActions);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].getName(), "area");
    // The area action becomes an entry in the button's action list and is marked there by
    // execution type 7.
    EXPECT_EQ(actions[0].getInt(XmlId::ActionExecutionType), 7);
    EXPECT_TRUE(areaAction.isNull());
    EXPECT_TRUE(person.getBool(XmlId::PersonScale));
    // The font is taken over into the active font; the scale flag and the spacing of 10 are
    // defaults that the step adds.
    EXPECT_EQ(person.getLink(XmlId::PersonActiveFont), font);
    EXPECT_EQ(person.getInt(XmlId::PersonDialogVerticalSpace), 10);
    EXPECT_EQ(part.getInt(XmlId::ActionPartInt), 0);
    // The entries come back in the order they were added, so the first three match the names
    // array.
    const auto languages = Game::entries(name, XmlId::TextAll);
    EXPECT_EQ(languages[0].getString(XmlId::TextLanguageText), "");
    EXPECT_EQ(languages[1].getString(XmlId::TextLanguageText), "(word");
    EXPECT_EQ(languages[2].getString(XmlId::TextLanguageText), "word)");
    EXPECT_EQ(spoken.getString(XmlId::TextLanguageText), "<pa>");
    EXPECT_EQ(silent.getString(XmlId::TextLanguageText), "<p1>");
}

TEST(UpgradeLateStepsTest, BelowFortyTwoScrollFactorsAndLetterSpacing) {
    // At version 41 the stored 50 and 1 are overwritten with 100 and 3; at 42 both stay.
    for (const auto& [version, factor, spacing] : {std::tuple{41, 100, 3}, {42, 50, 1}}) {
        Game test;
        TDataRef object = test.add(TableIndex::Objects, test.addScreen(), XmlId::ScreenObjects);
        object.setInt(XmlId::ScrollFactorX, 50);
        TDataRef font = test.add(TableIndex::Fonts, test.root(), XmlId::FontLinks);
        font.setInt(XmlId::VerticalLetterSpacing, 1);
        test.upgrade(version);
        EXPECT_EQ(object.getInt(XmlId::ScrollFactorX), factor);
        EXPECT_EQ(font.getInt(XmlId::VerticalLetterSpacing), spacing);
    }
}

}  // namespace
