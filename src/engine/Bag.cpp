/*
 * Builds a panel from a Bag record and runs its buttons, its command selection and the window of
 * items seen through its slots. load sorts the Button records by action into owned lists, then
 * gathers the drawn ones in elements_, the shared list for drawing, hit tests and lookup. Items
 * are borrowed pointers, so an item has to be removed here before it is deleted. firstShownItem_
 * ties items to slots: slot k shows item firstShownItem_ + k, and every change to the items or the
 * window ends in updateSlots. Selecting a command reports to the services, already during load.
 */
#include "engine/Bag.h"

#include <algorithm>

#include "engine/BagItem.h"
#include "engine/BagServices.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

// ButtonAction: what a Button record of the panel becomes.
constexpr int kItemSlot = 0;
constexpr int kScrollUp = 1;
constexpr int kScrollDown = 2;
constexpr int kCommand = 3;
constexpr int kPlain = 4;

}  // namespace

TBag::TBag(TBagServices& services) : services_(services) {}

TBag::~TBag() {
    clear();
}

void TBag::load(const TDataRef& bag) {
    clear();
    bagRecord_ = bag;
    sprite_.releaseTexture();
    sprite_.assign(bag.getSprite(XmlId::BagSprite));
    border_ = TSceneArea();
    border_.setBoundingRect(sprite_.getRect());
    std::vector<TPoint> polygon;
    bag.getPoints(XmlId::BagBorder, polygon);
    border_.set(polygon);
    setSize(sprite_.getWidth(), sprite_.getHeight());
    TDataRefList buttons;
    bag.getLinkList(XmlId::BagButtons, buttons);
    for (buttons.rewind(); !buttons.atEnd(); buttons.next())
        if (!buttons.current().isNull()) addButton(buttons.current());
    // elements_ is filled only after all records are read, because a second scroll record replaces
    // the button made for the first. The order here is both drawing order and hit order. Item
    // slots stay out, so they are neither drawn nor found as elements.
    for (const auto& button : commandButtons_) elements_.push_back(button.get());
    for (const auto& button : plainButtons_) elements_.push_back(button.get());
    if (scrollUpButton_) elements_.push_back(scrollUpButton_.get());
    if (scrollDownButton_) elements_.push_back(scrollDownButton_.get());
    // Calls back into the services, which must therefore be ready before a panel is loaded.
    selectStandardCommand();
    updateSlots();
}

void TBag::addButton(const TDataRef& button) {
    // Records with any other action are ignored and get no button.
    switch (button.getInt(XmlId::ButtonAction)) {
        case kItemSlot:
            itemSlots_.push_back(std::make_unique<TItemSlot>(button));
            break;
        case kScrollUp:
            scrollUpButton_ = std::make_unique<TScrollButton>(button, true);
            break;
        case kScrollDown:
            scrollDownButton_ = std::make_unique<TScrollButton>(button, false);
            break;
        case kCommand:
            commandButtons_.push_back(std::make_unique<TCommandButton>(button));
            break;
        case kPlain:
            plainButtons_.push_back(std::make_unique<TPlainButton>(button));
            break;
        default:
            break;
    }
}

void TBag::clear() {
    // elements_ and selectedCommand_ point into the owned buttons, so they must be emptied
    // together with them.
    elements_.clear();
    scrollUpButton_.reset();
    scrollDownButton_.reset();
    plainButtons_.clear();
    commandButtons_.clear();
    itemSlots_.clear();
    selectedCommand_ = nullptr;
    firstShownItem_ = 0;
}

void TBag::draw() {
    if (!isVisible() || bagRecord_.isNull()) return;
    publish();
    sprite_.draw();
    for (TSceneElement* element : elements_) element->draw();
    const size_t first = static_cast<size_t>(firstShownItem_);
    // With 4 slots, 5 items and first 2, end is min(6, 5) = 5, so items 2, 3 and 4 go to slots 0,
    // 1 and 2.
    const size_t end = std::min(first + itemSlots_.size(), items_.size());
    for (size_t i = first; i < end; ++i) {
        // Items are placed anew at each draw, so scrolling or removing needs to change only the
        // index and the list.
        items_[i]->placeInRect(itemSlots_[i - first]->getBoundingRect());
        items_[i]->draw();
    }
}

bool TBag::containsPoint(TPoint windowPoint) const {
    if (!isVisible()) return false;
    // The border lies in panel coordinates, so the panel's position is taken off the window point
    // first.
    const TPoint position = getPosition();
    return border_.contains(TPoint{windowPoint.x - position.x, windowPoint.y - position.y});
}

TSceneElement* TBag::elementAt(TPoint windowPoint) const {
    if (!isVisible()) return nullptr;
    const TPoint p = screenToView(windowPoint);
    // Buttons come before items: where a button covers a slot, the button is the one found.
    for (TSceneElement* element : elements_)
        if (element->containsPoint(p)) return element;
    for (size_t k = 0; k < itemSlots_.size(); ++k) {
        if (!itemSlots_[k]->containsPoint(p)) continue;
        const size_t index = static_cast<size_t>(firstShownItem_) + k;
        // An empty slot ends the search with null; later slots under the same point are not tried.
        return index < items_.size() ? items_[index] : nullptr;
    }
    return nullptr;
}

TSceneElement* TBag::findElement(const TDataRef& record) const {
    if (!isVisible()) return nullptr;
    for (TSceneElement* element : elements_)
        if (element->getObject() == record) return element;
    // Searches all items, including those scrolled out of the slots.
    for (TBagItem* item : items_)
        if (item->getObject() == record) return item;
    return nullptr;
}

void TBag::addItem(TBagItem* item) {
    // Items are told apart by their records: one without a record, or with a record already in the
    // list, is not added.
    if (item->getObject().isNull()) return;
    for (const TBagItem* each : items_)
        if (each->getObject() == item->getObject()) return;
    items_.push_back(item);
    updateSlots();
}

void TBag::removeItem(TBagItem* item) {
    // Compares pointers, not records; an item that is not in the list changes nothing here. If the
    // window then starts past the end, it moves back one step: with first 6, step 3 and 6 items
    // left, it becomes 3. With no items left it becomes 0.
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    const int count = static_cast<int>(items_.size());
    // Kept on an item also when a step of 0 or less would not move the window back.
    if (firstShownItem_ >= count)
        firstShownItem_ = std::max(0, std::min(firstShownItem_ - scrollStep(), count - 1));
    updateSlots();
}

int TBag::scrollStep() const {
    return bagRecord_.getInt(XmlId::BagScrollStepSize);
}

void TBag::scroll(bool up) {
    // Scrolling up stops at 0, while a step down past the last item is refused as a whole. With 5
    // items and step 3, down goes from 0 to 3 and then stays there, since 6 is out of range.
    const int f = up ? firstShownItem_ - scrollStep() : firstShownItem_ + scrollStep();
    if (f < 0)
        firstShownItem_ = 0;
    else if (f < static_cast<int>(items_.size()))
        firstShownItem_ = f;
    updateSlots();
}

void TBag::setFirstShownItem(int index) {
    // An index out of range, which includes every index while the panel has no items, falls back
    // to 0.
    firstShownItem_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : 0;
    updateSlots();
}

void TBag::updateSlots() {
    const int count = static_cast<int>(items_.size());
    // Index of the item in the last slot, which may lie past the end of the list. With 3 slots and
    // 5 items, first 0 gives 2, so scroll down is active; first 2 gives 4 and turns it off.
    const int last = firstShownItem_ + static_cast<int>(itemSlots_.size()) - 1;
    if (scrollUpButton_) scrollUpButton_->setActive(firstShownItem_ > 0);
    if (scrollDownButton_) scrollDownButton_->setActive(last < count - 1);
    for (int i = 0; i < count; ++i)
        items_[static_cast<size_t>(i)]->setActive(firstShownItem_ <= i && i <= last);
}

void TBag::selectWhere(const std::function<bool(const TCommandButton&)>& matches) {
    // The loop runs through all buttons so that the others lose their highlight. Of several
    // matches the last one is selected; without a match the selection keeps its value.
    for (const auto& button : commandButtons_) {
        const bool selected = matches(*button);
        button->setHighlighted(selected);
        if (selected) selectedCommand_ = button.get();
    }
    if (selectedCommand_) services_.showCommandCursor(selectedCommand_->getObject());
    services_.commandSelected();
}

void TBag::selectStandardCommand() {
    selectWhere([](const TCommandButton& button) { return button.isStandard(); });
}

void TBag::selectCommandByRecord(const TDataRef& command) {
    selectWhere([&command](const TCommandButton& button) { return button.getObject() == command; });
}

void TBag::selectNextCommand() {
    if (!selectedCommand_) return;
    const TDataRef selected = selectedCommand_->getObject();
    for (size_t i = 0; i < commandButtons_.size(); ++i) {
        if (commandButtons_[i]->getObject() != selected) continue;
        // The remainder wraps round to the first button: with 3 buttons, index 2 leads to (2 + 1)
        // % 3 = 0.
        selectCommandByRecord(commandButtons_[(i + 1) % commandButtons_.size()]->getObject());
        return;
    }
}

TDataRef TBag::getSelectedCommandRecord() const {
    return selectedCommand_ ? selectedCommand_->getObject() : TDataRef();
}

void TBag::releaseElements() {
    for (TSceneElement* element : elements_) element->releaseImages();
    // The items stay in the list; the next updateSlots activates those in the window again.
    for (TBagItem* item : items_) item->setActive(false);
}
