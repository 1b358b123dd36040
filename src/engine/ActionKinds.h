#pragma once

#include <vector>

#include "store/DataRef.h"

// The action kinds an event produces at a scene element, in the order in which they are
// tried, with what the event means for the default reaction.
struct TActionKinds {
    std::vector<int> kinds;
    // The command applies to the element (the person is there and it is not a menu).
    bool applies = false;
    // A picked item was used.
    bool itemUsed = false;
    // The person is at the element (always for interface elements).
    bool personAt = false;
};

// The situation in which the event happens.
struct TEventSituation {
    int eventKind;
    bool menu;
    bool personAt;
    bool interfaceElement;
    bool hasItem;
    bool itemPicked;
    // The command is its bag's standard command.
    bool standardCommand;
};

TActionKinds buildActionKinds(const TEventSituation& situation);

// The action (its ActionExecutionType, ActionCommand and ActionFixture) starts for kind with
// the current command and item.
bool actionMatchesKind(const TDataRef& action, int kind, const TDataRef& command, const TDataRef& item);
