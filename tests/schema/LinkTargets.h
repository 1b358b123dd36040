#pragma once

#include <vector>

#include "store/DataRef.h"
#include "store/DataRefList.h"

// The targets of a link-list field of record, in list order.
inline std::vector<TDataRef> linksOf(const TDataRef& record, int fieldId) {
    TDataRefList list;
    record.getLinkList(fieldId, list);
    std::vector<TDataRef> refs;
    for (list.rewind(); !list.atEnd(); list.next()) refs.push_back(list.current());
    return refs;
}
