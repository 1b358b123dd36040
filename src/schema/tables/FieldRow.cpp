/*
 * Turns the field rows of the schema into one table definition of the store, choosing a field
 * constructor for each row.
 */
#include "schema/tables/FieldRow.h"

#include "store/Data.h"

namespace {

TFieldDef makeFieldDef(const TFieldRow& row) {
    // The first match decides: a true default comes before a target. A row with a target does not
    // pass its kind on.
    if (row.trueDefault)
        return TFieldDef(row.id, row.type, TData(true), row.kind, row.from, row.until, -1, -1);
    if (row.target != TFieldDef::kNoTarget)
        return TFieldDef(row.id, row.type, row.target, row.from, row.until);
    return TFieldDef(row.id, row.type, row.kind, row.from, row.until);
}

}  // namespace

TTableDef makeTableDef(int32_t recordNameId, int32_t tableIndex, TFileKind kind, int32_t from,
                       std::initializer_list<TFieldRow> rows) {
    TTableDef table(recordNameId, tableIndex, kind, from, -1, -1, -1);
    for (const TFieldRow& row : rows) table.addField(makeFieldDef(row));
    return table;
}
