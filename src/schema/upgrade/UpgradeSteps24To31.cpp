/*
 * Carries game records through a series of format steps that cover animations, buttons, fixtures,
 * the loading data, polygons, frame positions and order numbers. Each public method is one step
 * over whole tables and keeps nothing but the game reference, so a step sees the work of earlier
 * ones only in the records. Within a step the sequence counts: values are read or moved out of a
 * record before it is deleted, and general defaults are set before the exceptions.
 */
#include "schema/upgrade/UpgradeSteps24To31.h"

#include <vector>

#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/upgrade/PointChain.h"
#include "schema/upgrade/UpgradeOperations.h"
#include "schema/upgrade/UpgradeRecords.h"
#include "store/SpriteDef.h"

namespace {

constexpr int kOldPlayCommand = 20;
constexpr int kPlayCommand = 21;
constexpr int kStandardCommandAction = 3;
const TRect kUnsetRect{-1, -1, -1, -1};

// All four sides must be -1; a rectangle with only some of them at -1 still counts as set.
bool isUnset(const TRect& rect) {
    return rect.left == -1 && rect.top == -1 && rect.right == -1 && rect.bottom == -1;
}

// The picture goes into the SpriteSprite of the record that the button's link names, unless empty.
void fillButtonPicture(TDataRef& button, int pictureField, int recordField) {
    const TSpriteDef picture = button.getSprite(pictureField);
    if (!picture.isEmpty()) button.getLink(recordField).setSprite(XmlId::SpriteSprite, picture);
}

void renumberEntries(const TDataRef& record, int fieldId) {
    TUpgradeRecords::entries(record, fieldId).renumberOrder();
}

}  // namespace

void TUpgradeSteps24To31::movingAnimations() {
    TUpgradeRecords::forEach(game_, TableIndex::Animations, [](TDataRef& animation) {
        // Every animation is first marked as moving; the pass over the objects below then takes
        // the mark off those that an object lists. Swapping the two passes would leave them all
        // moving.
        animation.setBool(XmlId::AnimationMove, true);
        if (animation.getInt(XmlId::AnimationNumberOfLoops) == -1)
            animation.setInt(XmlId::AnimationNumberOfLoops, 0);
    });
    TUpgradeRecords::forEach(game_, TableIndex::Objects, [](TDataRef& object) {
        const TDataRef point = object.getLink(XmlId::ObjectPoint);
        // The point's position is copied into the object only if the link really names a point;
        // otherwise ObjectPosition stays.
        if (TUpgradeRecords::isRecordOf(point, TableIndex::Points)) {
            object.setPoint(XmlId::ObjectPosition, point.getPoint(XmlId::PointPosition));
        }
        const TDataRefList animations = TUpgradeRecords::entries(object, XmlId::ObjectAnimations);
        for (int index = 0; index < animations.count(); ++index) {
            TDataRef animation = animations.at(index);
            animation.setBool(XmlId::AnimationMove, false);
        }
    });
    TUpgradeRecords::forEach(game_, TableIndex::Buttons, [](TDataRef& button) {
        if (button.getInt(XmlId::ButtonAction) != kStandardCommandAction) return;
        button.setInt(XmlId::ButtonType, 0);
        button.setInt(XmlId::ButtonUse, 2);
    });
}

void TUpgradeSteps24To31::buttonPictures() {
    TUpgradeRecords::forEach(game_, TableIndex::Buttons, [](TDataRef& button) {
        fillButtonPicture(button, XmlId::ButtonSpriteActive, XmlId::ButtonActiveSprite);
        fillButtonPicture(button, XmlId::ButtonSpriteInActive, XmlId::ButtonInActiveSprite);
    });
}

void TUpgradeSteps24To31::fixturesAndLoading() {
    TDataRef root = game_.getRoot();
    // Fixtures and loading data must be taken from their screens first, because the last call
    // deletes each screen that does not hang under the root's ScreenLinks.
    moveFixtures(root);
    makeLoading(root);
    deleteUnlistedScreens(root);
}

void TUpgradeSteps24To31::moveFixtures(TDataRef& root) {
    TDataRef screen = root.getLink(XmlId::FixtureScreen);
    if (screen.isNull()) return;
    // The list is taken before the first move, so moving objects away from the screen does not
    // upset the index.
    const TDataRefList fixtures = TUpgradeRecords::entries(screen, XmlId::ScreenObjects);
    for (int index = 0; index < fixtures.count(); ++index) {
        TDataRef fixture = fixtures.at(index);
        if (fixture.isNull()) continue;
        fixture.setBool(XmlId::ObjectIsFixture, true);
        TUpgradeRecords::moveOwned(fixture, root, XmlId::GameFixtures);
    }
    // Deleted last, after its objects have been handed to the root.
    screen.deleteObject();
}

void TUpgradeSteps24To31::makeLoading(TDataRef& root) {
    // Made also without a loading screen: its values are then the defaults.
    TDataRef screen = root.getLink(XmlId::LoadingScreen);
    TDataRef loading = TUpgradeRecords::createOwned(root, TableIndex::Loadings, XmlId::GameLoading);
    const TSpriteDef picture = screen.getSprite(XmlId::ScreenSprite);
    loading.setSprite(XmlId::LoadingSprite, picture);
    // The screen must still be the root's LoadingScreen here, as getLoadingScreenSprite returns an
    // empty picture for any other. The deletion therefore waits until all values are read.
    loading.setSprite(XmlId::LoadingStatusSprite, TUpgradeOperations::getLoadingScreenSprite(screen));
    loading.setPath(XmlId::LoadingMusic, screen.getPath(XmlId::BackgroundMusic));
    loading.setRect(XmlId::LoadingStatusBar, TUpgradeOperations::getScreenPointsRect(screen));
    // The name of the screen's picture serves as a switch: exactly "hide" sets the flag.
    loading.setBool(XmlId::LoadingStatusCover, picture.getName() == "hide");
    if (!screen.isNull()) screen.deleteObject();
}

void TUpgradeSteps24To31::deleteUnlistedScreens(const TDataRef& root) {
    TUpgradeRecords::forEach(game_, TableIndex::Screens, [&](TDataRef& screen) {
        if (!TUpgradeRecords::isOwnedBy(screen, root, XmlId::ScreenLinks)) screen.deleteObject();
    });
}

void TUpgradeSteps24To31::standingFramesAndPolygons() {
    TUpgradeRecords::forEach(game_, TableIndex::ActionParts, [](TDataRef& part) {
        if (part.getInt(XmlId::ActionPartCommand) == kOldPlayCommand)
            part.setInt(XmlId::ActionPartCommand, kPlayCommand);
    });
    TUpgradeRecords::forEach(game_, TableIndex::Animations, [](TDataRef& animation) {
        std::vector<TSpriteDef> frames;
        animation.getSprites(XmlId::AnimationSprites, frames);
        for (auto frame = frames.begin(); frame != frames.end(); ++frame) {
            if (!frame->isStanding()) continue;
            // Only the first standing frame is taken out; further ones stay in the list. It is
            // copied before erase, which invalidates the iterator, and the return ends the loop
            // before the iterator is used again.
            animation.setSprite(XmlId::AnimationStandingSprite, *frame);
            frames.erase(frame);
            animation.setSprites(XmlId::AnimationSprites, frames);
            return;
        }
    });
    TUpgradeRecords::forEach(game_, TableIndex::Objects, [](TDataRef& object) {
        const TRect area = object.getRect(XmlId::ObjectArea);
        // An area of left 10, top 20, right 110, bottom 70 becomes (10,20), (110,20), (110,70),
        // (10,70) and the closing separator. A polygon that already exists is kept.
        if (object.getCount(XmlId::ObjectPolygon) == 0 && !isUnset(area)) {
            object.setPoints(XmlId::ObjectPolygon, {TPoint{area.left, area.top}, TPoint{area.right, area.top},
                                                    TPoint{area.right, area.bottom},
                                                    TPoint{area.left, area.bottom}, TPointChain::kSeparator});
        }
        // Cleared in either case, so from now on the polygon alone describes the area.
        object.setRect(XmlId::ObjectArea, kUnsetRect);
    });
}

void TUpgradeSteps24To31::absoluteFrames() {
    TUpgradeRecords::forEach(game_, TableIndex::Animations, [](TDataRef& animation) {
        std::vector<TSpriteDef> frames;
        animation.getSprites(XmlId::AnimationSprites, frames);
        // Turns steps relative to the previous frame into running sums: (5,0), (3,-2), (-8,2)
        // become (5,0), (8,-2), (0,0).
        TPoint sum{0, 0};
        for (TSpriteDef& frame : frames) {
            sum.x = TUpgradeOperations::wrapToInt(int64_t{sum.x} + frame.getPosition().x);
            sum.y = TUpgradeOperations::wrapToInt(int64_t{sum.y} + frame.getPosition().y);
            // A percent of 0 keeps the frame's scale.
            frame.setPosition(sum, 0);
        }
        // Often only the positions differ from the stored frames, a change that the plain setter
        // would ignore.
        TUpgradeRecords::storeSprites(animation, XmlId::AnimationSprites, frames);
        // True when the steps cancel out, as in the example above, and also for an animation
        // without frames.
        animation.setBool(XmlId::AnimationResetPosition, sum.x == 0 && sum.y == 0);
        if (frames.empty() || !TUpgradeRecords::isRecordOf(animation.getParent(), TableIndex::Outfits))
            return;
        // The centre is the middle of the lower edge of the first frame, for animations of outfits
        // only: 41 wide and 90 high gives (20,90), the half being cut off.
        const TSpriteDef& first = frames.front();
        animation.setPoint(XmlId::AnimationCenter, TPoint{first.getWidth() / 2, first.getHeight()});
    });
}

void TUpgradeSteps24To31::renumberAndOwnRightClick() {
    TUpgradeRecords::forEach(game_, TableIndex::Screens,
                             [](TDataRef& screen) { renumberEntries(screen, XmlId::ScreenObjects); });
    TUpgradeRecords::forEach(game_, TableIndex::Actions,
                             [](TDataRef& action) { renumberEntries(action, XmlId::ActionActionParts); });
    TDataRef root = game_.getRoot();
    // The action itself is moved under the root, not copied. Without a right-click action nothing
    // changes, and if the store refuses the move the old link is restored.
    TUpgradeRecords::ownLinked(root, XmlId::GameRightClickAction, root.getLink(XmlId::GameRightClickAction),
                               true, true);
}
