#pragma once

#include <cstdint>
#include <vector>

#include "engine/CursorEntry.h"
#include "engine/View.h"
#include "graphics/Sprite.h"

class TDataRef;

// The game's own mouse cursor: one animated cursor per Cursors record, the active or the
// inactive frames of the current one, drawn with its hotspot on the mouse position; while an
// item is carried, the item's picture is drawn centred on the mouse instead. The view's
// visible flag is the cursor's visibility. Frames advance on the process clock (milliseconds).
class TCursorManager : public TView {
public:
    // Adds the cursor of a Cursors record unless one with its object id is there already.
    void addCursor(const TDataRef& cursor);
    // Records that the button (object id) uses the cursor (object id); nothing for an unknown cursor.
    void addButtonCursor(int32_t cursorId, int32_t buttonId);
    // Makes the cursor with that object id (byCursorId) or the first one used by that button
    // current, showing its active or inactive frames from the first; none when not found.
    void selectCursor(bool showActive, int32_t key, bool byCursorId);
    // selectCursor keeping whether the current cursor shows its active frames.
    void selectCursorKeepingState(int32_t key, bool byCursorId);
    // Switch the current cursor to that list from its first frame, unless it shows it already;
    // an empty list leaves no cursor current.
    void showActiveFrames();
    void showInactiveFrames();
    // Where the next draw puts the cursor (game-window pixels).
    void setPosition(int32_t x, int32_t y);
    // Draws into the current view: the frame at the mouse less the hotspot, or the carried
    // picture centred on the mouse; nothing without a current cursor.
    void draw() override;
    // Moves to the next frame once the shown one has had its pause (-1: every call).
    void animate();

    // Loads the picture to draw in place of the cursor (a picture that cannot be made leaves
    // nothing carried).
    void setCarriedItem(const TSpriteDef& picture);
    void clearCarriedItem();
    bool isCarryingItem() const { return carried_.hasPicture(); }
    // Whether the current cursor shows its active frames; false without one.
    bool isCurrentActive() const;

private:
    TCursorEntry* currentEntry();
    const TCursorEntry* currentEntry() const;
    TCursorEntry* findEntry(int32_t key, bool byCursorId);
    void showFrames(bool active);
    void drawCarriedItem();

    std::vector<TCursorEntry> entries_;
    // Index of the current entry in entries_; -1 for none.
    int current_ = -1;
    uint32_t lastFrameTick_ = 0;
    int32_t mouseX_ = 0;
    int32_t mouseY_ = 0;
    TSprite carried_;
};
