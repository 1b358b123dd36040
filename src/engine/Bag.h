#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Button.h"
#include "engine/CommandBag.h"
#include "engine/SceneArea.h"
#include "engine/View.h"
#include "graphics/Sprite.h"

class TBagItem;
class TBagServices;

// A panel beside the screen showing one Bag record: its picture, command, plain and scroll
// buttons, and a window of the items a person carries in its slots. Buttons and items lie in
// the panel's own coordinates.
class TBag : public TView, public TCommandBag {
public:
    explicit TBag(TBagServices& services);
    ~TBag() override;
    TBag(const TBag&) = delete;
    TBag& operator=(const TBag&) = delete;

    // Builds the buttons of the record and takes its picture and border.
    void load(const TDataRef& bag);
    // Deletes the buttons; the record, picture, border and items stay.
    void clear();
    void draw() override;

    // Inside the border of a visible panel (a game-window point).
    bool containsPoint(TPoint windowPoint) const;
    // The button, or the item in the slot, at the game-window point; null when none.
    TSceneElement* elementAt(TPoint windowPoint) const;
    TSceneElement* findElement(const TDataRef& record) const;

    void addItem(TBagItem* item);
    void removeItem(TBagItem* item);
    void scroll(bool up) override;
    void updateSlots();
    int getFirstShownItem() const { return firstShownItem_; }
    void setFirstShownItem(int index);

    void selectStandardCommand() override;
    void selectCommandByRecord(const TDataRef& command) override;
    void selectNextCommand();
    TDataRef getSelectedCommandRecord() const;
    TDataRef selectedCommand() const override { return getSelectedCommandRecord(); }
    // Releases the buttons' pictures and deactivates the items.
    void releaseElements();

    const TDataRef& getBagRecord() const { return bagRecord_; }
    const std::vector<TBagItem*>& getItems() const { return items_; }
    const std::vector<TSceneElement*>& getElements() const { return elements_; }
    const std::vector<std::unique_ptr<TItemSlot>>& getItemSlots() const { return itemSlots_; }
    TScrollButton* getScrollUpButton() const { return scrollUpButton_.get(); }
    TScrollButton* getScrollDownButton() const { return scrollDownButton_.get(); }

private:
    void addButton(const TDataRef& button);
    // Highlights and selects the matching command buttons, then shows the command.
    void selectWhere(const std::function<bool(const TCommandButton&)>& matches);
    int scrollStep() const;

    TBagServices& services_;
    TDataRef bagRecord_;
    TSceneArea border_;
    TSprite sprite_;
    std::vector<std::unique_ptr<TPlainButton>> plainButtons_;
    std::vector<std::unique_ptr<TCommandButton>> commandButtons_;
    std::vector<TBagItem*> items_;
    std::unique_ptr<TScrollButton> scrollUpButton_;
    std::unique_ptr<TScrollButton> scrollDownButton_;
    std::vector<std::unique_ptr<TItemSlot>> itemSlots_;
    std::vector<TSceneElement*> elements_;
    TCommandButton* selectedCommand_ = nullptr;
    int firstShownItem_ = 0;
};
