// The commands on persons and their items. Every person argument goes through the game's
// person lookup: an empty or unknown record means the current person.
#include "engine/ActionStep.h"
#include "engine/GameServices.h"
#include "engine/SceneElement.h"
#include "engine/SkipTarget.h"
#include "engine/commands/CommandTable.h"
#include "engine/commands/PartPath.h"
#include "schema/XmlIds.h"

namespace {

TDataRef personOf(TActionStep& step, const TDataRef& record) {
    return step.game().findPerson(record);
}

void changeCurrentPerson(TActionStep& step) {
    TGameServices& game = step.game();
    const TDataRef person = personOf(step, step.link());
    // Skipping does not switch anybody here; it notes the outcome in the skip target. The person
    // is stored as the raw link, which may be empty, while the screen is that of the person the
    // lookup found.
    if (step.skipMode()) {
        step.skipTarget()->person = step.link();
        step.skipTarget()->screen = game.screenOf(person);
        return;
    }
    // While the main text is busy the switch is dropped, not postponed: nothing here makes the
    // step wait and try again.
    if (game.isMainTextIdle()) game.switchPerson(person, game.screenOf(person), step.intArg() != 0);
}

// The item is in Link and the person in AltLink, so a part that names just an item gives it to the
// current person. RemoveItem reads its arguments the same way.
void addItem(TActionStep& step) {
    step.game().giveItem(personOf(step, step.altLink()), step.link());
}

void removeItem(TActionStep& step) {
    step.game().removeItem(personOf(step, step.altLink()), step.link());
}

void removeAllItems(TActionStep& step) {
    step.game().removeAllItems(personOf(step, step.altLink()));
}

// Link is passed first and AltLink second. Each goes through the lookup on its own, so leaving one
// empty puts the current person in that place, and leaving both empty passes the same person
// twice.
void moveAllItems(TActionStep& step) {
    step.game().moveAllItems(personOf(step, step.link()), personOf(step, step.altLink()));
}

void walkToObject(TActionStep& step) {
    // The lookup's fallback covers persons, not objects, so a walk without a target object ends
    // here.
    if (step.link().isNull()) return;
    step.game().walkToObject(personOf(step, step.altLink()), step.link(), step.skipMode());
}

// The person is in Link here, since the target is the point Int, AltInt; in walkToObject the
// object takes Link and the person moves to AltLink.
void walkToPoint(TActionStep& step) {
    step.game().walkToPoint(personOf(step, step.link()), TPoint{step.intArg(), step.altInt()}, step.skipMode());
}

void waitForWalk(TActionStep& step) {
    // Asks to wait as long as the person is still walking. In skip mode it never waits, so a walk
    // cannot hold up the skipping.
    if (!step.skipMode() && step.game().isWalking(personOf(step, step.link()))) step.waitHere();
}

void stopWalking(TActionStep& step) {
    step.game().stopWalking(personOf(step, step.link()));
}

void followPerson(TActionStep& step) {
    TGameServices& game = step.game();
    const TDataRef other = personOf(step, step.link());
    const TDataRef current = game.currentPerson();
    // Int 1 makes the current person follow the linked one; any other value, 0 included, makes the
    // linked person follow the current one. AltLink and AltInt are passed on unchanged either way.
    const bool currentFollows = step.intArg() == 1;
    game.follow(currentFollows ? current : other, currentFollows ? other : current, step.altLink(), step.altInt());
}

void stopFollowing(TActionStep& step) {
    step.game().stopFollowing(personOf(step, step.link()));
}

void changeOutfit(TActionStep& step) {
    const TDataRef outfit = step.link();
    // An outfit is stored under its person, so its parent record tells whose outfit changes and
    // the part needs no person argument.
    const TDataRef person = personOf(step, outfit.getParent());
    // An outfit that is already the current one is not set again, so repeating the command has no
    // effect.
    if (person.getLink(XmlId::PersonCurrentOutfit) != outfit) step.game().setOutfit(person, outfit);
}

void changeCommentSet(TActionStep& step) {
    // Changes the person's record directly, without a call to the game services as in
    // changeOutfit.
    TDataRef person = personOf(step, step.altLink());
    person.setLink(XmlId::PersonCurrentCommentSet, step.link());
}

void setPersonDirection(TActionStep& step) {
    step.game().setPersonDirection(personOf(step, step.link()), step.intArg());
}

void setPersonSpeed(TActionStep& step) {
    step.game().setPersonSpeed(personOf(step, step.link()), step.intArg());
}

void setWalkingSound(TActionStep& step) {
    // A part without a path hands over an empty name, as partPath gives "" then.
    step.game().setWalkingSound(personOf(step, step.link()), partPath(step));
}

void setPersonFont(TActionStep& step) {
    TGameServices& game = step.game();
    TDataRef person = personOf(step, step.altLink());
    person.setLink(XmlId::PersonFont, step.link());
    // For the current person the game is told of the font as well; for anybody else the change
    // stays in the record.
    if (person == game.currentPerson()) game.setCurrentFont(step.link());
}

// Shares setPersonBag with setPersonInventory: the last argument is false for the interface and
// true for the inventory, so swapping it would change the wrong one.
void setPersonInterface(TActionStep& step) {
    step.game().setPersonBag(personOf(step, step.altLink()), step.link(), false);
}

void setPersonInventory(TActionStep& step) {
    step.game().setPersonBag(personOf(step, step.altLink()), step.link(), true);
}

void setPersonHidden(TActionStep& step) {
    // A person can be without a scene element, in which case there is nothing to hide or show.
    TSceneElement* element = step.game().findElement(personOf(step, step.link()));
    // Int 1 hides and every other value shows, so a part with Int 0 brings the person back.
    if (element != nullptr) element->setActive(step.intArg() != 1);
}

}  // namespace

void addPersonCommands(TCommandTable& table) {
    table.set(12, "ChangeCurrentPerson", changeCurrentPerson);
    table.set(17, "AddItem", addItem);
    table.set(18, "RemoveItem", removeItem);
    table.set(31, "WalkToObject", walkToObject);
    table.set(32, "WaitForWalk", waitForWalk);
    table.set(47, "WalkToPoint", walkToPoint);
    table.set(51, "ChangeOutfit", changeOutfit);
    table.set(52, "ChangeCommentSet", changeCommentSet);
    table.set(58, "SetPersonDirection", setPersonDirection);
    table.set(80, "RemoveAllItems", removeAllItems);
    table.set(81, "MoveAllItems", moveAllItems);
    table.set(82, "SetPersonSpeed", setPersonSpeed);
    table.set(85, "FollowPerson", followPerson);
    table.set(86, "StopFollowing", stopFollowing);
    table.set(87, "StopWalking", stopWalking);
    table.set(88, "SetWalkingSound", setWalkingSound);
    table.set(89, "SetPersonFont", setPersonFont);
    table.set(90, "SetPersonInterface", setPersonInterface);
    table.set(91, "SetPersonInventory", setPersonInventory);
    // Numbers 96 and 97 run the same handlers as 47 and 31, so a change to walkToPoint or
    // walkToObject reaches both numbers.
    table.set(96, "WalkToPoint", walkToPoint);
    table.set(97, "WalkToObject", walkToObject);
    table.set(98, "SetPersonHidden", setPersonHidden);
}
