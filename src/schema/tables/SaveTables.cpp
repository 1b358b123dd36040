/*
 * Defines three tables that exist only in the kSave scope and hold the progress of texts, actions
 * and animations. Each definition is built on the first call of its function and shared from then
 * on. The rows carry -1 for both numbers throughout, so no row here takes over from another. All
 * three begin with the same kSavedObjectId link, which ties a record to what it describes.
 */
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/tables/FieldRow.h"
#include "schema/tables/GameTables.h"

// The running state that has no record of its own: one record per live speech text, running
// action and running animation, each linked to the record it describes through SavedObject.
// The engine fills them through TDataRef::newSavedObject, so they have no new-record hooks.

const TTableDef& textsSaveDef() {
    // The texts still to come and currently shown are stored as strings of their own, while the
    // font and the speaker are links to other records. Waited and elapsed time are kept in
    // separate integer rows.
    static const TTableDef definition =
        makeTableDef(XmlId::TextSave, TableIndex::TextsSave, kSave, -1,
                     {
                         {kSavedObjectId, kDataLink, kSave, -1, -1},
                         {XmlId::TextRemainingText, kDataString, kSave, -1, -1},
                         {XmlId::TextCurrentText, kDataString, kSave, -1, -1},
                         {XmlId::TextPosition, kDataPoint, kSave, -1, -1},
                         {XmlId::TextTimeToWait, kDataInt, kSave, -1, -1},
                         {XmlId::TextTimeElapsed, kDataInt, kSave, -1, -1},
                         {XmlId::TextFont, kDataLink, kSave, -1, -1},
                         {XmlId::TextBackground, kDataBool, kSave, -1, -1},
                         {XmlId::TextSpeaker, kDataLink, kSave, -1, -1},
                         {XmlId::TextActive, kDataBool, kSave, -1, -1},
                         {XmlId::TextWaitForAudio, kDataBool, kSave, -1, -1},
                     });
    return definition;
}

const TTableDef& actionsSaveDef() {
    // ActionContinuePart and ActionContinueWaitForEndIfElse are integers, whereas the timer and
    // text rows are plain flags. The pause time has its own row, apart from the flag for a started
    // timer.
    static const TTableDef definition =
        makeTableDef(XmlId::ActionSave, TableIndex::ActionsSave, kSave, -1,
                     {
                         {kSavedObjectId, kDataLink, kSave, -1, -1},
                         {XmlId::ActionTextDisplayed, kDataBool, kSave, -1, -1},
                         {XmlId::ActionContinuePart, kDataInt, kSave, -1, -1},
                         {XmlId::ActionContinueWaitForEndIfElse, kDataInt, kSave, -1, -1},
                         {XmlId::ActionTimerStarted, kDataBool, kSave, -1, -1},
                         {XmlId::ActionPauseTime, kDataInt, kSave, -1, -1},
                     });
    return definition;
}

const TTableDef& animationsSaveDef() {
    // The sprite position and the animation position are two separate points, and the sprite index
    // is an integer beside them. The owner is a link of its own, in addition to the kSavedObjectId
    // link to the animation.
    static const TTableDef definition =
        makeTableDef(XmlId::AnimationSave, TableIndex::AnimationsSave, kSave, -1,
                     {
                         {kSavedObjectId, kDataLink, kSave, -1, -1},
                         {XmlId::AnimationLoops, kDataInt, kSave, -1, -1},
                         {XmlId::PlayOppositeDirection, kDataBool, kSave, -1, -1},
                         {XmlId::AnimationCurrentSpriteIndex, kDataInt, kSave, -1, -1},
                         {XmlId::AnimationCurrentSpritePos, kDataPoint, kSave, -1, -1},
                         {XmlId::AnimationCurrentPosition, kDataPoint, kSave, -1, -1},
                         {XmlId::AnimationCalledTime, kDataInt, kSave, -1, -1},
                         {XmlId::AnimationOwner, kDataLink, kSave, -1, -1},
                         {XmlId::AnimationSize, kDataInt, kSave, -1, -1},
                         {XmlId::AnimationWaiting, kDataBool, kSave, -1, -1},
                         {XmlId::AnimationWaitingTime, kDataInt, kSave, -1, -1},
                         {XmlId::FrameCount, kDataInt, kSave, -1, -1},
                     });
    return definition;
}
