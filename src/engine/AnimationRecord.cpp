/*
 * Reads an animation's pictures into a local list and works on that; changes reach the record only
 * through the final setSprites.
 */
#include "engine/AnimationRecord.h"

#include <vector>

#include "schema/XmlIds.h"
#include "store/SpriteDef.h"

TPoint lastFramePosition(const TDataRef& animation) {
    std::vector<TSpriteDef> pictures;
    animation.getSprites(XmlId::AnimationSprites, pictures);
    return pictures.empty() ? TPoint{0, 0} : pictures.back().getPosition();
}

void mirrorAnimation(TDataRef& animation, bool mirrored) {
    std::vector<TSpriteDef> pictures;
    animation.getSprites(XmlId::AnimationSprites, pictures);
    for (TSpriteDef& picture : pictures) picture.setMirrored(mirrored);
    if (mirrored && !pictures.empty()) {
        // Taken before the loop moves any picture, because all are mirrored about the first one's
        // original place.
        const int x0 = pictures[0].getPosition().x;
        const int w0 = pictures[0].getWidth();
        TPoint centre = animation.getPoint(XmlId::AnimationCenter);
        // With x0 = 10 and w0 = 40 the axis lies at 30, so a centre at 20 moves to 40.
        centre.x = w0 + 2 * x0 - centre.x;
        animation.setPoint(XmlId::AnimationCenter, centre);
        for (TSpriteDef& picture : pictures) {
            const TPoint p = picture.getPosition();
            // The width is subtracted because the position is the left edge: on that axis, a
            // picture at 15 with width 20 moves to 25. The first picture stays where it is.
            picture.setPosition(TPoint{2 * x0 + w0 - p.x - picture.getWidth(), p.y}, 0);
        }
    }
    animation.setSprites(XmlId::AnimationSprites, pictures);
}
