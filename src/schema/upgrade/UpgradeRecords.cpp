/*
 * Wraps the store's link and ownership calls so that replacing an owned record leaves no orphan
 * and a refused operation loses no link. The creating, moving and copying functions answer with a
 * null reference when a record or the document is missing, so callers can chain them and test only
 * the result. What hangs under a field is judged by isOwnedBy: a record that is merely referred to
 * is not deleted when its link is replaced.
 */
#include "schema/upgrade/UpgradeRecords.h"

#include "store/Data.h"
#include "store/DataDocument.h"
#include "store/DataGroup.h"
#include "store/DataNode.h"
#include "store/DataStore.h"
#include "store/DataTable.h"
#include "store/DataType.h"
#include "store/SpriteDef.h"

TDataRefList TUpgradeRecords::records(TDataDocument& game, int tableIndex) {
    TDataRefList list;
    game.getTableObjects(tableIndex, list, false);
    return list;
}

std::vector<TDataRef> TUpgradeRecords::recordRefs(TDataDocument& game, int tableIndex) {
    TDataTable* table = nullptr;
    // The caller gets a vector of its own, so visits in forEach may create or delete records
    // without disturbing the loop, and records created meanwhile are not visited. An unknown table
    // gives an empty vector.
    return game.getStore().getTable(tableIndex, table) ? table->refs() : std::vector<TDataRef>();
}

TDataRefList TUpgradeRecords::entries(const TDataRef& record, int fieldId) {
    TDataRefList list;
    if (!record.isNull()) record.getLinkList(fieldId, list);
    return list;
}

bool TUpgradeRecords::isRecordOf(const TDataRef& record, int tableIndex) {
    return !record.isNull() && record.getId().tableIndex == tableIndex;
}

bool TUpgradeRecords::isOwnedBy(const TDataRef& record, const TDataRef& owner, int fieldId) {
    // Parent and field must both match: a record that the same owner holds through another field
    // does not count.
    return !record.isNull() && !owner.isNull() && record.getParent() == owner &&
           record.getParentField() == fieldId;
}

TDataRef TUpgradeRecords::ownedTarget(const TDataRef& parent, int fieldId) {
    TDataRef target = parent.getLink(fieldId);
    return isOwnedBy(target, parent, fieldId) ? target : TDataRef();
}

TDataRef TUpgradeRecords::createOwned(const TDataRef& parent, int tableIndex, int fieldId) {
    TDataDocument* document = parent.getDocument();
    if (document == nullptr || parent.isNull()) return TDataRef();
    TDataRef replaced = ownedTarget(parent, fieldId);
    if (!replaced.isNull()) replaced.deleteObject();
    return document->createObject(tableIndex, parent, fieldId);
}

TDataRef TUpgradeRecords::moveOwned(const TDataRef& source, const TDataRef& parent, int fieldId) {
    TDataDocument* document = parent.getDocument();
    if (document == nullptr || parent.isNull() || source.isNull()) return TDataRef();
    // Looked up before the move, because afterwards the link names the moved record. The old one
    // is deleted only once the move has succeeded, and not when it is the moved record itself.
    TDataRef replaced = ownedTarget(parent, fieldId);
    TDataRef moved = document->moveObject(source, parent, fieldId, true);
    // The store only unlinks a deleted record from a field that still names it, so the link
    // now naming the moved record stays.
    if (!moved.isNull() && !replaced.isNull() && replaced != moved) replaced.deleteObject();
    return moved;
}

TDataRef TUpgradeRecords::copyOwned(const TDataRef& source, const TDataRef& parent, int fieldId) {
    TDataDocument* document = parent.getDocument();
    if (document == nullptr || parent.isNull() || source.isNull()) return TDataRef();
    return document->copyObjectUnder(source, parent, fieldId, true);
}

TDataRef TUpgradeRecords::ownLinked(TDataRef& owner, int fieldId, const TDataRef& target, bool move,
                                    bool ownRun) {
    TDataDocument* document = owner.getDocument();
    if (document == nullptr || owner.isNull() || target.isNull()) return TDataRef();
    // A record that already owns its target keeps it: replacing the owned link by a copy
    // would delete the target before it is copied.
    if (isOwnedBy(target, owner, fieldId)) return target;
    // From here until the store succeeds the field is empty, which is why a refusal must put the
    // link back below.
    owner.clearLink(fieldId);
    TDataRef owned = move ? document->moveObject(target, owner, fieldId, ownRun)
                          : document->copyObjectUnder(target, owner, fieldId, ownRun);
    if (owned.isNull()) owner.setLink(fieldId, target);
    return owned;
}

void TUpgradeRecords::storeSprites(TDataRef& record, int fieldId, const std::vector<TSpriteDef>& pictures) {
    // A false result for an existing record can mean that the setter saw no difference, so the
    // list is then written directly into the record's data. The null test also protects the
    // getNode() call.
    if (record.setSprites(fieldId, pictures) || record.isNull()) return;
    TData* stored = nullptr;
    TDataGroup* group = record.getNode()->getGroup();
    // Only a field that already holds a picture list is overwritten; a missing field or one of
    // another type stays as it is.
    if (group != nullptr && group->find(fieldId, stored) && stored->getType() == kDataSpriteList) {
        *stored = TData(pictures);
    }
}
