/*
 * Keeps the game's cursors in a list and draws the current one, or a carried picture, at the
 * mouse. selectCursor picks the entry, showFrames switches between its two frame lists, animate
 * steps through the shown list by the clock, and draw uses the outcome. A cursor must be added
 * before a button can be assigned to it or a selection can find it.
 */
#include "engine/CursorManager.h"

#include <algorithm>

#include "engine/ClampToInt.h"
#include "platform/time/Clock.h"
#include "store/DataRef.h"

namespace {

uint32_t tickCount() {
    return currentClock().milliseconds();
}

}  // namespace

void TCursorManager::addCursor(const TDataRef& cursor) {
    TCursorEntry entry;
    readCursorEntry(cursor, entry);
    // The first cursor with an id stays; a later one is dropped together with its frames.
    if (findEntry(entry.cursorId, true)) return;
    entries_.push_back(std::move(entry));
}

void TCursorManager::addButtonCursor(int32_t cursorId, int32_t buttonId) {
    if (TCursorEntry* entry = findEntry(cursorId, true)) entry->buttons.push_back(buttonId);
}

TCursorEntry* TCursorManager::findEntry(int32_t key, bool byCursorId) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const TCursorEntry& entry) {
        return byCursorId ? entry.cursorId == key : entry.usedByButton(key);
    });
    return found == entries_.end() ? nullptr : &*found;
}

TCursorEntry* TCursorManager::currentEntry() {
    return current_ < 0 ? nullptr : &entries_[current_];
}

const TCursorEntry* TCursorManager::currentEntry() const {
    return current_ < 0 ? nullptr : &entries_[current_];
}

void TCursorManager::selectCursor(bool showActive, int32_t key, bool byCursorId) {
    TCursorEntry* entry = findEntry(key, byCursorId);
    // Kept as an index because adding an entry may move the vector's storage, which would leave a
    // pointer dangling.
    current_ = entry ? static_cast<int>(entry - entries_.data()) : -1;
    if (!entry) return;
    // Showing the opposite list first makes the switch happen, from the first frame.
    entry->showingActive = !showActive;
    // If the wanted list is empty, this takes the selection back and no cursor is current.
    showFrames(showActive);
}

void TCursorManager::selectCursorKeepingState(int32_t key, bool byCursorId) {
    // The state is read before the selection changes; without a current cursor it counts as
    // inactive.
    selectCursor(isCurrentActive(), key, byCursorId);
}

void TCursorManager::showActiveFrames() {
    showFrames(true);
}

void TCursorManager::showInactiveFrames() {
    showFrames(false);
}

void TCursorManager::showFrames(bool active) {
    TCursorEntry* entry = currentEntry();
    if (!entry || entry->showingActive == active) return;
    if ((active ? entry->activeFrames : entry->inactiveFrames).empty()) {
        current_ = -1;
    } else {
        entry->showingActive = active;
        entry->frame = 0;
    }
    // The first frame's pause counts from the switch, not from the last step of the other list.
    lastFrameTick_ = tickCount();
}

bool TCursorManager::isCurrentActive() const {
    const TCursorEntry* entry = currentEntry();
    return entry && entry->showingActive;
}

void TCursorManager::setPosition(int32_t x, int32_t y) {
    mouseX_ = x;
    mouseY_ = y;
}

void TCursorManager::animate() {
    TCursorEntry* entry = currentEntry();
    if (!entry || entry->frame < 0) return;
    const std::vector<TSprite>& frames = entry->shownFrames();
    const uint32_t now = tickCount();
    // Signed, so that the clock's wrap-around reads as the short time it is.
    if (static_cast<int32_t>(now - lastFrameTick_) < frames[entry->frame].getPause()) return;
    // Wraps to the start: with three frames, index 2 is followed by 0.
    entry->frame = (entry->frame + 1) % static_cast<int>(frames.size());
    lastFrameTick_ = now;
}

void TCursorManager::draw() {
    TCursorEntry* entry = currentEntry();
    // This comes before the carried item, so that is not drawn either while no cursor is current.
    if (!entry || entry->frame < 0) return;
    if (isCarryingItem()) {
        drawCarriedItem();
        return;
    }
    TSprite& frame = entry->shownFrames()[entry->frame];
    // Subtracted in 64 bits and then clamped, since the difference may not fit into 32 bits.
    frame.setPosition(TPoint{clampToInt32(int64_t{mouseX_} - entry->hotspotX),
                             clampToInt32(int64_t{mouseY_} - entry->hotspotY)},
                      0);
    frame.draw();
}

void TCursorManager::drawCarriedItem() {
    // Half the scaled size goes to the left and above: with the mouse at x 100 and a width of 40,
    // the picture starts at 80.
    carried_.setPosition(
        TPoint{mouseX_ - carried_.getScaledWidth() / 2, mouseY_ - carried_.getScaledHeight() / 2}, 0);
    carried_.draw();
}

// Loading gives back the picture held before, also when the new one cannot be made.
void TCursorManager::setCarriedItem(const TSpriteDef& picture) {
    carried_.loadDef(picture);
}

void TCursorManager::clearCarriedItem() {
    carried_.clear();
}
