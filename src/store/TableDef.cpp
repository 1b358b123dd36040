/*
 * Builds a table definition, finds field types by id and runs the two optional hooks.
 */
#include "store/TableDef.h"

#include "store/DataType.h"

TTableDef::TTableDef(int32_t recordNameId, int32_t tableIndex, TFileKind kind, int32_t gameFrom,
                     int32_t gameUntil, int32_t saveFrom, int32_t saveUntil)
    : tableIndex_(tableIndex),
      recordNameId_(recordNameId),
      range_{kind, gameFrom, gameUntil, saveFrom, saveUntil} {}

TTableDef::TTableDef(int32_t recordNameId, int32_t tableIndex, int32_t gameFrom, int32_t gameUntil)
    : TTableDef(recordNameId, tableIndex, TFileKind::Both, gameFrom, gameUntil, -1, -1) {}

void TTableDef::addField(const TFieldDef& field) {
    fields_.push_back(field);
}

// Scans in the order of addField, so the first of two fields with the same id wins. A kDataBool
// answer alone does not prove that the field exists.
int32_t TTableDef::getFieldType(int32_t fieldId) const {
    for (const TFieldDef& field : fields_) {
        if (field.getNameId() == fieldId) {
            return field.getType();
        }
    }
    return kDataBool;
}

void TTableDef::callNewRecordCallback(TDataRef& record) const {
    // Calling an empty std::function throws std::bad_function_call, so an unset hook is skipped.
    if (newRecord_) {
        newRecord_(record);
    }
}

bool TTableDef::callDeleteVetoCallback(TDataRef& record, std::string& message) const {
    return deleteVeto_ ? deleteVeto_(record, message) : false;
}
