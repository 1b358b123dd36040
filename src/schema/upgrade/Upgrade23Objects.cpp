/*
 * Converts object records one by one to the form of version 23. Centre, order, direction and name
 * are settled on the object itself, then its picture gets a fresh owned record, its further
 * pictures become objects of the same screen, and its first dialog goes to the first person. Steps
 * that lack what they need, such as a screen or a first person, leave the data where it is and the
 * others still run.
 */
#include "schema/upgrade/Upgrade23Objects.h"

#include "base/Log.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/upgrade/Upgrade23Context.h"
#include "schema/upgrade/UpgradeOperations.h"
#include "schema/upgrade/UpgradeRecords.h"
#include "store/DataRefList.h"
#include "store/SpriteDef.h"

namespace {

const char* const kObjectTextName = "##object";

// Directions 0 to 3 of older files, as degrees.
constexpr int kDegrees[] = {270, 90, 180, 0};

}  // namespace

void TUpgrade23Objects::run() {
    context_.forEachRecord(TableIndex::Objects, [this](TDataRef& object) { upgradeObject(object); });
}

void TUpgrade23Objects::upgradeObject(TDataRef& object) {
    TUpgradeOperations::computeObjectCenter(object);
    TUpgradeOperations::orderObjectByCenter(object);
    convertDirection(object);
    context_.addNameText(object, XmlId::ObjectName, object.getName(), kObjectTextName);
    renewSprite(object);
    splitSprites(object);
    moveFirstDialog(object);
}

void TUpgrade23Objects::convertDirection(TDataRef& object) {
    // Values outside 0 to 3 are kept. The conversion must run once per object: 3 becomes 0
    // degrees, and a second run would read that 0 as an old direction and turn it into 270.
    const int direction = object.getInt(XmlId::ObjectDirection);
    if (direction >= 0 && direction <= 3) object.setInt(XmlId::ObjectDirection, kDegrees[direction]);
}

void TUpgrade23Objects::renewSprite(TDataRef& object) {
    TDataRef old = object.getLink(XmlId::ObjectSprite);
    // Picture and name are copied out first, because the old record may be deleted below. The
    // object gets a new record even when the old link was null.
    const TSpriteDef picture = old.getSprite(XmlId::SpriteSprite);
    const std::string name = old.getName();
    // Only a picture record is given up; any other record the link names stays.
    if (TUpgradeRecords::isRecordOf(old, TableIndex::Sprites)) {
        old.deleteObject();
    } else if (!old.isNull()) {
        logPrintf("TUpgrade23Objects::renewSprite: object %d names no picture record\n",
                  object.getId().objectId);
    }
    TDataRef sprite = TUpgradeRecords::createOwned(object, TableIndex::Sprites, XmlId::ObjectSprite);
    sprite.setSprite(XmlId::SpriteSprite, picture);
    sprite.setName(name);
}

void TUpgrade23Objects::splitSprites(const TDataRef& object) {
    const TDataRefList sprites = TUpgradeRecords::entries(object, XmlId::ObjectSprites);
    if (sprites.count() == 0) return;
    TDataRef screen = object.getParent();
    // The new objects are created in the screen's object list, so an object with another kind of
    // parent has no place to put them.
    if (!TUpgradeRecords::isRecordOf(screen, TableIndex::Screens)) {
        logPrintf(
            "TUpgrade23Objects::splitSprites: object %d lies on no screen; "
            "its pictures stay\n",
            object.getId().objectId);
        return;
    }
    for (int index = 0; index < sprites.count(); ++index) {
        const TDataRef& sprite = sprites.at(index);
        if (TUpgradeRecords::isRecordOf(sprite, TableIndex::Sprites)) addSpriteObject(object, screen, sprite);
    }
}

void TUpgrade23Objects::addSpriteObject(const TDataRef& object, TDataRef& screen, const TDataRef& sprite) {
    TDataRef shown = TUpgradeRecords::createOwned(screen, TableIndex::Objects, XmlId::ScreenObjects);
    shown.setName(sprite.getName());
    const TDataRef condition = object.getLink(XmlId::ObjectCondition);
    if (!condition.isNull()) {
        // The new object shares the condition record of the original and sets the negate flag, so
        // it depends on that condition failing. Without a condition on the original, neither field
        // is set.
        shown.setLink(XmlId::ObjectCondition, condition);
        shown.setBool(XmlId::ObjectConditionNegate, true);
    }
    TUpgradeRecords::moveOwned(sprite, shown, XmlId::ObjectSprite);
}

void TUpgrade23Objects::moveFirstDialog(const TDataRef& object) {
    TDataRef dialog = TUpgradeRecords::entries(object, XmlId::ObjectDialogs).at(0);
    if (!TUpgradeRecords::isRecordOf(dialog, TableIndex::Dialogs)) return;
    TDataRef person = context_.root().getLink(XmlId::GameFirstPerson);
    // Without a first person the dialog stays with its object.
    if (person.isNull()) return;
    TDataRefList owned;
    TDataRefList referrers;
    bool veto = false;
    // The referrers have to be gathered before the move, which puts a copy in the dialog's place.
    // Afterwards the action parts among them are pointed at the moved dialog; referrers from other
    // tables are not relinked here.
    dialog.collectDependents(owned, referrers, 0, veto);
    const TDataRef moved = TUpgradeRecords::moveOwned(dialog, person, XmlId::PersonDialogs);
    if (moved.isNull()) return;
    for (int index = 0; index < referrers.count(); ++index) {
        TDataRef referrer = referrers.at(index);
        if (TUpgradeRecords::isRecordOf(referrer, TableIndex::ActionParts))
            context_.linkReplacing(referrer, XmlId::ActionPartLink, moved);
    }
}
