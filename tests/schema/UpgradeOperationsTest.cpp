/*
 * Checks two groups of upgrade helpers on a small game built in memory: those that give an object
 * its centre and order number, and those that read a screen's points and loading picture. The
 * records are made through the test game, the static operations work on them directly, and the
 * results are read back from the same references.
 */
#include <gtest/gtest.h>

#include "UpgradeTestGame.h"
#include "schema/upgrade/UpgradeOperations.h"

namespace {

TEST(UpgradeOperationsTest, ObjectCentreFromItsPictureOrItsAnimationsByName) {
    TUpgradeTestGame test;
    TDataRef screen = test.addScreen();
    TDataRef pictured = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    // The picture lies at y 100 and its cutting ends at 39, which gives the centre 100 + 39 = 139.
    test.add(TableIndex::Sprites, pictured, XmlId::ObjectSprite)
        .setSprite(XmlId::SpriteSprite, TUpgradeTestGame::picture("a.png", {0, 0, 9, 39}, {0, 100}));
    TDataRef animated = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    const auto animation = [&](const char* name, int bottom) {
        TDataRef made = test.add(TableIndex::Animations, animated, XmlId::ObjectAnimations, name);
        // A negative bottom leaves the animation without frames.
        if (bottom >= 0)
            made.setSprites(XmlId::AnimationSprites, {TUpgradeTestGame::picture("f.png", {0, 0, 9, bottom})});
    };
    animation("b", 20);
    animation("C", -1);
    animation("a", 10);
    TDataRef bare = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    // With neither picture nor animation there is nothing to compute from, so this 5 must survive.
    bare.setInt(XmlId::ObjectCenter, 5);
    for (TDataRef* object : {&pictured, &animated, &bare}) {
        // The centre has to come first, because the order number is taken from it.
        TUpgradeOperations::computeObjectCenter(*object);
        TUpgradeOperations::orderObjectByCenter(*object);
    }
    EXPECT_EQ(pictured.getInt(XmlId::ObjectCenter), 139);
    // By name a, b, C: the last with frames is b.
    EXPECT_EQ(animated.getInt(XmlId::ObjectCenter), 20);
    EXPECT_EQ(animated.getOrder(), 20);
    EXPECT_EQ(bare.getInt(XmlId::ObjectCenter), 5);
}

TEST(UpgradeOperationsTest, ScreenPointsRectAndLoadingPicture) {
    TUpgradeTestGame test;
    TDataRef screen = test.addScreen();
    // A single point fills the left and top corner; right and bottom then stay at -1.
    test.addPoint(screen, XmlId::ScreenPoints, {3, 4});
    const TRect half = TUpgradeOperations::getScreenPointsRect(screen);
    EXPECT_EQ(half.left, 3);
    EXPECT_EQ(half.top, 4);
    EXPECT_EQ(half.right, -1);
    EXPECT_EQ(half.bottom, -1);
    TDataRef object = test.add(TableIndex::Objects, screen, XmlId::ScreenObjects);
    test.add(TableIndex::Sprites, object, XmlId::ObjectSprite)
        .setSprite(XmlId::SpriteSprite, TUpgradeTestGame::picture("bar.png", {0, 0, 9, 9}));
    // The screen has a picture already, but the root does not name it as loading screen yet.
    EXPECT_TRUE(TUpgradeOperations::getLoadingScreenSprite(screen).getPath().isEmpty());
    test.root().setLink(XmlId::LoadingScreen, screen);
    EXPECT_EQ(TUpgradeOperations::getLoadingScreenSprite(screen).getPath().getNameWithExtension(), "bar.png");
}

}  // namespace
