#pragma once

#include "store/DataRef.h"

// Creates a record of tableIndex owned by parent's link field fieldId, through parent's
// document, so that the new record's own new-record hook runs. Null when parent has no document.
TDataRef createOwnedRecord(const TDataRef& parent, int tableIndex, int fieldId);
