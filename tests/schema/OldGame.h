#pragma once

#include <string>
#include <vector>

#include "schema/KorvantineAdventure.h"
#include "store/Data.h"
#include "store/DataRefList.h"
#include "store/DataStore.h"
#include "store/DataType.h"
#include "store/FieldDef.h"
#include "store/ValueLists.h"

// Records as the read of an old game file leaves them: an empty store whose records are
// created without their new-record hooks, so only the fields set by the test hold values.
class TOldGame {
public:
    // Empties the store first unless told to keep what it holds.
    explicit TOldGame(TKorvantineAdventure& game, bool empty = true) : game_(game) {
        if (empty) game_.reset();
    }

    TDataRef root() const { return game_.getRoot(); }
    TDataRef add(int tableIndex, const TDataRef& parent, int fieldId, const std::string& name = "") {
        TDataRef record = game_.getStore().createObject(tableIndex, parent, fieldId, -1, -1, TIdChoice::Next,
                                                        TRecordHook::Skip);
        if (!name.empty()) record.setName(name);
        return record;
    }

    // Sets a string-list field, which records have no typed setter for.
    static void setStrings(TDataRef& record, int fieldId, const TStringList& strings) {
        TData value(TFieldDef(fieldId, kDataStringList, -1, -1));
        value.v_type<TStringList>() = strings;
        record.setValue(fieldId, value);
    }

    // The targets of a link-list field in ascending order number.
    static std::vector<TDataRef> links(const TDataRef& record, int fieldId) {
        TDataRefList list;
        record.getLinkList(fieldId, list);
        std::vector<TDataRef> refs;
        for (list.rewind(); !list.atEnd(); list.next()) refs.push_back(list.current());
        return refs;
    }
    std::vector<TDataRef> records(int tableIndex) {
        TDataRefList list;
        game_.getTableObjects(tableIndex, list, false);
        std::vector<TDataRef> refs;
        for (list.rewind(); !list.atEnd(); list.next()) refs.push_back(list.current());
        return refs;
    }

private:
    TKorvantineAdventure& game_;
};
