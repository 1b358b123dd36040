/*
 * Keeps a person's interface and inventory panels in step with its record, carves their space out
 * of the window, and moves items between persons. items_ owns the items and the panels hold plain
 * pointers to them, so an item leaves both panels before it is destroyed. New items go to the
 * panel itemPanel_ points at, which becomes the inventory panel once an inventory bag is loaded.
 * Changes that affect the layout are reported through services_, and layoutPanels then does the
 * placing.
 */
#include "engine/PersonPanels.h"

#include <algorithm>

#include "engine/BagItem.h"
#include "engine/CommandState.h"
#include "engine/EngineContext.h"
#include "engine/PersonElement.h"
#include "engine/PersonPanelServices.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

// BagDisplacement: where a panel goes.
constexpr int kTop = 0;
constexpr int kBottom = 1;
constexpr int kLeft = 2;
constexpr int kRight = 3;
constexpr int kAtOffset = 4;
constexpr int kAtMouse = 5;

bool isComplete(const TRect& rect) {
    // One side of -1 is enough for a text rectangle to count as not set.
    return rect.left != -1 && rect.top != -1 && rect.right != -1 && rect.bottom != -1;
}

// c, kept so that a panel of size from there on stays inside the window's extent.
int keepInside(int c, int size, int extent) {
    if (c < 0) return 0;
    return c + size > extent ? extent - size : c;
}

}  // namespace

TPersonPanels::TPersonPanels(TEngineContext& engine, TBagServices& bags, TPersonPanelServices& services,
                             const TDataRef& person)
    : engine_(engine),
      services_(services),
      person_(person),
      interfacePanel_(bags),
      inventoryPanel_(bags),
      itemPanel_(&interfacePanel_) {}

TPersonPanels::~TPersonPanels() {
    // items_ is declared after the panels and so would be destroyed before them; taking the items
    // out first keeps the panels from holding dead pointers. It calls services_, which must
    // therefore outlive this object.
    removeAllItems();
}

void TPersonPanels::load() {
    const TDataRef interface = person_.getLink(XmlId::PersonCurrentInterface);
    if (!interface.isNull()) interfacePanel_.load(interface);
    const TDataRef inventory = person_.getLink(XmlId::PersonCurrentInventory);
    // Without an inventory, itemPanel_ stays on the interface panel set by the constructor, so
    // items still have a place to go.
    if (inventory.isNull()) return;
    inventoryPanel_.load(inventory);
    itemPanel_ = &inventoryPanel_;
}

bool TPersonPanels::setPanel(TBag& panel, int field, const TDataRef& bag) {
    // A null bag empties the panel but leaves the link in the person's record as it was, and the
    // false result keeps setInventoryPanel from moving itemPanel_.
    if (bag.isNull()) {
        panel.clear();
        services_.resetPointer();
        return false;
    }
    // Setting the bag already shown is a no-op: no reload, no new layout, and the pointer state is
    // kept.
    if (bag == panel.getBagRecord()) return false;
    person_.setLink(field, bag);
    panel.load(bag);
    services_.updatePanels();
    services_.resetPointer();
    return true;
}

void TPersonPanels::setInterfacePanel(const TDataRef& bag) {
    setPanel(interfacePanel_, XmlId::PersonCurrentInterface, bag);
}

void TPersonPanels::setInventoryPanel(const TDataRef& bag) {
    if (setPanel(inventoryPanel_, XmlId::PersonCurrentInventory, bag)) itemPanel_ = &inventoryPanel_;
}

void TPersonPanels::showPanels() {
    services_.setPanels(&interfacePanel_, &inventoryPanel_);
}

void TPersonPanels::setInterfaceVisible(bool visible) {
    interfacePanel_.setVisible(visible);
    services_.updatePanels();
}

void TPersonPanels::setInventoryVisible(bool visible) {
    inventoryPanel_.setVisible(visible);
    services_.updatePanels();
}

void TPersonPanels::layoutPanels(bool interfaceShown, bool inventoryShown, int& width, int& height, int& left,
                                 int& top) {
    // The full size is kept here because width and height shrink as panels are placed, while
    // panels are positioned against the whole window.
    const TPoint window{width, height};
    left = top = 0;
    bool hoverSet = layoutPanel(interfacePanel_, interfaceShown, false, window, width, height, left, top);
    // The call stands before the || so that the inventory panel is laid out even when the
    // interface panel has already set the hover rectangle.
    hoverSet =
        layoutPanel(inventoryPanel_, inventoryShown, hoverSet, window, width, height, left, top) || hoverSet;
    if (!hoverSet) services_.clearHoverRect();
}

bool TPersonPanels::layoutPanel(TBag& panel, bool shown, bool hoverSet, TPoint window, int& width,
                                int& height, int& left, int& top) {
    const TDataRef bag = panel.getBagRecord();
    if (bag.isNull()) return false;
    const TRect textRect = bag.getRect(XmlId::BagTextRect);
    const bool onScreen = bag.getBool(XmlId::BagTextOnScreen);
    bool placed = false;
    if (panel.isVisible() && shown) {
        const int displacement = bag.getInt(XmlId::BagDisplacement);
        const int pw = panel.getWidth();
        const int ph = panel.getHeight();
        const int size = bag.getInt(XmlId::BagSize);
        // A positive BagSize replaces the panel's own extent as the space taken from the screen
        // view. In an 800 x 600 window, a top panel 80 high with BagSize 0 gives top 80 and height
        // 520; with BagSize 60 it gives 60 and 540. Panels at an offset or at the mouse take no
        // space and lie over the view.
        const int space = size > 0 ? size : (displacement == kTop || displacement == kBottom ? ph : pw);
        TPoint at{0, 0};
        switch (displacement) {
            case kTop:
                top = space;
                height -= space;
                break;
            case kBottom:
                height -= space;
                at.y = window.y - ph;
                break;
            case kLeft:
                left = space;
                width -= space;
                break;
            case kRight:
                width -= space;
                at.x = window.x - pw;
                break;
            case kAtOffset:
                at = bag.getPoint(XmlId::BagOffset);
                break;
            case kAtMouse: {
                const TPoint mouse = services_.mousePosition();
                const TPoint offset = bag.getPoint(XmlId::BagOffset);
                // With the mouse at 750, offset 50, a panel 200 wide and a window of 800, the left
                // edge 700 is pulled back to 600.
                at = TPoint{keepInside(mouse.x - offset.x, pw, window.x),
                            keepInside(mouse.y - offset.y, ph, window.y)};
                break;
            }
            default:
                break;
        }
        // This text rectangle is relative to the panel, so it moves with the panel's corner and
        // counts only while the panel is shown. An earlier panel's rectangle is not replaced.
        if (isComplete(textRect) && !onScreen && !hoverSet) {
            TRect moved = textRect;
            moved.offset(at);
            services_.setHoverRect(moved);
            placed = true;
        }
        panel.setRect(at.x, at.y, pw, ph);
    }
    // An on-screen text rectangle is in window pixels and needs no panel position, so it is set
    // even when the panel is hidden. The inventory panel yields if the interface panel has placed
    // one.
    const bool mayPlace = &panel == &interfacePanel_ || !(hoverSet || placed);
    if (mayPlace && onScreen && isComplete(textRect)) {
        services_.setHoverRect(textRect);
        placed = true;
    }
    return placed;
}

void TPersonPanels::addItem(const TDataRef& object) {
    for (const auto& item : items_)
        if (item->getObject() == object) return;
    // Each item is held by its own unique_ptr, so the pointer given to the panel stays good when
    // items_ grows.
    items_.push_back(std::make_unique<TBagItem>(object, engine_.game()));
    itemPanel_->addItem(items_.back().get());
}

void TPersonPanels::dropItem(TBagItem* item) {
    services_.forgetElementOf(item->getObject());
    // Items shown before the person had an inventory stay in the interface panel.
    interfacePanel_.removeItem(item);
    inventoryPanel_.removeItem(item);
}

void TPersonPanels::removeItem(const TDataRef& object) {
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [&](const auto& item) { return item->getObject() == object; });
    if (found == items_.end()) return;
    // The item must leave the panels while it still exists; erasing it first would leave dropItem
    // with a dead pointer.
    dropItem(found->get());
    items_.erase(found);
}

void TPersonPanels::removeAllItems() {
    for (const auto& item : items_) dropItem(item.get());
    items_.clear();
}

void TPersonPanels::giveAllItems(TPersonPanels& receiver) {
    // The receiver builds its own items from the records; the item objects themselves do not
    // change owner.
    for (const auto& item : items_) receiver.addItem(item->getObject());
    removeAllItems();
}

bool TPersonPanels::receiveItem(TCommandState& state) {
    TPersonElement* giver = state.person();
    if (!giver || giver->getObject() == person_ || itemPanel_->getBagRecord().isNull()) return false;
    // The item is read before the giver loses it, because removeItem also has the command state
    // forget the element showing that record. A giver without panels has nothing to remove, and
    // the item is still added here.
    const TDataRef object = state.item();
    if (TPersonPanels* panels = services_.panelsOf(*giver)) panels->removeItem(object);
    addItem(object);
    return true;
}

void TPersonPanels::saveState() {
    TDataRefList items;
    for (const auto& item : items_) items.add(item->getObject());
    person_.setLinks(XmlId::PersonItems, items);
    person_.setLink(XmlId::PersonActiveCommand, interfacePanel_.getSelectedCommandRecord());
    person_.setInt(XmlId::PersonItemsScrollPos, itemPanel_->getFirstShownItem());
    person_.setBool(XmlId::PersonInterfaceActive, interfacePanel_.isVisible());
    person_.setBool(XmlId::PersonInventoryActive, inventoryPanel_.isVisible());
}

void TPersonPanels::restoreState() {
    // The panels come first so that itemPanel_ is settled before items are added. The selected
    // command needs the interface panel loaded, and the scroll position needs the items in place,
    // so both follow.
    setInterfacePanel(person_.getLink(XmlId::PersonCurrentInterface));
    setInventoryPanel(person_.getLink(XmlId::PersonCurrentInventory));
    removeAllItems();
    TDataRefList items;
    person_.getLinks(XmlId::PersonItems, 0, items);
    for (int i = 0; i < items.count(); ++i)
        if (!items.at(i).isNull()) addItem(items.at(i));
    interfacePanel_.selectCommandByRecord(person_.getLink(XmlId::PersonActiveCommand));
    itemPanel_->setFirstShownItem(person_.getInt(XmlId::PersonItemsScrollPos));
    interfacePanel_.setVisible(person_.getBool(XmlId::PersonInterfaceActive));
    inventoryPanel_.setVisible(person_.getBool(XmlId::PersonInventoryActive));
}
