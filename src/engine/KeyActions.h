#pragma once

#include <vector>

#include "engine/KeyAction.h"

// The game's key actions, in the order of the root's GameActions.
class TKeyActions {
public:
    // One entry per Action record of the root's GameActions.
    void build(const TDataRef& root);
    void clear() { actions_.clear(); }
    // The action of the first entry for the key that may fire: any while idle, else only those
    // always active; null when none.
    TDataRef find(int keyCode, bool idle) const;
    const std::vector<TKeyAction>& entries() const { return actions_; }

private:
    std::vector<TKeyAction> actions_;
};
