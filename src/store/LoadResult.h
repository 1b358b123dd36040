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

// What a file holds, which decides its root element and the stored-in tests of its read.
enum class TFileRole { Game, Save };
// Whether a read takes the whole file or only the root object (previews of a file).
enum class TReadExtent { Whole, RootOnly };
