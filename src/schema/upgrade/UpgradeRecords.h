#pragma once

#include <vector>

#include "store/DataRef.h"
#include "store/DataRefList.h"

class TDataDocument;
class TSpriteDef;

// The record operations that the steps of the format upgrade share.
class TUpgradeRecords {
public:
    // Every record of the table in store order.
    static TDataRefList records(TDataDocument& game, int tableIndex);
    // Calls visit with every record of the table in store order, skipping records that an
    // earlier visit deleted.
    template <typename Visit>
    static void forEach(TDataDocument& game, int tableIndex, Visit visit) {
        std::vector<TDataRef> list = recordRefs(game, tableIndex);
        for (TDataRef& record : list) {
            if (!record.isNull()) visit(record);
        }
    }
    // The entries of a link-list field in ascending order number.
    static TDataRefList entries(const TDataRef& record, int fieldId);
    // Whether record is a record of that table (false for a null reference).
    static bool isRecordOf(const TDataRef& record, int tableIndex);
    // Whether record hangs under owner through fieldId.
    static bool isOwnedBy(const TDataRef& record, const TDataRef& owner, int fieldId);

    // A new record of tableIndex under parent's link field, its new-record hook run. A record
    // that a single link owned before is deleted, so that it does not stay behind without owner.
    static TDataRef createOwned(const TDataRef& parent, int tableIndex, int fieldId);
    // Moves source under parent's field in a copy run of its own, deleting the record that a
    // single link owned before. The moved record; null when the move is refused.
    static TDataRef moveOwned(const TDataRef& source, const TDataRef& parent, int fieldId);
    // Copies source with what it owns under parent's field in a copy run of its own.
    static TDataRef copyOwned(const TDataRef& source, const TDataRef& parent, int fieldId);

    // Replaces owner's referring single link to target by an owned record: a copy of target,
    // or target itself moved there; a target that owner already owns there stays as it is.
    // With ownRun the operation is a copy run of its own, else part of the run in progress.
    // When the store refuses (target holds owner), the link to target is restored. The owned
    // record; null when refused.
    static TDataRef ownLinked(TDataRef& owner, int fieldId, const TDataRef& target, bool move, bool ownRun);
    // Stores a list of named pictures even when it differs from the stored one only in frame
    // positions or pauses, which the equality of pictures, and so the setter, ignores.
    static void storeSprites(TDataRef& record, int fieldId, const std::vector<TSpriteDef>& pictures);

private:
    // The records of the table in store order, without the names that a list would copy.
    static std::vector<TDataRef> recordRefs(TDataDocument& game, int tableIndex);
    static TDataRef ownedTarget(const TDataRef& parent, int fieldId);
};
