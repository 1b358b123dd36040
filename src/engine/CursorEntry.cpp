/*
 * Fills a cursor entry from its record and answers which buttons use it. Reading leaves the button
 * list, the shown state and the frame index alone; those change later, as cursors are assigned and
 * selected.
 */
#include "engine/CursorEntry.h"

#include <algorithm>

#include "schema/XmlIds.h"
#include "store/DataRef.h"

namespace {

void readFrames(const TDataRef& cursor, int fieldId, std::vector<TSprite>& frames) {
    std::vector<TSpriteDef> pictures;
    cursor.getSprites(fieldId, pictures);
    // Emptied first so that reading into a used entry replaces its frames.
    frames.clear();
    for (const TSpriteDef& picture : pictures) frames.emplace_back(picture);
}

}  // namespace

bool TCursorEntry::usedByButton(int32_t buttonId) const {
    return std::find(buttons.begin(), buttons.end(), buttonId) != buttons.end();
}

void readCursorEntry(const TDataRef& cursor, TCursorEntry& entry) {
    entry.cursorId = cursor.getId().objectId;
    const TPoint hotspot = cursor.getPoint(XmlId::CursorHotspot);
    entry.hotspotX = hotspot.x;
    entry.hotspotY = hotspot.y;
    readFrames(cursor, XmlId::CursorSpritesActive, entry.activeFrames);
    readFrames(cursor, XmlId::CursorSpritesInActive, entry.inactiveFrames);
}
