/*
 * Builds the records around a person that version 23 expects and moves the person's animations
 * into a new outfit. Defaults come from the game's root record: bag, font, standard cursor, first
 * screen and comments. The mirror link is set between the old animations before they are moved, so
 * that the move can carry it over to the copies. Name and speed are copied to the outfit at the
 * end.
 */
#include "schema/upgrade/Upgrade23Persons.h"

#include <iterator>
#include <string>
#include <vector>

#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "schema/upgrade/Upgrade23Context.h"
#include "schema/upgrade/UpgradeRecords.h"
#include "store/DataRefList.h"

namespace {

const char* const kPersonTextName = "##person";
const char* const kCommentTextName = "##comment";

// The walking directions of the first four animations, in their order.
constexpr int kWalkDirections[] = {270, 90, 180, 0};

// For each PersonMirrored value from 1: the animation that mirrors and the one it mirrors.
struct TMirrorPair {
    int mirroring;
    int mirrored;
};
constexpr TMirrorPair kMirrorPairs[] = {{1, 0}, {0, 1}, {3, 2}, {2, 3}};

}  // namespace

void TUpgrade23Persons::run() {
    context_.forEachRecord(TableIndex::Persons, [this](TDataRef& person) { upgradePerson(person); });
}

void TUpgrade23Persons::upgradePerson(TDataRef& person) {
    linkDefaults(person);
    addNameText(person);
    addCommentSet(person);
    TDataRef outfit = addOutfit(person);
    // This list keeps the old positions, which both following calls rely on: a position selects
    // the mirror pair and the walking direction.
    const TDataRefList animations = TUpgradeRecords::entries(person, XmlId::PersonAnimations);
    linkMirror(person, animations);
    moveAnimations(animations, outfit);
    outfit.setName(person.getName());
    outfit.setInt(XmlId::OutfitPersonSpeed, person.getInt(XmlId::PersonSpeed));
}

void TUpgrade23Persons::linkDefaults(TDataRef& person) {
    const TDataRef root = context_.root();
    person.setLink(XmlId::PersonCurrentInterface, root.getLink(XmlId::CurrentBag));
    person.setLink(XmlId::PersonFont, root.getLink(XmlId::CurrentFont));
    person.setLink(XmlId::PersonDialogCursor, context_.standardCursor());
    // The start object is the first entry in the object list of the game's first screen, the same
    // for all persons.
    const TDataRef firstScreen = root.getLink(XmlId::FirstScreen);
    person.setLink(XmlId::PersonStartObject,
                   TUpgradeRecords::entries(firstScreen, XmlId::ScreenObjects).at(0));
}

void TUpgrade23Persons::addNameText(TDataRef& person) {
    context_.addNameText(person, XmlId::PersonName, person.getName(), kPersonTextName);
}

void TUpgrade23Persons::addCommentSet(TDataRef& person) {
    TDataRef commentSet =
        TUpgradeRecords::createOwned(person, TableIndex::CommentSets, XmlId::PersonCommentSets);
    person.setLink(XmlId::PersonCurrentCommentSet, commentSet);
    // The comments belong to the game, so each person gets its own texts made from the same
    // strings, in their stored order. An empty list leaves an empty comment set.
    std::vector<std::string> comments;
    context_.root().getStrings(XmlId::Comments, comments);
    for (const std::string& comment : comments) {
        context_.addNameText(commentSet, XmlId::CommentSetElements, comment, kCommentTextName);
    }
}

TDataRef TUpgrade23Persons::addOutfit(TDataRef& person) {
    TDataRef outfit = TUpgradeRecords::createOwned(person, TableIndex::Outfits, XmlId::PersonOutfits);
    // The animations that the new outfit brings are replaced by the person's own.
    TDataRefList walks = TUpgradeRecords::entries(outfit, XmlId::OutfitWalkAnimations);
    for (walks.rewind(); !walks.atEnd(); walks.next()) {
        TDataRef walk = walks.current();
        walk.deleteObject();
    }
    person.setLink(XmlId::PersonCurrentOutfit, outfit);
    return outfit;
}

void TUpgrade23Persons::linkMirror(const TDataRef& person, const TDataRefList& animations) {
    const int selected = person.getInt(XmlId::PersonMirrored);
    // The upper and lower limits keep selected - 1 inside the four pairs. With the value 3 the
    // pair is {3, 2}: animation 3, which later gets direction 0, mirrors animation 2, which gets
    // 180.
    if (!person.getBool(XmlId::PersonMirror) || selected < 1 || selected > 4) return;
    const TMirrorPair& pair = kMirrorPairs[selected - 1];
    TDataRef mirroring = animations.at(pair.mirroring);
    const TDataRef mirrored = animations.at(pair.mirrored);
    if (!mirrored.isNull()) mirroring.setLink(XmlId::AnimationMirror, mirrored);
}

void TUpgrade23Persons::moveAnimations(const TDataRefList& animations, TDataRef& outfit) {
    // Leaving here, before beginCopy, keeps the copy run paired with endCopy. Inside the loop a
    // failed move merely goes on to the next animation, so endCopy is still reached.
    if (outfit.isNull()) return;
    TKorvantineAdventure& game = context_.game();
    // One run for all, so that links among the animations reach the copies. Each is moved:
    // the links to it and into it go to its copy, and the run's end deletes it.
    game.beginCopy(false);
    for (int index = 0; index < animations.count(); ++index) game.addCopySource(animations.at(index));
    for (int index = 0; index < animations.count(); ++index) {
        const TDataRef& animation = animations.at(index);
        // A null entry is skipped but still uses up its index. If animation 1 is missing,
        // animation 2 still gets 180 and not the 90 of the gap.
        if (animation.isNull()) continue;
        TDataRef copy = game.moveObject(animation, outfit, XmlId::OutfitWalkAnimations, false);
        // Animations from the fifth on are moved as well but keep their direction and order.
        if (copy.isNull() || index >= static_cast<int>(std::size(kWalkDirections))) continue;
        copy.setInt(XmlId::AnimationDirection, kWalkDirections[index]);
        // The degrees serve as the order number too, so the four copies are numbered 270, 90, 180
        // and 0 by their old positions.
        copy.setOrder(kWalkDirections[index]);
    }
    game.endCopy();
}
