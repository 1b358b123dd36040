#pragma once

#include <cstdint>

class TFile;

// Which files a field or table belongs to.
enum class TFileKind : int32_t { Game = 0, Save = 1, Both = 2 };

// The file kind and the two format-version ranges of a field or table definition, and the
// test whether it is read from and written to a given file.
struct TStorageRange {
    TFileKind kind = TFileKind::Game;
    int32_t gameFrom = 1;
    int32_t gameUntil = -1;  // -1: no end
    int32_t saveFrom = -1;   // -1 / -1 admits every save-file version
    int32_t saveUntil = -1;

    // Game files: kind Game or Both; save files: kind Save or Both.
    bool isKindFor(bool saveGame) const;
    // The kind test for the file's save-game flag, then the file's version gate on the range
    // of that kind (the file's own version while reading, the current one while writing).
    bool isStoredIn(const TFile& file) const;
};
