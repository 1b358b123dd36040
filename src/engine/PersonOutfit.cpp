/*
 * Turns an Outfit record into tables for walking, talking and standing, each entry paired with the
 * degrees it shows, and finds the entry nearest to a wanted direction. load appends to the tables,
 * so a second load needs clearPictures and clearAnimations first, or the entries double.
 * nearestDirection answers an index into walk, talkAnimations or standingAnimations, which works
 * because each list grows in step with its degrees.
 */
#include "engine/PersonOutfit.h"

#include "engine/MirroredAnimations.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"
#include "store/SpriteDef.h"

namespace {

constexpr int kFullCircle = 360;

// The vector from the picture's corner to the feet c; mirrored pictures measure from the
// other side.
TPoint feetOffset(const TSpriteDef& picture, TPoint c, bool mirrored) {
    const TPoint p = picture.getPosition();
    // With width 50, p.x 10 and c.x 20 the feet are 10 from the left edge; flipped, they are 50 +
    // 10 - 20 = 40 from it.
    if (mirrored) return TPoint{picture.getWidth() + p.x - c.x, c.y - p.y};
    return TPoint{c.x - p.x, c.y - p.y};
}

TSprite mirroredSprite(const TSpriteDef& picture, bool mirrored) {
    TSpriteDef copy = picture;
    copy.setMirrored(mirrored);
    return TSprite(copy);
}

}  // namespace

int nearestInTable(const std::vector<int>& table, int a) {
    if (table.empty()) return -1;
    const int n = static_cast<int>(table.size());
    const int first = table.front();
    const int last = table.back();
    // The table must ascend, since the scan stops at the first entry above a. When i ends at n or
    // 0, a lies outside the table and the gap across 360 counts: in {0, 90, 180, 270}, 350 is 80
    // from 270 but 0 - 350 + 360 = 10 from 0, so index 0 wins.
    int i = 0;
    while (i < n && table[static_cast<size_t>(i)] <= a) ++i;
    if (i == n) return a - last < first - a + kFullCircle ? n - 1 : 0;
    if (i == 0) return first - a < a - last + kFullCircle ? 0 : n - 1;
    const int above = table[static_cast<size_t>(i)];
    const int below = table[static_cast<size_t>(i - 1)];
    // Halfway between two entries the lower one wins: 45 in {0, 90} gives index 0.
    return above - a < a - below ? i : i - 1;
}

int TPersonOutfit::nearestDirection(int degrees, int kind) const {
    if (kind == kTalk) return nearestInTable(talkDirections_, degrees);
    if (kind == kStanding) return nearestInTable(standingDirections_, degrees);
    std::vector<int> walk;
    for (const TWalkDirection& direction : walk_) walk.push_back(direction.degrees);
    return nearestInTable(walk, degrees);
}

void TPersonOutfit::clearAnimations() {
    talkAnimations_.clear();
    talkDirections_.clear();
    standingAnimations_.clear();
    standingDirections_.clear();
}

void TPersonOutfit::load(const TDataRef& outfit, TMirroredAnimations& mirrors) {
    loadAnimations(outfit, XmlId::OutfitTalkAnimations, mirrors, talkAnimations_, talkDirections_);
    loadAnimations(outfit, XmlId::OutfitStandingAnimations, mirrors, standingAnimations_, standingDirections_);
    TDataRefList walk;
    outfit.getLinkList(XmlId::OutfitWalkAnimations, walk);
    for (int i = 0; i < walk.count(); ++i) loadWalk(walk.at(i));
}

void TPersonOutfit::loadAnimations(const TDataRef& outfit, int fieldId, TMirroredAnimations& mirrors,
                                   std::vector<TDataRef>& animations, std::vector<int>& directions) {
    TDataRefList listed;
    outfit.getLinkList(fieldId, listed);
    for (int i = 0; i < listed.count(); ++i) {
        directions.push_back(listed.at(i).getInt(XmlId::AnimationDirection));
        // The degrees come from the listed record, while the settings go to the record that is
        // played, which may be the mirrored copy. Zero loops means endless.
        TDataRef used = mirrors.recordToPlay(listed.at(i));
        used.setBool(XmlId::AnimationMove, true);
        used.setInt(XmlId::AnimationNumberOfLoops, 0);
        used.setBool(XmlId::AnimationResetPosition, true);
        animations.push_back(used);
    }
}

void TPersonOutfit::loadWalk(const TDataRef& animation) {
    TWalkDirection direction;
    direction.degrees = animation.getInt(XmlId::AnimationDirection);
    const TDataRef mirror = animation.getLink(XmlId::AnimationMirror);
    const bool mirrored = !mirror.isNull();
    // A mirror supplies the pictures, centre and pause, shown flipped; only the degrees stay those
    // of the listed animation.
    const TDataRef& used = mirrored ? mirror : animation;
    const TPoint centre = used.getPoint(XmlId::AnimationCenter);
    const TSpriteDef standing = used.getSprite(XmlId::AnimationStandingSprite);
    direction.standing = mirroredSprite(standing, mirrored);
    direction.standingOffset = feetOffset(standing, centre, mirrored);
    std::vector<TSpriteDef> pictures;
    used.getSprites(XmlId::AnimationSprites, pictures);
    direction.frames.reserve(pictures.size());
    for (const TSpriteDef& picture : pictures) {
        direction.frames.push_back(mirroredSprite(picture, mirrored));
        direction.frameOffsets.push_back(feetOffset(picture, centre, mirrored));
    }
    direction.framePause = used.getInt(XmlId::AnimationPause);
    walk_.push_back(std::move(direction));
}
