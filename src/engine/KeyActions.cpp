/*
 * Turns the root's action records into a flat list once, so that a key release is matched without
 * reading the records again.
 */
#include "engine/KeyActions.h"

#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

// The interpreter's "next text page": an action holding it works while texts are shown.
constexpr int kNextTextPageCommand = 107;

bool hasNextTextPage(const TDataRef& action) {
    TDataRefList parts;
    action.getLinkList(XmlId::ActionActionParts, parts);
    for (int i = 0; i < parts.count(); ++i) {
        if (parts.at(i).getInt(XmlId::ActionPartCommand) == kNextTextPageCommand) return true;
    }
    return false;
}

}  // namespace

void TKeyActions::build(const TDataRef& root) {
    actions_.clear();
    TDataRefList actions;
    root.getLinkList(XmlId::GameActions, actions);
    for (int i = 0; i < actions.count(); ++i) {
        const TDataRef& action = actions.at(i);
        // Whether the action holds a page command is settled here; a later change to its parts
        // shows only after another build.
        actions_.push_back(TKeyAction{action.getInt(XmlId::ActionExecutionType), hasNextTextPage(action), action});
    }
}

TDataRef TKeyActions::find(int keyCode, bool idle) const {
    for (const TKeyAction& entry : actions_) {
        // A blocked entry does not end the search. If two entries share a key and only the second
        // is always active, the first is returned while idle and the second otherwise.
        if (entry.keyCode == keyCode && (entry.alwaysActive || idle)) return entry.action;
    }
    return TDataRef();
}
