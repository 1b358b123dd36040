/*
 * Checks what an upgrade does to game data of versions 14 to 24. The tests build a small game in
 * memory with the old fields set, call upgrade with the version the data is said to have, and read
 * the new fields. A name that says "below" a version starts from the one just before it. The
 * upgrade runs on through later steps, so an expected value can be the work of several steps.
 * Second games inside a test show where a step does not apply or what it leaves alone.
 */
#include <gtest/gtest.h>

#include "UpgradeTestGame.h"
#include "schema/upgrade/PointChain.h"
#include "schema/upgrade/UpgradeEarlySteps.h"
#include "schema/upgrade/UpgradeRecords.h"
#include "support/LogCapture.h"

namespace {

// Builds a picture in the older form that the steps convert. The standing flag marks a still
// frame, as opposed to one of a movement.
TMotiv motiv(const std::string& path, bool standing = false) {
    TMotiv picture;
    picture.setPath(TFilePath(path));
    picture.setRect({0, 0, 9, 9});
    picture.setStanding(standing);
    return picture;
}

TEST(UpgradeEarlyStepsTest, BelowTwentyFiveBordersAndAreasBecomePolygons) {
    TUpgradeTestGame test;
    TDataRef screen = test.addScreen();
    TDataRef object = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    // Screen and object get the same triangle, so one set of numbers serves for both conversions.
    for (const auto& [owner, field] :
         {std::pair{screen, XmlId::ScreenBorders}, {object, XmlId::ObjectAreaPolygon}}) {
        TDataRef a = test.addPoint(owner, field, {0, 0}), b = test.addPoint(owner, field, {5, 0}),
                 c = test.addPoint(owner, field, {5, 5});
        // The relations close a ring, a to b to c and back to a, which is the outline the step has
        // to follow.
        TUpgradeTestGame::relate(a, b);
        TUpgradeTestGame::relate(b, c);
        TUpgradeTestGame::relate(c, a);
    }
    TDataRef bag = test.add(TableIndex::Bags, test.root(), XmlId::BagLinks);
    TDataRef button = test.add(TableIndex::Buttons, bag, XmlId::BagButtons);
    test.upgrade(24);
    std::vector<TPoint> border, area;
    // Three corners plus one separator entry at the end make 4.
    EXPECT_EQ(screen.getPoints(XmlId::ScreenBorderPoints, border), 4);
    EXPECT_EQ(border.back().x, TPointChain::kSeparator.x);
    EXPECT_EQ(object.getPoints(XmlId::ObjectPolygon, area), 4);
    EXPECT_EQ(screen.getCount(XmlId::ScreenBorders), 0);
    // The old point records are removed along with the lists, not merely unlinked.
    EXPECT_TRUE(test.records(TableIndex::Points).empty());
    // The button was added without picture records; after the upgrade it must own one for each
    // state, not just link to it.
    EXPECT_TRUE(TUpgradeRecords::isOwnedBy(button.getLink(XmlId::ButtonActiveSprite), button,
                                           XmlId::ButtonActiveSprite));
    EXPECT_TRUE(TUpgradeRecords::isOwnedBy(button.getLink(XmlId::ButtonInActiveSprite), button,
                                           XmlId::ButtonInActiveSprite));
}

TEST(UpgradeEarlyStepsTest, UpToFourteenTwoPictureButtonsFillTheirPictureRecords) {
    TUpgradeTestGame test;
    TDataRef bag = test.add(TableIndex::Bags, test.root(), XmlId::BagLinks);
    TDataRef two = test.add(TableIndex::Buttons, bag, XmlId::BagButtons);
    // Exactly two pictures are moved: the first becomes the active picture, the second the
    // inactive one, and the list is emptied. With three, as on the next button, the list stays as
    // it is and the active picture stays empty.
    two.setMotivs(XmlId::ButtonImages, {motiv("on.pcx"), motiv("off.pcx")});
    TDataRef three = test.add(TableIndex::Buttons, bag, XmlId::BagButtons);
    three.setMotivs(XmlId::ButtonImages, {motiv("a.pcx"), motiv("b.pcx"), motiv("c.pcx")});
    test.upgrade(14);
    const TSpriteDef on = two.getLink(XmlId::ButtonActiveSprite).getSprite(XmlId::SpriteSprite);
    EXPECT_EQ(on.getPath().getNameWithExtension(), "on.pcx");
    EXPECT_EQ(on.getName(), "");
    EXPECT_EQ(two.getLink(XmlId::ButtonInActiveSprite)
                  .getSprite(XmlId::SpriteSprite)
                  .getPath()
                  .getNameWithExtension(),
              "off.pcx");
    EXPECT_EQ(two.getCount(XmlId::ButtonImages), 0);
    EXPECT_EQ(three.getCount(XmlId::ButtonImages), 3);
    EXPECT_TRUE(three.getLink(XmlId::ButtonActiveSprite).getSprite(XmlId::SpriteSprite).getPath().isEmpty());

    // Version 15 is past the bound, so even a list of two stays.
    TUpgradeTestGame fifteen;
    TDataRef later =
        fifteen.add(TableIndex::Buttons, fifteen.add(TableIndex::Bags, fifteen.root(), XmlId::BagLinks),
                    XmlId::BagButtons);
    later.setMotivs(XmlId::ButtonImages, {motiv("on.pcx"), motiv("off.pcx")});
    fifteen.upgrade(15);
    EXPECT_EQ(later.getCount(XmlId::ButtonImages), 2);
}

TEST(UpgradeEarlyStepsTest, BelowSeventeenCentresAndFadeDelay) {
    TUpgradeTestGame test;
    TDataRef screen = test.addScreen();
    TDataRef zero = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    // A centre of (0,0) counts as not set and becomes -1. The other object's (4,0) shows that a
    // single zero coordinate is not enough for that.
    zero.setPoint(XmlId::ObjectAreaCenter, {0, 0});
    TDataRef set = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    set.setPoint(XmlId::ObjectAreaCenter, {4, 0});
    // A delay of -1 is replaced by 300, while the 50 in the second game stays.
    test.root().setInt(XmlId::GameFadeDelay, -1);
    test.upgrade(16);
    EXPECT_EQ(zero.getPoint(XmlId::ObjectAreaCenter).x, -1);
    EXPECT_EQ(set.getPoint(XmlId::ObjectAreaCenter).x, 4);
    EXPECT_EQ(test.root().getInt(XmlId::GameFadeDelay), 300);
    // The scroll flag must come through unchanged, false here and true in the second game.
    EXPECT_TRUE(screen.getBool(XmlId::ScreenScroll) == false);

    TUpgradeTestGame kept;
    kept.root().setInt(XmlId::GameFadeDelay, 50);
    TDataRef scrolling = kept.addScreen();
    scrolling.setBool(XmlId::ScreenScroll, true);
    kept.upgrade(16);
    EXPECT_EQ(kept.root().getInt(XmlId::GameFadeDelay), 50);
    EXPECT_TRUE(scrolling.getBool(XmlId::ScreenScroll));
}

TEST(UpgradeEarlyStepsTest, BelowEighteenPicturesBecomeNamedPictures) {
    TUpgradeTestGame test;
    TDataRef cursor = test.add(TableIndex::Cursors, test.root(), XmlId::GameCursors);
    // The standing frame comes out as "Standbild"; the moving ones are counted from 1, so m1.pcx
    // becomes "Bewegungsstufe 1". These names are stored in the game and compared letter by
    // letter.
    cursor.setMotivs(XmlId::CursorImagesActive, {motiv("s.pcx", true), motiv("m1.pcx"), motiv("m2.pcx")});
    cursor.setPoint(XmlId::CursorHotspot, {5, 5});
    TDataRef screen = test.addScreen();
    screen.setMotiv(XmlId::BackgroundImage, motiv("back.pcx"));
    TDataRef object = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    TDataRef sprite = test.add(TableIndex::Sprites, object, XmlId::ObjectSprite);
    sprite.setMotiv(XmlId::SpriteMotiv, motiv("obj.pcx"));
    TDataRef animation = test.add(TableIndex::Animations, object, XmlId::ObjectAnimations);
    animation.setMotivs(XmlId::AnimationParts, {motiv("a.pcx")});
    test.upgrade(17);
    std::vector<TSpriteDef> frames;
    ASSERT_EQ(cursor.getSprites(XmlId::CursorSpritesActive, frames), 3);
    EXPECT_EQ(frames[0].getName(), "Standbild");
    EXPECT_EQ(frames[1].getName(), "Bewegungsstufe 1");
    EXPECT_EQ(frames[2].getName(), "Bewegungsstufe 2");
    // Unlike the button pictures above, the old list keeps its entries after the conversion.
    EXPECT_EQ(cursor.getCount(XmlId::CursorImagesActive), 3);
    // The hotspot of (5,5) is not carried over.
    EXPECT_EQ(cursor.getPoint(XmlId::CursorHotspot).x, 0);
    EXPECT_EQ(screen.getSprite(XmlId::ScreenSprite).getPath().getNameWithExtension(), "back.pcx");
    // The step to version 23 renews the object's picture record with that picture.
    EXPECT_EQ(
        object.getLink(XmlId::ObjectSprite).getSprite(XmlId::SpriteSprite).getPath().getNameWithExtension(),
        "obj.pcx");
    EXPECT_EQ(animation.getCount(XmlId::AnimationSprites), 1);
}

TEST(UpgradeEarlyStepsTest, BelowTwentyTheStandardCommandBecomesAButton) {
    TUpgradeTestGame test;
    TDataRef bag = test.add(TableIndex::Bags, test.root(), XmlId::BagLinks);
    TDataRef cursor = test.add(TableIndex::Cursors, test.root(), XmlId::GameCursors);
    // The current bag will own the new button, and the standard cursor becomes the button's
    // cursor.
    test.root().setLink(XmlId::CurrentBag, bag);
    test.root().setLink(XmlId::StandardCursor, cursor);
    TDataRef screen = test.addScreen();
    TDataRef action = test.add(TableIndex::Actions, screen, XmlId::ScreenActions);
    // Execution type 7 is converted by the step below version 22, which links the action to the
    // standard command. The button must therefore exist by then, so the order of the two steps
    // matters.
    action.setInt(XmlId::ActionExecutionType, 7);
    test.upgrade(19);
    const TDataRef button = test.root().getLink(XmlId::StandardCommand);
    ASSERT_TRUE(TUpgradeRecords::isOwnedBy(button, bag, XmlId::BagButtons));
    EXPECT_EQ(button.getName(), "standardCommand");
    EXPECT_EQ(button.getLink(XmlId::ButtonCursor), cursor);
    EXPECT_EQ(button.getInt(XmlId::ButtonAction), 3);
    // Its new-record hook ran (picture records), and step 6 uses it.
    EXPECT_FALSE(button.getLink(XmlId::ButtonActiveSprite).isNull());
    EXPECT_EQ(action.getInt(XmlId::ActionExecutionType), 6);
    EXPECT_EQ(action.getLink(XmlId::ActionCommand), button);

    // Without a current bag there is nothing to own the button; the step reports this in the log.
    TUpgradeTestGame bagless;
    TLogCapture log;
    bagless.upgrade(19);
    EXPECT_TRUE(log.contains("TUpgradeEarlySteps::standardCommandButton: the game names no current bag"));
}

TEST(UpgradeEarlyStepsTest, BelowTwentyTwoActionKindsAndSpeeds) {
    TUpgradeTestGame test;
    TDataRef bag = test.add(TableIndex::Bags, test.root(), XmlId::BagLinks);
    TDataRef command = test.add(TableIndex::Buttons, bag, XmlId::BagButtons);
    // Set by hand, because a game of version 21 no longer passes through the step that creates the
    // button.
    test.root().setLink(XmlId::StandardCommand, command);
    TDataRef screen = test.addScreen();
    TDataRef old = test.add(TableIndex::Actions, screen, XmlId::ScreenActions);
    old.setInt(XmlId::ActionExecutionType, 7);
    TDataRef other = test.add(TableIndex::Actions, screen, XmlId::ScreenActions);
    // A control case: type 2 must stay and must not receive a command.
    other.setInt(XmlId::ActionExecutionType, 2);
    TDataRef person = test.add(TableIndex::Persons, test.root(), XmlId::PersonLinks);
    // Needed for the true result below: a game with a screen but no first person makes upgrade
    // return false.
    test.root().setLink(XmlId::GameFirstPerson, person);
    EXPECT_TRUE(test.upgrade(21));
    EXPECT_EQ(old.getInt(XmlId::ActionExecutionType), 6);
    EXPECT_EQ(old.getLink(XmlId::ActionCommand), command);
    EXPECT_EQ(other.getInt(XmlId::ActionExecutionType), 2);
    EXPECT_TRUE(other.getLink(XmlId::ActionCommand).isNull());
    EXPECT_EQ(test.root().getInt(XmlId::GameScrollSpeed), 300);
    EXPECT_EQ(person.getInt(XmlId::PersonSpeed), 300);
}

}  // namespace
