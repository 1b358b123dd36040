/*
 * Implements the host's cursor interface by forwarding to one cursor manager, which holds all the
 * state. Calls that need no conversion are forwarded right here, the others in the source file.
 */
#pragma once

#include "engine/CursorManager.h"
#include "engine/HostCursor.h"

// The host's cursor as the cursor manager draws it.
class TCursorAdapter : public THostCursor {
public:
    // Reaches what the adapter does not forward, such as setting or clearing the carried item.
    TCursorManager& manager() { return manager_; }

    void addCursor(const TDataRef& cursor) override { manager_.addCursor(cursor); }
    void useCursorForButton(const TObjectId& button, const TObjectId& cursor) override;
    void selectCursor(const TObjectId& cursor, bool showActive) override;
    void selectButtonCursor(const TObjectId& button, bool showActive) override;
    void selectCursorKeepingState(const TObjectId& cursor) override;
    void showActiveFrames() override { manager_.showActiveFrames(); }
    void showInactiveFrames() override { manager_.showInactiveFrames(); }
    void animate() override { manager_.animate(); }
    bool carriesItem() const override { return manager_.isCarryingItem(); }
    void setWindowSize(int width, int height) override { manager_.setSize(width, height); }
    bool isVisible() const override { return manager_.isVisible(); }
    void setVisible(bool visible) override { manager_.setVisible(visible); }
    void drawAt(TPoint point) override;

private:
    // Held by value, so a reference from manager() is valid just as long as the adapter lives.
    TCursorManager manager_;
};
