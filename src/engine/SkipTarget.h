#pragma once

#include "files/FilePath.h"
#include "store/DataRef.h"

// What a cutscene skip is to end up with: the step in skip mode records here the changes of
// the current person and screen (and the music) instead of making them.
struct TSkipTarget {
    TDataRef person;  // the Person record that is current after the skip
    TDataRef screen;  // the Screen record that is current after the skip
    TFilePath music;
};
