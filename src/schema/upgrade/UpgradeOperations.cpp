/*
 * Derives values from stored records for the upgrade steps: picture names, the loading screen's
 * rectangle and picture, and the order of objects by their lower edge. The functions are static
 * and keep no state, so results travel through the records. computeObjectCenter has to run before
 * orderObjectByCenter, which only copies the field that the first one writes.
 */
#include "schema/upgrade/UpgradeOperations.h"

#include <cstdint>

#include "schema/XmlIds.h"
#include "schema/upgrade/UpgradeRecords.h"
#include "store/DataDocument.h"
#include "store/DataRefList.h"

namespace {

// Links sorted by name, ignoring letter case.
constexpr int kSortByName = 0;

// The bottom of a frame: the bottom of its cutting rectangle moved by its position.
int frameBottom(const TSpriteDef& frame) {
    // A bottom of 120 and a vertical position of 30 give 150; the sum is formed in 64 bits before
    // it is wrapped.
    return TUpgradeOperations::wrapToInt(int64_t{frame.getRect().bottom} + frame.getPosition().y);
}

}  // namespace

int TUpgradeOperations::wrapToInt(int64_t value) {
    // 2147483647 + 1 arrives as 2147483648 and leaves as -2147483648.
    return static_cast<int>(static_cast<uint32_t>(value));
}

std::string TUpgradeOperations::spriteName(bool standing, int& movingCount) {
    if (standing) return "Standbild";
    // The caller's counter grows only here, so moving, standing, moving is numbered 1, none, 2.
    return "Bewegungsstufe " + std::to_string(++movingCount);
}

void TUpgradeOperations::convertImagesToSprites(TDataRef& record, int pictureListField, int spriteListField) {
    std::vector<TMotiv> pictures;
    record.getMotivs(pictureListField, pictures);
    std::vector<TSpriteDef> sprites;
    sprites.reserve(pictures.size());
    int movingCount = 0;
    for (const TMotiv& picture : pictures) {
        TSpriteDef sprite(picture);
        sprite.setName(spriteName(picture.isStanding(), movingCount));
        sprites.push_back(sprite);
    }
    record.setSprites(spriteListField, sprites);
}

TRect TUpgradeOperations::getScreenPointsRect(const TDataRef& screen) {
    const TDataRefList points = TUpgradeRecords::entries(screen, XmlId::ScreenPoints);
    const TPoint first = points.at(0).getPoint(XmlId::PointPosition);
    const TPoint second = points.at(1).getPoint(XmlId::PointPosition);
    return TRect{first.x, first.y, second.x, second.y};
}

TSpriteDef TUpgradeOperations::getLoadingScreenSprite(const TDataRef& screen) {
    // The document pointer has to be tested before the next line follows it to the root.
    if (screen.isNull() || screen.getDocument() == nullptr) return TSpriteDef();
    if (screen != screen.getDocument()->getRoot().getLink(XmlId::LoadingScreen)) return TSpriteDef();
    const TDataRefList objects = TUpgradeRecords::entries(screen, XmlId::ScreenObjects);
    return objects.at(0).getLink(XmlId::ObjectSprite).getSprite(XmlId::SpriteSprite);
}

void TUpgradeOperations::computeObjectCenter(TDataRef& object) {
    const TDataRef sprite = object.getLink(XmlId::ObjectSprite);
    // The object's own picture takes precedence; its animations are then not looked at.
    if (!sprite.isNull()) {
        object.setInt(XmlId::ObjectCenter, frameBottom(sprite.getSprite(XmlId::SpriteSprite)));
        return;
    }
    TDataRefList animations;
    object.getLinks(XmlId::ObjectAnimations, kSortByName, animations);
    for (animations.rewind(); !animations.atEnd(); animations.next()) {
        std::vector<TSpriteDef> frames;
        // The loop runs on after a hit, so a later name overwrites an earlier one, and an
        // animation without frames changes nothing.
        if (animations.current().getSprites(XmlId::AnimationSprites, frames) > 0) {
            object.setInt(XmlId::ObjectCenter, frameBottom(frames.front()));
        }
    }
}

void TUpgradeOperations::orderObjectByCenter(TDataRef& object) {
    object.setOrder(object.getInt(XmlId::ObjectCenter));
}
