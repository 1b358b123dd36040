/*
 * Holds the upgrade steps for the oldest files, each a pass over whole tables that rewrites fields
 * in place. They convert point records to polygons, plain pictures to named ones, and missing
 * settings to defaults. Their order matters: borderPolygons creates the picture records that
 * twoPictureButtons fills, and standardCommandButton creates the button that actionKinds links to.
 * TGameUpgrade::run calls them in that order, leaving out those the file's version does not need.
 */
#include "schema/upgrade/UpgradeEarlySteps.h"

#include <vector>

#include "base/Log.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/upgrade/PointChain.h"
#include "schema/upgrade/UpgradeOperations.h"
#include "schema/upgrade/UpgradeRecords.h"
#include "store/Motiv.h"
#include "store/SpriteDef.h"

namespace {

constexpr int kOldStandardKind = 7;
constexpr int kStandardKind = 6;
constexpr int kDefaultFadeDelay = 300;
constexpr int kDefaultSpeed = 300;
constexpr int kStandardCommandAction = 3;
const TPoint kUnsetPoint{-1, -1};

// The polygons of the point records in listField, stored in polygonField; the records go.
void flattenInto(TDataRef& record, int listField, int polygonField) {
    const TDataRefList points = TUpgradeRecords::entries(record, listField);
    std::vector<TPoint> polygons;
    // The polygons are computed while the point records still exist, since the walk reads their
    // relations and positions. Points that end up in no chain of at least three are deleted below
    // as well, so nothing of them is kept.
    TPointChain::flattenPolygons(points, polygons);
    record.setPoints(polygonField, polygons);
    for (int index = 0; index < points.count(); ++index) {
        TDataRef point = points.at(index);
        if (!point.isNull()) point.deleteObject();
    }
}

// The picture as the record's named picture, and as its old picture too: the step to
// version 18 makes every record's named picture from its old one, which would otherwise
// erase this one.
void keepPicture(TDataRef sprite, const TMotiv& picture) {
    sprite.setMotiv(XmlId::SpriteMotiv, picture);
    sprite.setSprite(XmlId::SpriteSprite, TSpriteDef(picture));
}

}  // namespace

TDataRef TUpgradeEarlySteps::root() const {
    return game_.getRoot();
}

void TUpgradeEarlySteps::borderPolygons() {
    TUpgradeRecords::forEach(game_, TableIndex::Screens, [](TDataRef& screen) {
        flattenInto(screen, XmlId::ScreenBorders, XmlId::ScreenBorderPoints);
    });
    TUpgradeRecords::forEach(game_, TableIndex::Objects, [](TDataRef& object) {
        flattenInto(object, XmlId::ObjectAreaPolygon, XmlId::ObjectPolygon);
    });
    TUpgradeRecords::forEach(game_, TableIndex::Buttons, [](TDataRef& button) {
        // Buttons get both picture records whether or not they have pictures to put in them. The
        // next step reaches them through these two links.
        TUpgradeRecords::createOwned(button, TableIndex::Sprites, XmlId::ButtonActiveSprite);
        TUpgradeRecords::createOwned(button, TableIndex::Sprites, XmlId::ButtonInActiveSprite);
    });
}

void TUpgradeEarlySteps::twoPictureButtons() {
    TUpgradeRecords::forEach(game_, TableIndex::Buttons, [](TDataRef& button) {
        std::vector<TMotiv> pictures;
        // Just the case of exactly two pictures is converted, the first as the active and the
        // second as the inactive one. Buttons with another number of images keep their list; the
        // converted ones have it emptied.
        if (button.getMotivs(XmlId::ButtonImages, pictures) != 2) return;
        keepPicture(button.getLink(XmlId::ButtonActiveSprite), pictures[0]);
        keepPicture(button.getLink(XmlId::ButtonInActiveSprite), pictures[1]);
        button.setMotivs(XmlId::ButtonImages, {});
    });
}

void TUpgradeEarlySteps::areaCentres() {
    TUpgradeRecords::forEach(game_, TableIndex::Objects, [](TDataRef& object) {
        const TPoint centre = object.getPoint(XmlId::ObjectAreaCenter);
        // A centre of (0, 0) counts as not set and becomes (-1, -1), the marker for an unset
        // point. A centre with one zero coordinate, such as (0, 40), is kept.
        if (centre.x == 0 && centre.y == 0) object.setPoint(XmlId::ObjectAreaCenter, kUnsetPoint);
    });
    TDataRef game = root();
    // The value -1 marks a game without a fade delay, and the screen defaults below depend on it
    // too. A game with a delay of 500 keeps it, and its screens keep their own bag and scroll
    // flags.
    if (game.getInt(XmlId::GameFadeDelay) != -1) return;
    game.setInt(XmlId::GameFadeDelay, kDefaultFadeDelay);
    TUpgradeRecords::forEach(game_, TableIndex::Screens, [](TDataRef& screen) {
        screen.setBool(XmlId::ScreenBagVisible, true);
        screen.setBool(XmlId::ScreenScroll, false);
    });
}

void TUpgradeEarlySteps::namedPictures() {
    TUpgradeRecords::forEach(game_, TableIndex::Cursors, [](TDataRef& cursor) {
        cursor.setPoint(XmlId::CursorHotspot, TPoint{0, 0});
        TUpgradeOperations::convertImagesToSprites(cursor, XmlId::CursorImagesActive,
                                                   XmlId::CursorSpritesActive);
        TUpgradeOperations::convertImagesToSprites(cursor, XmlId::CursorImagesInActive,
                                                   XmlId::CursorSpritesInActive);
    });
    TUpgradeRecords::forEach(game_, TableIndex::Animations, [](TDataRef& animation) {
        TUpgradeOperations::convertImagesToSprites(animation, XmlId::AnimationParts, XmlId::AnimationSprites);
    });
    const auto named = [](int pictureField, int spriteField) {
        // The field numbers are captured by value because the returned function outlives this
        // call; references to the two parameters would dangle.
        return [=](TDataRef& record) {
            record.setSprite(spriteField, TSpriteDef(record.getMotiv(pictureField)));
        };
    };
    TUpgradeRecords::forEach(game_, TableIndex::Screens, named(XmlId::BackgroundImage, XmlId::ScreenSprite));
    TUpgradeRecords::forEach(game_, TableIndex::Bags, named(XmlId::BagBackground, XmlId::BagSprite));
    // This pass overwrites SpriteSprite from SpriteMotiv for the whole table, including the button
    // pictures stored by twoPictureButtons, which is why keepPicture fills both fields.
    TUpgradeRecords::forEach(game_, TableIndex::Sprites, named(XmlId::SpriteMotiv, XmlId::SpriteSprite));
}

void TUpgradeEarlySteps::standardCommandButton() {
    TDataRef game = root();
    TDataRef button =
        TUpgradeRecords::createOwned(game.getLink(XmlId::CurrentBag), TableIndex::Buttons, XmlId::BagButtons);
    // Creating the button fails when there is no current bag to own it. Returning here leaves the
    // StandardCommand link as it was, not pointed at a null record.
    if (button.isNull()) {
        logLine(
            "TUpgradeEarlySteps::standardCommandButton: the game names no current bag; "
            "it gets no standard command button");
        return;
    }
    game.setLink(XmlId::StandardCommand, button);
    button.setName("standardCommand");
    // The version 23 step later reads this link back as the dialog cursor of the persons.
    button.setLink(XmlId::ButtonCursor, game.getLink(XmlId::StandardCursor));
    button.setInt(XmlId::ButtonAction, kStandardCommandAction);
}

void TUpgradeEarlySteps::actionKinds() {
    // Fetched once before the pass, so the converted actions share one command button. It must
    // exist by now, which is why standardCommandButton comes earlier in the table.
    const TDataRef command = root().getLink(XmlId::StandardCommand);
    TUpgradeRecords::forEach(game_, TableIndex::Actions, [&](TDataRef& action) {
        // Kind 7 becomes 6 and gains the link to the command; actions of other kinds are left
        // alone, including those that already have kind 6.
        if (action.getInt(XmlId::ActionExecutionType) != kOldStandardKind) return;
        action.setInt(XmlId::ActionExecutionType, kStandardKind);
        action.setLink(XmlId::ActionCommand, command);
    });
    // Scroll speed and walking speed are set to 300 without looking at earlier values. For these
    // files the version 23 step then copies that 300 from the person to its outfit.
    root().setInt(XmlId::GameScrollSpeed, kDefaultSpeed);
    TUpgradeRecords::forEach(game_, TableIndex::Persons,
                             [](TDataRef& person) { person.setInt(XmlId::PersonSpeed, kDefaultSpeed); });
}
