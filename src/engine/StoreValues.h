#pragma once

#include "engine/TextMarkup.h"

class TDataDocument;

// Looks value names up among the document's Value records in store order, names compared
// exactly; a null document knows none.
TValueLookup storeValues(TDataDocument* document);
