#pragma once

#include <memory>
#include <vector>

#include "engine/SaveSlot.h"

class TFontList;
class TScreenViewServices;

// The save slots of a menu screen, paged through its save areas: area k shows slot
// firstShown + k. A click in an area selects that index even when no slot has it yet, so
// that saving there makes a new slot.
class TSaveSlotPages {
public:
    explicit TSaveSlotPages(TScreenViewServices& game) : game_(game) {}

    // Areas from ScreenSavegameAreas and a slot for every save found; nothing off a menu.
    void build(const TDataRef& screen);
    // No areas, no slots, nothing selected, first page.
    void clear();
    // The shown slots in their areas, with the save font when the screen names one.
    void draw(TFontList& fonts);
    // Activates the slots shown, deactivates the others.
    void update();
    // Moves the first shown index by the screen's scroll step; below 0 gives 0, beyond the
    // slots is refused.
    void scroll(bool up);
    // Selects the index shown in the first area holding p; no area, no change.
    void selectAt(TPoint p);
    // The selected slot; with create, a new one past the last when the index has none.
    TSaveSlot* selectedSlot(bool create);

    int firstShown() const { return firstShown_; }
    int selected() const { return selected_; }
    const std::vector<std::unique_ptr<TSaveSlot>>& slots() const { return slots_; }

private:
    std::unique_ptr<TSaveSlot> makeSlot(int number) const;

    TScreenViewServices& game_;
    TDataRef screen_;
    std::vector<std::unique_ptr<TSceneElement>> areas_;
    std::vector<std::unique_ptr<TSaveSlot>> slots_;
    int slotWidth_ = -1;
    int slotHeight_ = -1;
    int selected_ = -1;
    int firstShown_ = 0;
    TDataRef saveFont_;
};
