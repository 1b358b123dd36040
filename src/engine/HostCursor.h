#pragma once

#include "base/Point.h"
#include "store/DataRef.h"
#include "store/ObjectId.h"

// The game's own mouse cursor as the host and the controller use it: the cursors of the game,
// which one is shown, its active or inactive frames, and the carried item drawn in its place.
// The cursor manager implements it.
class THostCursor {
public:
    virtual ~THostCursor() = default;

    // Adds the Cursors record (a second record of the same id is ignored).
    virtual void addCursor(const TDataRef& cursor) = 0;
    // The Buttons record of id button uses the cursor of id cursor.
    virtual void useCursorForButton(const TObjectId& button, const TObjectId& cursor) = 0;
    // Selects the cursor of id cursor, from the first frame of its active or inactive list.
    virtual void selectCursor(const TObjectId& cursor, bool showActive) = 0;
    // Selects the cursor that the button of id button uses.
    virtual void selectButtonCursor(const TObjectId& button, bool showActive) = 0;
    // Selects the cursor of id cursor keeping the active or inactive state shown before.
    virtual void selectCursorKeepingState(const TObjectId& cursor) = 0;
    virtual void showActiveFrames() = 0;
    virtual void showInactiveFrames() = 0;
    // Moves on to the next frame when its pause is over.
    virtual void animate() = 0;
    // True while a carried item's picture is drawn instead of the cursor.
    virtual bool carriesItem() const = 0;

    virtual void setWindowSize(int width, int height) = 0;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    // Draws the cursor (or the carried item) with its hotspot at point (window pixels).
    virtual void drawAt(TPoint point) = 0;
};
