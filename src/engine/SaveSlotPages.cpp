/*
 * Shows the save slots of a menu screen page by page: the screen's rectangles are fixed areas, and
 * firstShown_ says which slot falls into the first of them. A click stores a slot index rather
 * than an area, so the selection stays with its slot when the page scrolls. That index may lie
 * past the last slot, which is how an empty area asks for a new save.
 */
#include "engine/SaveSlotPages.h"

#include <algorithm>

#include "engine/FontList.h"
#include "engine/ScreenViewServices.h"
#include "schema/XmlIds.h"

namespace {

// Where a slot is shown and which one is clicked; it has no record and reacts to nothing.
class TSaveArea : public TSceneElement {
public:
    explicit TSaveArea(const TRect& rect) {
        setBoundingRect(rect);
        setInterfaceElement(true);
        setNoDefaultReaction(true);
    }
};

}  // namespace

void TSaveSlotPages::clear() {
    areas_.clear();
    slots_.clear();
    selected_ = -1;
    firstShown_ = 0;
}

void TSaveSlotPages::build(const TDataRef& screen) {
    clear();
    screen_ = screen;
    if (!screen.getBool(XmlId::ScreenMenu)) return;
    std::vector<TRect> rects;
    screen.getRects(XmlId::ScreenSavegameAreas, rects);
    for (const TRect& rect : rects) areas_.push_back(std::make_unique<TSaveArea>(rect));
    if (!rects.empty()) {
        // Both edges belong to the rectangle: left 10 and right 109 make 100 pixels. The first
        // area sets the size for all slots.
        slotWidth_ = rects[0].right - rects[0].left + 1;
        slotHeight_ = rects[0].bottom - rects[0].top + 1;
    }
    saveFont_ = screen.getLink(XmlId::ScreenSavegameFont);
    // makeSlot reads the slot size and saveFont_, so both must be set before this loop.
    for (const int number : game_.saveNumbers()) slots_.push_back(makeSlot(number));
    update();
}

std::unique_ptr<TSaveSlot> TSaveSlotPages::makeSlot(int number) const {
    return game_.makeSaveSlot(number, slotWidth_, slotHeight_, !saveFont_.isNull());
}

void TSaveSlotPages::draw(TFontList& fonts) {
    if (slots_.empty()) return;
    if (!saveFont_.isNull()) fonts.setCurrentFont(saveFont_);
    // With 5 slots, 2 areas and firstShown_ 4, end is 5 and one slot is drawn.
    const size_t end = std::min(slots_.size(), static_cast<size_t>(firstShown_) + areas_.size());
    for (size_t i = static_cast<size_t>(firstShown_); i < end; ++i) {
        slots_[i]->setRect(areas_[i - static_cast<size_t>(firstShown_)]->getBoundingRect());
        slots_[i]->draw();
    }
}

void TSaveSlotPages::update() {
    const int end = firstShown_ + static_cast<int>(areas_.size());
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
        slots_[static_cast<size_t>(i)]->setActive(i >= firstShown_ && i < end);
}

void TSaveSlotPages::scroll(bool up) {
    const int step = screen_.getInt(XmlId::ScreenSavegameScrollStep);
    const int next = std::max(0, up ? firstShown_ - step : firstShown_ + step);
    // With 5 slots and a step of 3, scrolling down goes from 0 to 3 and then stays, as 6 is too
    // far. Landing exactly on the slot count is allowed and shows only empty areas.
    if (next <= static_cast<int>(slots_.size())) firstShown_ = next;
    update();
}

// A click outside the areas keeps the earlier selection.
void TSaveSlotPages::selectAt(TPoint p) {
    for (size_t k = 0; k < areas_.size(); ++k) {
        if (!areas_[k]->containsPoint(p)) continue;
        selected_ = firstShown_ + static_cast<int>(k);
        return;
    }
}

TSaveSlot* TSaveSlotPages::selectedSlot(bool create) {
    if (selected_ < 0) return nullptr;
    if (selected_ < static_cast<int>(slots_.size())) return slots_[static_cast<size_t>(selected_)].get();
    if (!create) return nullptr;
    // Slots are in ascending order, so after 1, 2 and 5 the new one is 6. It is not active until
    // update runs.
    slots_.push_back(makeSlot(slots_.empty() ? 1 : slots_.back()->getNumber() + 1));
    return slots_.back().get();
}
