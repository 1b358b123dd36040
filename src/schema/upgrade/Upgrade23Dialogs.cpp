/*
 * Rewrites the two dialog commands in the actions of dialog parts as fields of the parts
 * themselves, then deletes the command entries. The work runs in passes over the table, because
 * moving a dialog creates new parts that may hold such commands too. Parts are remembered by
 * object id, and a pass that meets no new part ends the loop.
 */
#include "schema/upgrade/Upgrade23Dialogs.h"

#include <set>

#include "base/Log.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/upgrade/Upgrade23Context.h"
#include "schema/upgrade/UpgradeRecords.h"
#include "store/DataRefList.h"

namespace {

constexpr int kNextDialogCommand = 13;
constexpr int kAnswerTextCommand = 23;

}  // namespace

void TUpgrade23Dialogs::run() {
    // Moving a dialog replaces its choices by copies, which are new records; they are taken in
    // a further pass. Each pass converts commands that then are gone, so the passes end.
    std::set<int> done;
    bool found = true;
    while (found) {
        found = false;
        TDataRefList parts = context_.records(TableIndex::DialogParts);
        for (parts.rewind(); !parts.atEnd(); parts.next()) {
            TDataRef part = parts.current();
            // A part moved away earlier in this pass can be null here. The insert both tests and
            // records the id, so a part is handled once however many passes see it.
            if (part.isNull() || !done.insert(part.getId().objectId).second) continue;
            found = true;
            upgradePart(part);
        }
    }
}

void TUpgrade23Dialogs::upgradePart(TDataRef& part) {
    const TDataRef action = part.getLink(XmlId::DialogPartAction);
    if (!TUpgradeRecords::isRecordOf(action, TableIndex::Actions)) return;
    const TDataRefList entries = TUpgradeRecords::entries(action, XmlId::ActionActionParts);
    for (int index = 0; index < entries.count(); ++index) {
        TDataRef entry = entries.at(index);
        const int command = entry.getInt(XmlId::ActionPartCommand);
        if (command == kAnswerTextCommand) takeAnswerText(part, entry);
        if (command == kNextDialogCommand) takeNextDialog(part, entry);
        // The entry goes after its target has been taken over, since the handlers still read its
        // link and an owned text would be deleted along with it. Entries with other commands stay
        // in the action.
        if (command == kAnswerTextCommand || command == kNextDialogCommand) entry.deleteObject();
    }
}

void TUpgrade23Dialogs::takeAnswerText(TDataRef& part, const TDataRef& entry) {
    const TDataRef text = entry.getLink(XmlId::ActionPartLink);
    // A text that the command owns would go with it: the choice takes it over instead.
    if (!text.isNull() && text.getParent() == entry) {
        TUpgradeRecords::moveOwned(text, part, XmlId::DialogPartAnswerText);
    } else {
        context_.linkReplacing(part, XmlId::DialogPartAnswerText, text);
    }
}

void TUpgrade23Dialogs::takeNextDialog(TDataRef& part, const TDataRef& entry) {
    const TDataRef dialog = entry.getLink(XmlId::ActionPartLink);
    if (dialog.isNull()) return;
    // A choice that leads back to its own dialog cannot take that dialog over, because the dialog
    // would end up inside one of its own parts. It is expressed through the DialogPartReturn value
    // instead.
    if (dialog == part.getParent()) {
        part.setInt(XmlId::DialogPartReturn, 0);
    } else if (TUpgradeRecords::isRecordOf(dialog, TableIndex::Dialogs)) {
        TUpgradeRecords::moveOwned(dialog, part, XmlId::DialogPartNextDialog);
    } else {
        logPrintf("TUpgrade23Dialogs::takeNextDialog: action part %d names no dialog; nothing moved\n",
                  entry.getId().objectId);
    }
}
