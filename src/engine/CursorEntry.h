#pragma once

#include <cstdint>
#include <vector>

#include "graphics/Sprite.h"

class TDataRef;

// One cursor of the game: its frames for the active state (something under the mouse) and
// for the inactive state, the hotspot that lands on the mouse position, and the command
// buttons that use it. Which list shows and which frame is shown live here too.
struct TCursorEntry {
    std::vector<TSprite> inactiveFrames;
    std::vector<TSprite> activeFrames;
    int32_t hotspotX = 0;
    int32_t hotspotY = 0;
    bool showingActive = false;
    // Index of the shown frame in the shown list; -1 for none.
    int frame = -1;
    std::vector<int32_t> buttons;
    int32_t cursorId = -1;

    std::vector<TSprite>& shownFrames() { return showingActive ? activeFrames : inactiveFrames; }
    bool usedByButton(int32_t buttonId) const;
};

// Fills entry from a Cursors record: its object id, hotspot and both frame lists, in list
// order. The frames load their pictures when first drawn.
void readCursorEntry(const TDataRef& cursor, TCursorEntry& entry);
