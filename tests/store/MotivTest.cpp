/*
 * Checks the picture value type and the named sprite built on it. The transparent point doubles as
 * a mode: certain negative pairs stand for a mode, and pairs without a negative coordinate name a
 * pixel. Two setters reach that pair, one that replaces unknown points and one that can store a
 * given point unchanged, so the getter has to cope with both. Equality covers path, rectangle,
 * transparency and mirroring, and a sprite adds its name to that.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "store/Motiv.h"
#include "store/SpriteDef.h"

namespace {

TMotiv pictureWithRect(const TRect& rect, const char* path = "c:/pics/a.png") {
    TMotiv motiv;
    motiv.setPath(TFilePath(path));
    motiv.setRect(rect);
    return motiv;
}

TEST(MotivTest, StartsWithTheDefaults) {
    const TMotiv motiv;
    EXPECT_TRUE(rectEquals(motiv.getRect(), TRect{-1, -1, -1, -1}));
    EXPECT_TRUE(pointEquals(motiv.getPosition(), TPoint{0, 0}));
    EXPECT_TRUE(pointEquals(motiv.getTransparent(), TPoint{-3, -3}));
    EXPECT_EQ(motiv.getTransparentMode(), TMotiv::kModeAutomatic);
    EXPECT_EQ(motiv.getScale(), 100);
    EXPECT_EQ(motiv.getPause(), -1);
    EXPECT_FALSE(motiv.isMirrored());
    EXPECT_FALSE(motiv.hasAlphaChannel());
    EXPECT_FALSE(motiv.isStanding());
    EXPECT_TRUE(motiv.getPath().isEmpty());
}

TEST(MotivTest, MeasuresTheCuttingRectangle) {
    struct TCase {
        TRect rect;
        int scale;
        const char* path;
        int width, height, scaledWidth, scaledHeight;
        bool empty;
    };
    // Both edges belong to the rectangle, so 0 to 9 is 10 wide, but a pair of edges that are both
    // -1 measures 0, not 1. Scaling drops the fraction: 20 at 33 percent is 6.6 and gives 6. In
    // the last row both the difference and the doubling pass the range of int, so the results stop
    // at INT_MAX.
    const TCase cases[] = {
        {{-1, -1, -1, -1}, 100, "c:/a.png", 0, 0, 0, 0, true},
        {{0, 0, 9, 19}, 100, "c:/a.png", 10, 20, 10, 20, false},
        {{0, 0, 9, 19}, 50, "c:/a.png", 10, 20, 5, 10, false},
        {{0, 0, 9, 19}, 33, "c:/a.png", 10, 20, 3, 6, false},
        {{0, 0, 9, 19}, 100, "c:/pics/", 10, 20, 10, 20, true},
        {{0, 0, 9, 19}, 100, "", 10, 20, 10, 20, true},
        {{-1, 0, -1, 0}, 100, "c:/a.png", 0, 1, 0, 1, true},
        // An inverted rectangle is not empty: picture code must not trust its width.
        {{9, 0, 0, 0}, 100, "c:/a.png", -8, 1, -8, 1, false},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 200, "c:/a.png", INT_MAX, INT_MAX, INT_MAX, INT_MAX, false},
    };
    for (const TCase& c : cases) {
        TMotiv motiv = pictureWithRect(c.rect, c.path);
        motiv.setPosition(TPoint{0, 0}, static_cast<int16_t>(c.scale));
        EXPECT_EQ(motiv.getWidth(), c.width) << c.rect.left << "," << c.rect.right;
        EXPECT_EQ(motiv.getHeight(), c.height);
        EXPECT_EQ(motiv.getScaledWidth(), c.scaledWidth);
        EXPECT_EQ(motiv.getScaledHeight(), c.scaledHeight);
        EXPECT_EQ(motiv.isEmpty(), c.empty) << c.path;
    }
}

TEST(MotivTest, SetPositionChangesTheScaleOnlyForPositivePercents) {
    TMotiv motiv;
    motiv.setPosition(TPoint{3, 4}, 150);
    EXPECT_EQ(motiv.getScale(), 150);
    // Neither 0 nor -1 touches the 150 set before, while the position still moves to 5, 6.
    for (int16_t percent : {0, -1}) {
        motiv.setPosition(TPoint{5, 6}, percent);
        EXPECT_EQ(motiv.getScale(), 150);
        EXPECT_TRUE(pointEquals(motiv.getPosition(), TPoint{5, 6}));
    }
}

TEST(MotivTest, KeepsOnlyKnownTransparentPoints) {
    struct TCase {
        TPoint given;
        TPoint stored;
        int mode;
    };
    // A point is kept if both coordinates are at least 0, or if it is one of the pairs -1, -2 or
    // -3 taken twice. One negative coordinate, as in 5, -1, or a mixed pair, as in -2, -3, falls
    // back to -3, -3, the automatic mode.
    const TCase cases[] = {
        {{-2, -2}, {-2, -2}, TMotiv::kModeAlpha},     {{-1, -1}, {-1, -1}, TMotiv::kModeOpaque},
        {{0, 0}, {0, 0}, TMotiv::kModeColourKey},     {{12, 7}, {12, 7}, TMotiv::kModeColourKey},
        {{-5, 3}, {-3, -3}, TMotiv::kModeAutomatic},  {{5, -1}, {-3, -3}, TMotiv::kModeAutomatic},
        {{-2, -3}, {-3, -3}, TMotiv::kModeAutomatic}, {{-3, -3}, {-3, -3}, TMotiv::kModeAutomatic},
    };
    for (const TCase& c : cases) {
        TMotiv motiv;
        motiv.setTransparent(c.given);
        EXPECT_TRUE(pointEquals(motiv.getTransparent(), c.stored)) << c.given.x << "," << c.given.y;
        EXPECT_EQ(motiv.getTransparentMode(), c.mode) << c.given.x << "," << c.given.y;
        EXPECT_EQ(motiv.hasTransparentPixel(), c.mode == TMotiv::kModeColourKey);
        EXPECT_EQ(motiv.isAlphaTransparent(), c.mode == TMotiv::kModeAlpha);
    }
}

TEST(MotivTest, ReadsUnknownStoredPairsAsOpaque) {
    // Pairs that setTransparent never stores, but setTransparentMode(0, ...) does.
    for (const TPoint& point : {TPoint{-2, -3}, TPoint{-3, 0}, TPoint{-4, -4}}) {
        TMotiv motiv;
        // The colour key mode stores the point unchanged, so a pair that names neither a mode nor
        // a pixel can get in; the getter answers opaque for it.
        motiv.setTransparentMode(TMotiv::kModeColourKey, point);
        EXPECT_TRUE(pointEquals(motiv.getTransparent(), point));
        EXPECT_EQ(motiv.getTransparentMode(), TMotiv::kModeOpaque) << point.x << "," << point.y;
    }
}

TEST(MotivTest, SetTransparentModeStoresThePairOfTheMode) {
    struct TCase {
        int mode;
        TPoint stored;
    };
    // Mode 0 keeps the given 4, 5. The modes -1 to -3 ignore the point and store their own number
    // twice, and the unknown mode 7 is stored as automatic.
    for (const TCase& c : {TCase{0, {4, 5}}, TCase{-1, {-1, -1}}, TCase{-2, {-2, -2}}, TCase{-3, {-3, -3}},
                           TCase{7, {-3, -3}}}) {
        TMotiv motiv;
        motiv.setTransparentMode(c.mode, TPoint{4, 5});
        EXPECT_TRUE(pointEquals(motiv.getTransparent(), c.stored)) << c.mode;
    }
}

TEST(MotivTest, EqualityIgnoresPositionScalePauseAndTheLoadFlags) {
    const TMotiv base = pictureWithRect(TRect{0, 0, 9, 9});
    TMotiv other = base;
    other.setPosition(TPoint{5, 5}, 30);
    other.setPause(100);
    other.setStanding(true);
    other.setHasAlphaChannel(true);
    EXPECT_TRUE(base == other);

    // Each copy differs from base in one compared property, so a property dropped from the
    // comparison fails at its own entry.
    std::vector<TMotiv> different(5, base);
    different[0].setRect(TRect{0, 0, 9, 8});
    different[1].setTransparent(TPoint{1, 1});
    different[2].setMirrored(true);
    different[3].setPath(TFilePath("c:/PICS/a.png"));  // the stored text counts letter case
    different[4].setPath(TFilePath("c:/pics/b.png"));
    for (const TMotiv& motiv : different) {
        EXPECT_FALSE(base == motiv);
        EXPECT_TRUE(base != motiv);
    }
}

TEST(MotivTest, ResetRestoresTheDefaults) {
    TMotiv motiv = pictureWithRect(TRect{0, 0, 9, 9});
    motiv.setPause(5);
    motiv.setPosition(TPoint{1, 1}, 20);
    motiv.reset();
    EXPECT_TRUE(motiv == TMotiv());
    // Equality ignores scale and pause, so the check above cannot show that they were reset.
    EXPECT_EQ(motiv.getScale(), 100);
    EXPECT_EQ(motiv.getPause(), -1);
}

TEST(SpriteDefTest, ComparesTheNameAndThePicturePart) {
    const TMotiv picture = pictureWithRect(TRect{0, 0, 9, 9});
    TSpriteDef sprite(picture);
    EXPECT_EQ(sprite.getName(), "");
    EXPECT_TRUE(sprite.getMotiv() == picture);
    sprite.setName("Door");

    TSpriteDef other = sprite;
    EXPECT_TRUE(sprite == other);
    // Names compare with letter case, so the sprites differ although their pictures are the same.
    other.setName("door");
    EXPECT_FALSE(sprite == other);

    other = sprite;
    other.setMirrored(true);
    EXPECT_FALSE(sprite == other);
}

TEST(SpriteDefTest, AssignMotivKeepsTheName) {
    TSpriteDef sprite;
    sprite.setName("Door");
    sprite.assignMotiv(pictureWithRect(TRect{0, 0, 4, 4}));
    EXPECT_EQ(sprite.getName(), "Door");
    // The edges 0 and 4 both count, hence 5.
    EXPECT_EQ(sprite.getWidth(), 5);

    sprite.reset();
    EXPECT_EQ(sprite.getName(), "");
    EXPECT_TRUE(sprite == TSpriteDef());
}

}  // namespace
