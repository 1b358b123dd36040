#pragma once

#include <cstdint>
#include <memory>

#include "store/StorageRange.h"

class TData;
class TFile;

// The definition of one field: its id, type code, optional default value, and the files and
// format versions it is stored in. Copies are deep: each copy owns its own default value.
class TFieldDef {
public:
    static constexpr int32_t kNoTarget = -2;

    // A link field pointing into the table targetTable.
    TFieldDef(int32_t nameId, int32_t type, int32_t targetTable, int32_t gameFrom, int32_t gameUntil);
    TFieldDef(int32_t nameId, int32_t type, int32_t gameFrom, int32_t gameUntil);
    TFieldDef(int32_t nameId, int32_t type, TFileKind kind, int32_t gameFrom, int32_t gameUntil);
    // Keeps a copy of defaultValue, which the object's constructor assigns to the new field.
    TFieldDef(int32_t nameId, int32_t type, const TData& defaultValue, int32_t gameFrom, int32_t gameUntil);
    TFieldDef(int32_t nameId, int32_t type, const TData& defaultValue, TFileKind kind, int32_t gameFrom,
              int32_t gameUntil, int32_t saveFrom, int32_t saveUntil);
    TFieldDef(const TFieldDef& other);
    TFieldDef& operator=(const TFieldDef& other);
    ~TFieldDef();

    // The XML name id, which is also the id by which objects look the field up.
    int32_t getNameId() const { return nameId_; }
    int32_t getType() const { return type_; }
    // The table that links of this field point into; kNoTarget for other fields.
    int32_t getTargetTable() const { return targetTable_; }
    TFileKind getFileKind() const { return range_.kind; }
    bool hasDefault() const { return defaultValue_ != nullptr; }
    // The default value, or nullptr.
    const TData* getDefault() const { return defaultValue_.get(); }

    bool isKindFor(bool saveGame) const { return range_.isKindFor(saveGame); }
    // False for a field with a default value, whatever its kind and ranges say: it keeps what
    // the running system gives it, and files never carry it.
    bool isStoredIn(const TFile& file) const { return !hasDefault() && range_.isStoredIn(file); }

private:
    friend class TFieldDefPool;

    int32_t nameId_;
    int32_t targetTable_ = kNoTarget;
    int32_t type_;
    std::unique_ptr<TData> defaultValue_;
    TStorageRange range_;
    // Which construction with a default value this definition is a copy of (0: none), so
    // that the pool shares such definitions without comparing default values.
    uint64_t defaultOrigin_ = 0;
    // Set only on the entries of TFieldDefPool; copies are not pooled.
    bool pooled_ = false;
};
