/*
 * Passes the host's cursor calls on to the cursor manager, reducing each id to its object number;
 * the last argument of a selection tells whether that number is a cursor's or a button's.
 */
#include "engine/CursorAdapter.h"

void TCursorAdapter::useCursorForButton(const TObjectId& button, const TObjectId& cursor) {
    manager_.addButtonCursor(cursor.objectId, button.objectId);
}

void TCursorAdapter::selectCursor(const TObjectId& cursor, bool showActive) {
    manager_.selectCursor(showActive, cursor.objectId, true);
}

void TCursorAdapter::selectButtonCursor(const TObjectId& button, bool showActive) {
    manager_.selectCursor(showActive, button.objectId, false);
}

void TCursorAdapter::selectCursorKeepingState(const TObjectId& cursor) {
    manager_.selectCursorKeepingState(cursor.objectId, true);
}

void TCursorAdapter::drawAt(TPoint point) {
    // The position goes first because draw places the picture from it.
    manager_.setPosition(point.x, point.y);
    manager_.publish();
    manager_.draw();
}
