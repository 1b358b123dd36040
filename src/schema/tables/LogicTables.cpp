/*
 * Builds the definitions of actions and their parts, of conditions and values, and of comment
 * sets. An action holds a list of parts, each with one command and its arguments; conditions and
 * values hold the state that a running game changes, and they alone among these tables also go
 * into save files. The callbacks give new records their start values. The one for actions looks at
 * the parent, so a new action must already hang in its place when the callback runs.
 */
#include "schema/OwnedRecord.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/tables/FieldRow.h"
#include "schema/tables/GameTables.h"
#include "store/DataRef.h"

namespace {

// The event kind of an object's action: the command used on the object.
constexpr int kObjectCommandExecution = 6;
// The interpreter command of a new action part: show a text.
constexpr int kNewPartCommand = 23;
constexpr const char* kActionName = "Action";

// The null check comes first, so a record without a parent is answered with false before any id is
// compared with the root's index -1. The field has to match too, because the root owns records
// through several fields.
bool hangsUnderRootField(const TDataRef& record, int fieldId) {
    const TDataRef parent = record.getParent();
    return !parent.isNull() && parent.getId().tableIndex == TableIndex::Root &&
           record.getParentField() == fieldId;
}

void initActionRecord(TDataRef& action) {
    // A record without parent answers the null id, whose table index matches neither table.
    const int parentTable = action.getParent().getId().tableIndex;
    // Actions directly under a person and the root's right-click and start actions get a fixed
    // name. An action under an object keeps its name and gets its event kind instead; under any
    // other parent nothing is set.
    if (parentTable == TableIndex::Persons) action.setName(kActionName);
    if (hangsUnderRootField(action, XmlId::GameRightClickAction)) action.setName(kActionName);
    if (hangsUnderRootField(action, XmlId::GameStartAction)) action.setName(kActionName);
    if (parentTable == TableIndex::Objects)
        action.setInt(XmlId::ActionExecutionType, kObjectCommandExecution);
}

// The command and the linked record belong together: the start command shows a text, so a Text is
// created for it to show. Another start command would need another kind of record, or none, in
// ActionPartLink.
void initActionPartRecord(TDataRef& part) {
    part.setInt(XmlId::ActionPartCommand, kNewPartCommand);
    createOwnedRecord(part, TableIndex::Texts, XmlId::ActionPartLink);
    part.setInt(XmlId::ActionPartAltInt, 0);
    part.setInt(XmlId::ActionPartInt, 0);
}

// The true value is set here and not as a default in the field row, since a field with a true
// default is kept out of every file and a condition changed to false would be lost on saving.
void initConditionRecord(TDataRef& condition) {
    condition.setBool(XmlId::ConditionIsVariable, true);
    condition.setInt(XmlId::ConditionOperator, 0);
}

}  // namespace

// The list names ActionParts as its target table; the two single links name none, so the schema
// does not say which table they point to.
const TTableDef& actionsDef() {
    static const TTableDef definition = [] {
        TTableDef table = makeTableDef(
            XmlId::Action, TableIndex::Actions, kGame, -1,
            {
                {XmlId::ActionExecutionType, kDataInt, kGame, -1, -1},
                {XmlId::ActionFixture, kDataLink, kGame, -1, -1},
                {XmlId::ActionCommand, kDataLink, kGame, -1, -1},
                {XmlId::ActionActionParts, kDataLinkList, kGame, -1, -1, TableIndex::ActionParts},
            });
        table.setNewRecordCallback(initActionRecord);
        return table;
    }();
    return definition;
}

// What ActionPartLink points to depends on the command, so the row names no target table. The
// arguments grew with the versions: a version 18 file has the command, the link and the path,
// version 19 adds ActionPartInt, and version 23 adds the second link and the second number.
const TTableDef& actionPartsDef() {
    static const TTableDef definition = [] {
        TTableDef table = makeTableDef(XmlId::ActionPart, TableIndex::ActionParts, kGame, -1,
                                       {
                                           {XmlId::ActionPartCommand, kDataInt, kGame, -1, -1},
                                           {XmlId::ActionPartLink, kDataLink, kGame, -1, -1},
                                           {XmlId::ActionPartPath, kDataPath, kGame, -1, -1},
                                           {XmlId::ActionPartInt, kDataInt, kGame, 19, -1},
                                           {XmlId::ActionPartAltLink, kDataLink, kGame, 23, -1},
                                           {XmlId::ActionPartAltInt, kDataInt, kGame, 23, -1},
                                       });
        table.setNewRecordCallback(initActionPartRecord);
        return table;
    }();
    return definition;
}

// Only ConditionInitialValue is of kind kBoth, so it is the one field that a save file holds. The
// links and operators that make up a compound condition come from the game file alone.
const TTableDef& conditionsDef() {
    static const TTableDef definition = [] {
        TTableDef table = makeTableDef(XmlId::Condition, TableIndex::Conditions, kBoth, -1,
                                       {
                                           {XmlId::ConditionIsVariable, kDataBool, kGame, -1, -1},
                                           {XmlId::ConditionInitialValue, kDataBool, kBoth, -1, -1},
                                           {XmlId::ConditionConditionReturn, kDataBool, kGame, -1, -1},
                                           {XmlId::ConditionFalseCondition1, kDataBool, kGame, -1, -1},
                                           {XmlId::ConditionFalseCondition2, kDataBool, kGame, -1, -1},
                                           {XmlId::ConditionOperator, kDataInt, kGame, -1, -1},
                                           {XmlId::ConditionCondition1, kDataLink, kGame, -1, -1},
                                           {XmlId::ConditionCondition2, kDataLink, kGame, -1, -1},
                                       });
        table.setNewRecordCallback(initConditionRecord);
        return table;
    }();
    return definition;
}

// ValueCurrent is the save files' copy of ValueInt (see TKorvantineAdventure::saveSaveGame).
const TTableDef& valuesDef() {
    // A version 24 game file holds ValueInt alone, and the random flag with its two limits follows
    // at 25. Without a callback, a new value starts with nothing set here.
    static const TTableDef definition = makeTableDef(XmlId::Value, TableIndex::Values, kBoth, 24,
                                                     {
                                                         {XmlId::ValueInt, kDataInt, kGame, -1, -1},
                                                         {XmlId::ValueRandom, kDataBool, kGame, 25, -1},
                                                         {XmlId::ValueRandomMin, kDataInt, kGame, 25, -1},
                                                         {XmlId::ValueRandomMax, kDataInt, kGame, 25, -1},
                                                         {XmlId::ValueCurrent, kDataInt, kSave, -1, -1},
                                                     });
    return definition;
}

const TTableDef& commentSetsDef() {
    // The elements are Text records kept as a link list, so a set has an order and can be of any
    // length, including empty.
    static const TTableDef definition =
        makeTableDef(XmlId::CommentSet, TableIndex::CommentSets, kGame, 23,
                     {
                         {XmlId::CommentSetElements, kDataLinkList, kGame, -1, -1, TableIndex::Texts},
                     });
    return definition;
}
