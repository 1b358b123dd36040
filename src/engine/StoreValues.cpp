/*
 * Builds a lookup that keeps only the document pointer and reads the table anew at each call, so
 * it sees later changes but must not outlive the document.
 */
#include "engine/StoreValues.h"

#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "store/DataDocument.h"
#include "store/DataRefList.h"

TValueLookup storeValues(TDataDocument* document) {
    return [document](const std::string& name) -> std::optional<int> {
        TDataRefList values;
        if (!document) return std::nullopt;
        document->getTableObjects(TableIndex::Values, values, false);
        // The first match wins over later duplicates.
        for (values.rewind(); !values.atEnd(); values.next())
            if (values.current().getName() == name) return values.current().getInt(XmlId::ValueInt);
        return std::nullopt;
    };
}
