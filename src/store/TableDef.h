#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "store/FieldDef.h"
#include "store/StorageRange.h"

class TDataRef;
class TFile;

// Fills the defaults of a record that was just created.
using TNewRecordCallback = std::function<void(TDataRef& record)>;
// Answers true to refuse deleting the record, and may fill the message.
using TDeleteVetoCallback = std::function<bool(TDataRef& record, std::string& message)>;

// The definition of one table: its record element, index, file kind and versions, its fields
// in file order and its hooks. Copies are deep.
class TTableDef {
public:
    TTableDef(int32_t recordNameId, int32_t tableIndex, TFileKind kind, int32_t gameFrom, int32_t gameUntil,
              int32_t saveFrom, int32_t saveUntil);
    // Stored in game and save files; every save-file version.
    TTableDef(int32_t recordNameId, int32_t tableIndex, int32_t gameFrom, int32_t gameUntil);

    // Appends a copy; the order of the calls is the order of the fields in objects and files.
    void addField(const TFieldDef& field);
    // Copies the field definitions into the caller's list.
    void getFields(std::vector<TFieldDef>& out) const { out = fields_; }
    // The field definitions in order, without copying.
    const std::vector<TFieldDef>& fields() const { return fields_; }
    // The type code of the field with that id; kDataBool (0) when the table has no such field.
    int32_t getFieldType(int32_t fieldId) const;

    void setNewRecordCallback(TNewRecordCallback hook) { newRecord_ = std::move(hook); }
    void setDeleteVetoCallback(TDeleteVetoCallback hook) { deleteVeto_ = std::move(hook); }
    // The bool field that splits the records into separately ordered groups; -1 for none.
    void setOrderGroupField(int32_t fieldId) { orderGroupField_ = fieldId; }
    // Runs the new-record hook when one is set.
    void callNewRecordCallback(TDataRef& record) const;
    // The veto hook's answer; false when none is set.
    bool callDeleteVetoCallback(TDataRef& record, std::string& message) const;

    int32_t getRecordNameId() const { return recordNameId_; }
    int32_t getTableIndex() const { return tableIndex_; }
    TFileKind getFileKind() const { return range_.kind; }
    int32_t getOrderGroupFieldId() const { return orderGroupField_; }

    bool isKindFor(bool saveGame) const { return range_.isKindFor(saveGame); }
    bool isStoredIn(const TFile& file) const { return range_.isStoredIn(file); }

private:
    std::vector<TFieldDef> fields_;
    int32_t orderGroupField_ = -1;
    int32_t tableIndex_;
    int32_t recordNameId_;
    TStorageRange range_;
    TNewRecordCallback newRecord_;
    TDeleteVetoCallback deleteVeto_;
};
