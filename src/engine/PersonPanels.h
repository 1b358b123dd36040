#pragma once

#include <memory>
#include <vector>

#include "engine/Bag.h"

class TBagItem;
class TCommandState;
class TEngineContext;
class TPersonPanelServices;

// A person's two panels, its interface and its inventory, and the items it carries: how they
// are set, shown and laid out around the window, and how items come and go. The person owns it.
class TPersonPanels {
public:
    TPersonPanels(TEngineContext& engine, TBagServices& bags, TPersonPanelServices& services,
                  const TDataRef& person);
    // Removes every item from both panels.
    ~TPersonPanels();
    TPersonPanels(const TPersonPanels&) = delete;
    TPersonPanels& operator=(const TPersonPanels&) = delete;

    // Builds both panels from the person's current interface and inventory.
    void load();
    TBag& getInterfacePanel() { return interfacePanel_; }
    TBag& getInventoryPanel() { return inventoryPanel_; }
    // The interface panel until the person has an inventory, then the inventory panel.
    TBag& getItemPanel() { return *itemPanel_; }

    // A null record removes the panel's buttons; another record becomes the panel's.
    void setInterfacePanel(const TDataRef& bag);
    void setInventoryPanel(const TDataRef& bag);
    void showPanels();
    void setInterfaceVisible(bool visible);
    void setInventoryVisible(bool visible);
    bool isInterfaceVisible() const { return interfacePanel_.isVisible(); }
    bool isInventoryVisible() const { return inventoryPanel_.isVisible(); }
    // Places the shown panels in a window of width x height and answers the screen view's
    // rectangle in left, top, width and height; places the hover-text rectangle.
    void layoutPanels(bool interfaceShown, bool inventoryShown, int& width, int& height, int& left, int& top);

    // Once per Objects record.
    void addItem(const TDataRef& object);
    void removeItem(const TDataRef& object);
    void removeAllItems();
    // The receiver takes every item in order (those it has are skipped); this person has none.
    void giveAllItems(TPersonPanels& receiver);
    // Takes the command state's item from its person; false when nothing changed hands.
    bool receiveItem(TCommandState& state);
    const std::vector<std::unique_ptr<TBagItem>>& getItems() const { return items_; }

    // Writes the items, the selected command, the item panel's scroll and the panels'
    // visibility into the person's record.
    void saveState();
    // Takes the panels, then those back from the record; the items in the order of their names.
    void restoreState();

private:
    bool setPanel(TBag& panel, int field, const TDataRef& bag);
    // Lays one panel out; true when it placed the hover rectangle.
    bool layoutPanel(TBag& panel, bool shown, bool hoverSet, TPoint window, int& width, int& height,
                     int& left, int& top);
    void dropItem(TBagItem* item);

    TEngineContext& engine_;
    TPersonPanelServices& services_;
    TDataRef person_;
    TBag interfacePanel_;
    TBag inventoryPanel_;
    TBag* itemPanel_;
    std::vector<std::unique_ptr<TBagItem>> items_;
};
