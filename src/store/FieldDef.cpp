/*
 * Builds and copies field definitions. The shorter constructors delegate to the fuller ones and
 * then narrow the storage range, leaving unmentioned limits at the defaults of TStorageRange. A
 * definition with a default value also gets a construction number that its copies share, which
 * lets the pool recognise them without comparing values.
 */
#include "store/FieldDef.h"

#include "store/Data.h"

TFieldDef::TFieldDef(int32_t nameId, int32_t type, int32_t targetTable, int32_t gameFrom, int32_t gameUntil)
    : nameId_(nameId), targetTable_(targetTable), type_(type) {
    range_.gameFrom = gameFrom;
    range_.gameUntil = gameUntil;
}

TFieldDef::TFieldDef(int32_t nameId, int32_t type, int32_t gameFrom, int32_t gameUntil)
    : TFieldDef(nameId, type, kNoTarget, gameFrom, gameUntil) {}

TFieldDef::TFieldDef(int32_t nameId, int32_t type, TFileKind kind, int32_t gameFrom, int32_t gameUntil)
    : TFieldDef(nameId, type, kNoTarget, gameFrom, gameUntil) {
    range_.kind = kind;
}

TFieldDef::TFieldDef(int32_t nameId, int32_t type, const TData& defaultValue, int32_t gameFrom,
                     int32_t gameUntil)
    : TFieldDef(nameId, type, kNoTarget, gameFrom, gameUntil) {
    // Counts from 1, since 0 stands for "no default value". Two separate constructions with
    // identical arguments get different numbers and so are never pooled together. The plain
    // counter relies on the store's single thread.
    static uint64_t constructions = 0;
    defaultValue_ = std::make_unique<TData>(defaultValue);
    defaultOrigin_ = ++constructions;
}

TFieldDef::TFieldDef(int32_t nameId, int32_t type, const TData& defaultValue, TFileKind kind,
                     int32_t gameFrom, int32_t gameUntil, int32_t saveFrom, int32_t saveUntil)
    : TFieldDef(nameId, type, defaultValue, gameFrom, gameUntil) {
    range_.kind = kind;
    range_.saveFrom = saveFrom;
    range_.saveUntil = saveUntil;
}

// pooled_ is deliberately absent from the list and stays false: a copy lives outside the pool, and
// interning it must lead back to the shared entry.
TFieldDef::TFieldDef(const TFieldDef& other)
    : nameId_(other.nameId_),
      targetTable_(other.targetTable_),
      type_(other.type_),
      defaultValue_(other.defaultValue_ ? std::make_unique<TData>(*other.defaultValue_) : nullptr),
      range_(other.range_),
      defaultOrigin_(other.defaultOrigin_) {}

TFieldDef& TFieldDef::operator=(const TFieldDef& other) {
    // Assignment leaves pooled_ as it is, since that flag tells where this object lives, not what
    // it defines.
    if (this != &other) {
        nameId_ = other.nameId_;
        targetTable_ = other.targetTable_;
        type_ = other.type_;
        defaultValue_ = other.defaultValue_ ? std::make_unique<TData>(*other.defaultValue_) : nullptr;
        range_ = other.range_;
        defaultOrigin_ = other.defaultOrigin_;
    }
    return *this;
}

// Defined here, where TData is complete, as destroying the unique_ptr requires.
TFieldDef::~TFieldDef() = default;
