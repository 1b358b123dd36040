/*
 * Builds the definitions of persons, outfits and animations, which form a chain of ownership: a
 * person owns outfits, and an outfit owns lists of animations. The callbacks follow the same
 * chain, so a new person comes with an outfit, and a new outfit with four walking animations. The
 * animation callback creates nothing, which ends the chain. Persons and outfits also go into save
 * files, where the kind of each row decides what is kept; animations belong to the game file
 * alone.
 */
#include "schema/OwnedRecord.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/tables/FieldRow.h"
#include "schema/tables/GameTables.h"
#include "store/DataRef.h"

namespace {

constexpr int kDialogVerticalSpace = 10;
constexpr int kWalkingSpeed = 350;
constexpr int kFramePause = 20;

// The walking animations of a new outfit, in creation order: direction and name.
struct TWalkAnimation {
    // In degrees, counted anticlockwise from the right: 0 is right, 90 is up the screen, where the
    // figure shows its back, 180 is left and 270 is towards the viewer.
    int direction;
    const char* name;
};
constexpr TWalkAnimation kWalkAnimations[] = {{270, "front"}, {90, "back"}, {180, "left"}, {0, "right"}};

void initPersonRecord(TDataRef& person) {
    createOwnedRecord(person, TableIndex::Texts, XmlId::PersonName);
    // PersonOutfits owns the new outfit and PersonCurrentOutfit only refers to it. The outfit
    // therefore has to be created first, and without the second link the person would own an
    // outfit but wear none.
    const TDataRef outfit = createOwnedRecord(person, TableIndex::Outfits, XmlId::PersonOutfits);
    person.setLink(XmlId::PersonCurrentOutfit, outfit);
    // PersonScale starts as true through the callback and not through a default in the row, which
    // would keep the field out of the files.
    person.setBool(XmlId::PersonScale, true);
    person.setInt(XmlId::PersonDialogVerticalSpace, kDialogVerticalSpace);
}

void initOutfitRecord(TDataRef& outfit) {
    outfit.setInt(XmlId::OutfitPersonSpeed, kWalkingSpeed);
    // Four passes put four animations into the same link list in the order of the array, front
    // first and right last. Code that picks an animation by its place in the list would notice a
    // change of this order.
    for (const TWalkAnimation& walk : kWalkAnimations) {
        TDataRef animation = createOwnedRecord(outfit, TableIndex::Animations, XmlId::OutfitWalkAnimations);
        // The animation callback sets position, pause and loop count but neither direction nor
        // name, so both are filled in here.
        animation.setInt(XmlId::AnimationDirection, walk.direction);
        animation.setName(walk.name);
    }
}

// Gives every new animation the same start, whether it is a walking animation of a new outfit or
// one added elsewhere; creators set only what differs.
void initAnimationRecord(TDataRef& animation) {
    animation.setPoint(XmlId::AnimationPosition, TPoint{0, 0});
    animation.setInt(XmlId::AnimationPause, kFramePause);
    animation.setInt(XmlId::AnimationNumberOfLoops, 1);
}

}  // namespace

// The rows fall into three groups. Those of kind kGame describe the person as designed, those of
// kind kSave hold the running state and never appear in a game file, and the five of kind kBoth
// have a start value in the game file and a current one in the save file. Version 23 is the great
// divide: mirroring, the person's own animations and PersonSpeed end there, and outfits begin.
// PersonSpeed runs from 22 until 23 and so occurs in version 22 alone, PersonTexts in versions 23
// to 31.
const TTableDef& personsDef() {
    static const TTableDef definition = [] {
        // PersonItems names no target table. makeFieldDef does not pass on the kind of a row with
        // a target, so naming one here would drop the kSave of that row.
        TTableDef table = makeTableDef(
            XmlId::Person, TableIndex::Persons, kBoth, -1,
            {
                {XmlId::PersonName, kDataLink, kGame, 23, -1},
                {XmlId::PersonMirror, kDataBool, kGame, -1, 23},
                {XmlId::PersonMirrored, kDataInt, kGame, -1, 23},
                {XmlId::PersonAnimations, kDataLinkList, kGame, -1, 23},
                {XmlId::PersonSpeed, kDataInt, kGame, 22, 23},
                {XmlId::PersonWalkingSound, kDataPath, kBoth, 23, -1},
                {XmlId::PersonCurrentInterface, kDataLink, kBoth, 23, -1},
                {XmlId::PersonCurrentInventory, kDataLink, kBoth, 23, -1},
                {XmlId::PersonFont, kDataLink, kGame, 23, -1},
                {XmlId::PersonCurrentOutfit, kDataLink, kBoth, 23, -1},
                {XmlId::PersonCurrentCommentSet, kDataLink, kBoth, 23, -1},
                {XmlId::PersonDialogCursor, kDataLink, kGame, 23, -1},
                {XmlId::PersonDialogs, kDataLinkList, kGame, 23, -1, TableIndex::Dialogs},
                {XmlId::PersonTexts, kDataLinkList, kGame, 23, 32, TableIndex::Texts},
                {XmlId::PersonActions, kDataLinkList, kGame, 23, -1, TableIndex::Actions},
                {XmlId::PersonOutfits, kDataLinkList, kGame, 23, -1, TableIndex::Outfits},
                {XmlId::PersonCommentSets, kDataLinkList, kGame, 23, -1, TableIndex::CommentSets},
                {XmlId::PersonStartObject, kDataLink, kGame, 23, -1},
                {XmlId::PersonValues, kDataLinkList, kGame, 24, -1, TableIndex::Values},
                {XmlId::PersonConditions, kDataLinkList, kGame, 24, -1, TableIndex::Conditions},
                {XmlId::PersonScale, kDataBool, kGame, 41, -1},
                {XmlId::PersonActiveFont, kDataLink, kGame, 41, -1},
                {XmlId::PersonDialogArea, kDataRect, kGame, 41, -1},
                {XmlId::PersonDialogActiveScrollUp, kDataSprite, kGame, 41, -1},
                {XmlId::PersonDialogInActiveScrollUp, kDataSprite, kGame, 41, -1},
                {XmlId::PersonDialogActiveScrollDown, kDataSprite, kGame, 41, -1},
                {XmlId::PersonDialogInActiveScrollDown, kDataSprite, kGame, 41, -1},
                {XmlId::PersonDialogSprite, kDataSprite, kGame, 41, -1},
                {XmlId::PersonDialogVerticalSpace, kDataInt, kGame, 41, -1},
                {XmlId::PersonActive, kDataBool, kSave, -1, -1},
                {XmlId::PersonScreen, kDataLink, kSave, -1, -1},
                {XmlId::PersonFollowPerson, kDataLink, kSave, -1, -1},
                {XmlId::PersonActionPerson, kDataLink, kSave, -1, -1},
                {XmlId::PersonFollowAction, kDataLink, kSave, -1, -1},
                {XmlId::PersonFollowReachDistance, kDataInt, kSave, -1, -1},
                {XmlId::PersonAnimState, kDataInt, kSave, -1, -1},
                {XmlId::PersonCurrentSprite, kDataInt, kSave, -1, -1},
                {XmlId::PersonDirectionIndex, kDataInt, kSave, -1, -1},
                {XmlId::PersonState, kDataInt, kSave, -1, -1},
                {XmlId::PersonPosition, kDataPoint, kSave, -1, -1},
                {XmlId::PersonDestination, kDataPoint, kSave, -1, -1},
                {XmlId::PersonItems, kDataLinkList, kSave, -1, -1},
                {XmlId::PersonDestinationObject, kDataLink, kSave, -1, -1},
                {XmlId::PersonExecuteDestObject, kDataBool, kSave, -1, -1},
                {XmlId::PersonActiveCommand, kDataLink, kSave, -1, -1},
                {XmlId::PersonItemsScrollPos, kDataInt, kSave, -1, -1},
                {XmlId::PersonInterfaceActive, kDataBool, kSave, -1, -1},
                {XmlId::PersonInventoryActive, kDataBool, kSave, -1, -1},
            });
        table.setNewRecordCallback(initPersonRecord);
        return table;
    }();
    return definition;
}

// The table starts at 23, so the open lower bounds mean 23, and only the standing animations come
// later, at 38. OutfitPersonSpeed takes the place of PersonSpeed and is the one field of kind
// kBoth, so a save file keeps the speed of an outfit but none of its animation lists.
const TTableDef& outfitsDef() {
    static const TTableDef definition = [] {
        TTableDef table = makeTableDef(
            XmlId::Outfit, TableIndex::Outfits, kBoth, 23,
            {
                {XmlId::OutfitWalkAnimations, kDataLinkList, kGame, -1, -1, TableIndex::Animations},
                {XmlId::OutfitTalkAnimations, kDataLinkList, kGame, -1, -1, TableIndex::Animations},
                {XmlId::OutfitRandomAnimations, kDataLinkList, kGame, -1, -1, TableIndex::Animations},
                {XmlId::OutfitPersonAnimations, kDataLinkList, kGame, -1, -1, TableIndex::Animations},
                {XmlId::OutfitStandingAnimations, kDataLinkList, kGame, 38, -1, TableIndex::Animations},
                {XmlId::OutfitPersonSpeed, kDataInt, kBoth, -1, -1},
            });
        table.setNewRecordCallback(initOutfitRecord);
        return table;
    }();
    return definition;
}

// AnimationParts and AnimationSprites meet at 18: a version 17 file holds the frames as motifs, a
// version 18 file as sprites. AnimationLoop ends at 23, while the loop count is stored in every
// version. Direction and mirror link begin at 23, the version that brings the outfits whose
// walking animations are told apart by direction.
const TTableDef& animationsDef() {
    static const TTableDef definition = [] {
        TTableDef table = makeTableDef(XmlId::Animation, TableIndex::Animations, kGame, -1,
                                       {
                                           {XmlId::AnimationFile, kDataPath, kGame, -1, -1},
                                           {XmlId::AnimationLoop, kDataBool, kGame, -1, 23},
                                           {XmlId::AnimationLoopRandom, kDataBool, kGame, -1, -1},
                                           {XmlId::AnimationOppositeDirection, kDataBool, kGame, -1, -1},
                                           {XmlId::AnimationRandomOrder, kDataBool, kGame, -1, -1},
                                           {XmlId::AnimationNumberOfLoops, kDataInt, kGame, -1, -1},
                                           {XmlId::AnimationPause, kDataInt, kGame, -1, -1},
                                           {XmlId::AnimationPosition, kDataPoint, kGame, -1, -1},
                                           {XmlId::AnimationAction, kDataLink, kGame, -1, -1},
                                           {XmlId::AnimationParts, kDataMotivList, kGame, -1, 18},
                                           {XmlId::AnimationSprites, kDataSpriteList, kGame, 18, -1},
                                           {XmlId::AnimationMirror, kDataLink, kGame, 23, -1},
                                           {XmlId::AnimationDirection, kDataInt, kGame, 23, -1},
                                           {XmlId::AnimationMove, kDataBool, kGame, 24, -1},
                                           {XmlId::AnimationUseIndividualPause, kDataBool, kGame, 25, -1},
                                           {XmlId::AnimationStandingSprite, kDataSprite, kGame, 27, -1},
                                           {XmlId::AnimationResetPosition, kDataBool, kGame, 30, -1},
                                           {XmlId::AnimationCenter, kDataPoint, kGame, 30, -1},
                                       });
        table.setNewRecordCallback(initAnimationRecord);
        return table;
    }();
    return definition;
}
