#pragma once

#include <cstdint>
#include <initializer_list>

#include "store/DataType.h"
#include "store/FieldDef.h"
#include "store/StorageRange.h"
#include "store/TableDef.h"

// One field of a game table as the schema lists it. from is the first game-file version that
// stores the field and until the first that no longer does; -1 leaves a bound open. Save
// files store every field of kind kSave or kBoth, whatever its game range.
struct TFieldRow {
    int32_t id;
    int32_t type;
    TFileKind kind;
    int32_t from;
    int32_t until;
    int32_t target = TFieldDef::kNoTarget;
    // A bool default true, which keeps the field out of every file (see TFieldDef::isStoredIn).
    bool trueDefault = false;
};

constexpr TFileKind kGame = TFileKind::Game;
constexpr TFileKind kSave = TFileKind::Save;
constexpr TFileKind kBoth = TFileKind::Both;
constexpr bool kTrueDefault = true;

// The store's own link from a save-state record to the record it describes.
constexpr int32_t kSavedObjectId = 35;

// A table stored in the files of its kind from game-file version from on (-1: every version);
// save files admit every version. The rows become its fields in the order given.
TTableDef makeTableDef(int32_t recordNameId, int32_t tableIndex, TFileKind kind, int32_t from,
                       std::initializer_list<TFieldRow> rows);
