/*
 * Lets the controller use a bag through the panel interface: each call goes to the one bag given
 * at construction, sometimes under another name, such as releaseElements() for
 * deactivateElements(). The adapter keeps nothing but that reference, so the selection and the
 * elements are the bag's own.
 */
#pragma once

#include "engine/Bag.h"
#include "engine/GamePanel.h"

// A person's panel as the controller uses it, shown by its bag.
class TPanelAdapter : public TGamePanel {
public:
    explicit TPanelAdapter(TBag& bag) : bag_(bag) {}

    TBag& bag() { return bag_; }

    TDataRef record() const override { return bag_.getBagRecord(); }
    bool containsPoint(TPoint point) const override { return bag_.containsPoint(point); }
    TSceneElement* elementAt(TPoint point) const override { return bag_.elementAt(point); }
    TSceneElement* findElement(const TDataRef& record) const override { return bag_.findElement(record); }
    void draw() override { bag_.draw(); }
    void selectStandardCommand() override { bag_.selectStandardCommand(); }
    void selectCommand(const TDataRef& button) override { bag_.selectCommandByRecord(button); }
    void selectNextCommand() override { bag_.selectNextCommand(); }
    TDataRef selectedCommand() const override { return bag_.getSelectedCommandRecord(); }
    void deactivateElements() override { bag_.releaseElements(); }

private:
    // Borrowed, so the bag must outlive the adapter.
    TBag& bag_;
};
