/*
 * Swaps a listed animation for its mirrored copy when it is to be played, and maps the copy back
 * to the listed record, both through one list of pairs. Where no copy can be made, the listed
 * record itself is played.
 */
#include "engine/MirroredAnimations.h"

#include "engine/AnimationRecord.h"
#include "schema/XmlIds.h"
#include "store/DataDocument.h"

TDataRef TMirroredAnimations::recordToPlay(const TDataRef& listed) {
    const TDataRef mirror = listed.getLink(XmlId::AnimationMirror);
    if (mirror.isNull()) return listed;
    for (const auto& [from, copy] : copies_)
        if (from == listed && !copy.isNull()) return copy;
    TDataDocument* document = mirror.getDocument();
    TDataRef copy = document ? document->copyObject(mirror, true) : TDataRef();
    if (copy.isNull()) return listed;
    mirrorAnimation(copy, true);
    copies_.emplace_back(listed, copy);
    return copy;
}

TDataRef TMirroredAnimations::listedRecordOf(const TDataRef& record) const {
    for (const auto& [from, copy] : copies_)
        if (!copy.isNull() && copy == record) return from;
    return record;
}
