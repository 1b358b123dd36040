#pragma once

#include <string>

// What reading a game or save file tells its caller: whether it worked, the format version
// the file declared (-1 when it was not read) and, when it failed, the line logged for the
// reason, which says what was wrong.
struct TLoadResult {
    bool loaded = false;
    int version = -1;
    std::string failure;

    explicit operator bool() const { return loaded; }
};

// The first format version of game files; a game file of a version outside it and the
// store's current version is refused.
constexpr int kOldestFileVersion = 1;

// What a file holds, which decides its root element and the stored-in tests of its read.
enum class TFileRole { Game, Save };
// Whether a read takes the whole file or only the root object (previews of a file).
enum class TReadExtent { Whole, RootOnly };
