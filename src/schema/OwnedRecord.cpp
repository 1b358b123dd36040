/*
 * Lets the parent's document create the record, so parent and child share one document.
 */
#include "schema/OwnedRecord.h"

#include "store/DataDocument.h"

TDataRef createOwnedRecord(const TDataRef& parent, int tableIndex, int fieldId) {
    TDataDocument* document = parent.getDocument();
    if (document == nullptr) return TDataRef();
    return document->createObject(tableIndex, parent, fieldId);
}
