/*
 * Turns an event into an ordered list of kind numbers and tests action records against one such
 * number. buildActionKinds fills the list and the flags from the situation alone, without looking
 * at any action. actionMatchesKind then decides for a single action and kind, using the current
 * command and item where the kind depends on them.
 */
#include "engine/ActionKinds.h"

#include "engine/CommandState.h"
#include "schema/XmlIds.h"

namespace {

// Execution types matched by rule: a command performed at the element, and one performed at once.
constexpr int kCommandAtElement = 6;
constexpr int kCommandAnywhere = 17;

// Puts 8 ahead of the given kind, except for interface elements, which get the kind alone.
void addAtElement(TActionKinds& out, const TEventSituation& s, int kind) {
    if (!s.interfaceElement) out.kinds.push_back(8);
    out.kinds.push_back(kind);
}

// A menu gets 7 and nothing more. Otherwise, with the person at a scene element, the list is 7, 8,
// 10, 18 without an item, 7, 8, 3, 20 with a picked one and 7, 8, 11, 19 with an item not picked.
// Away from the element only the first and last of these remain.
void addLeftClick(TActionKinds& out, const TEventSituation& s) {
    out.kinds.push_back(7);
    if (s.menu) return;
    if (s.personAt) out.applies = true;
    if (!s.hasItem) {
        if (s.personAt) addAtElement(out, s, 10);
        out.kinds.push_back(18);
    } else if (s.itemPicked) {
        if (s.personAt) addAtElement(out, s, 3);
        out.kinds.push_back(20);
        out.itemUsed = true;
    } else {
        if (s.personAt) addAtElement(out, s, 11);
        out.kinds.push_back(19);
    }
}

void addEventKinds(TActionKinds& out, const TEventSituation& s) {
    const bool here = !s.menu && s.personAt;
    switch (s.eventKind) {
        case TCommandState::kDoubleClick:
            if (here) out.kinds.push_back(12);
            out.kinds.push_back(13);
            // The double click's own kinds come first and the left click's follow as a fallback;
            // in a menu this gives 13, 7.
            addLeftClick(out, s);
            break;
        case TCommandState::kLongPressRelease:
            if (here) out.kinds.push_back(14);
            out.kinds.push_back(15);
            addLeftClick(out, s);
            break;
        case TCommandState::kLeftClick: addLeftClick(out, s); break;
        case TCommandState::kRightClick:
            if (here) addAtElement(out, s, 0);
            out.kinds.push_back(16);
            break;
        case TCommandState::kMouseEnters: out.kinds.push_back(1); break;
        case TCommandState::kMouseLeaves: out.kinds.push_back(2); break;
        default: break;
    }
}

}  // namespace

TActionKinds buildActionKinds(const TEventSituation& situation) {
    TActionKinds out;
    out.personAt = situation.personAt;
    addEventKinds(out, situation);
    // A standard command keeps applies only when a picked item was used, so this must run after
    // addEventKinds has set itemUsed.
    if (situation.menu || (situation.standardCommand && !out.itemUsed)) out.applies = false;
    return out;
}

bool actionMatchesKind(const TDataRef& action, int kind, const TDataRef& command, const TDataRef& item) {
    const int type = action.getInt(XmlId::ActionExecutionType);
    const TDataRef fixture = action.getLink(XmlId::ActionFixture);
    // Equal numbers are enough except for 3 and 20, which also need the action's fixture to be the
    // item in use.
    if (type == kind) return (kind != 3 && kind != 20) || fixture == item;
    // buildActionKinds never produces 6 or 17 themselves; actions of these types start through 10,
    // 18 or 11 when the command agrees. Without an item the fixture must be null, with one it must
    // be that item. Type 17 has no match for an item, so kind 19 does not start it.
    if (type == kCommandAtElement || type == kCommandAnywhere) {
        const bool sameCommand = action.getLink(XmlId::ActionCommand) == command;
        if (kind == 10 && type == kCommandAtElement) return sameCommand && fixture.isNull();
        if (kind == 18 && type == kCommandAnywhere) return sameCommand && fixture.isNull();
        if (kind == 11 && type == kCommandAtElement) return sameCommand && fixture == item;
    }
    return false;
}
