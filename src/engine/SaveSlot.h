#pragma once

#include <string>

#include "engine/SceneElement.h"

class TFilePath;

// A save game shown in a save area of a menu screen: its thumbnail and description.
class TSaveSlot : public TSceneElement {
public:
    // The save's number (the N of its file name).
    virtual int getNumber() const = 0;
    // Places the slot in the save area's rectangle (scene pixels).
    virtual void setRect(const TRect& rect) = 0;
    // The save file's full name; the save directory is made first.
    virtual std::string getSavePath() const = 0;
    // Packs the state member (a file in the temporary directory) and, unless a bookmark, a
    // thumbnail of the screen into the save file, and deletes both temporary files. The old
    // save file changes only when all of it was written. False, logged, otherwise.
    virtual bool SaveGame(const TFilePath& stateMember) = 0;
};
