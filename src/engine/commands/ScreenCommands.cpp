// The commands on screens, the view and the save-slot list.
#include "engine/ActionStep.h"
#include "engine/GameServices.h"
#include "engine/RunningAction.h"
#include "engine/SkipTarget.h"
#include "engine/commands/CommandTable.h"
#include "schema/XmlIds.h"

namespace {

// A screen change can enter a menu, which pauses every running action: the executing one
// goes on.
void goOn(TActionStep& step) {
    step.action().paused = false;
}

void placePersonAndShowScreen(TActionStep& step) {
    const TDataRef object = step.link();
    if (step.skipMode()) {
        // An object's parent record is its screen, so the target screen follows from the object
        // alone.
        step.skipTarget()->screen = object.getParent();
    } else {
        TGameServices& game = step.game();
        game.changeScreenToObject(game.findPerson(step.altLink()), object, step.intArg() != 0);
    }
    // Must come after the change, because the pause is set while the menu is entered; clearing the
    // flag earlier would leave this action paused.
    goOn(step);
}

// An empty link enters no screen in normal play, but in skip mode it is written to the skip target
// as it is.
void changeScreen(TActionStep& step) {
    if (step.skipMode()) {
        step.skipTarget()->screen = step.link();
    } else if (!step.link().isNull()) {
        step.game().enterScreen(step.link(), step.intArg() != 0);
    }
    goOn(step);
}

void showPersonScreen(TActionStep& step) {
    TGameServices& game = step.game();
    // Looked up before the mode is checked because both branches need it: one notes the screen in
    // the skip target, the other enters it if the person has one.
    const TDataRef screen = game.screenOf(game.findPerson(step.link()));
    if (step.skipMode()) {
        step.skipTarget()->screen = screen;
    } else if (!screen.isNull()) {
        game.enterScreen(screen, step.intArg() != 0);
    }
}

// Acts the same in skip mode, so a person moved by a skipped part still ends up at the object. The
// screen shown is not changed here.
void placePerson(TActionStep& step) {
    TGameServices& game = step.game();
    game.movePersonToObject(game.findPerson(step.altLink()), step.link());
}

// Both scroll commands end here. An object is scrolled to with centred set, a bare point from Int
// and AltInt without it; either way scrolling is disabled once the scroll has been started.
void scrollTo(TActionStep& step, TPoint point, bool centred) {
    step.game().startScrollToPoint(point, centred);
    step.game().setScrollEnabled(false);
}

void scrollToObject(TActionStep& step) {
    scrollTo(step, step.link().getPoint(XmlId::ObjectPosition), true);
}

void scrollToPoint(TActionStep& step) {
    scrollTo(step, TPoint{step.intArg(), step.altInt()}, false);
}

void viewFollowPerson(TActionStep& step) {
    TGameServices& game = step.game();
    // The person is recorded whatever Int says; Int 0 then turns following on and any other value
    // turns it off.
    game.setFollowedPerson(game.findPerson(step.link()));
    game.setFollowPerson(step.intArg() == 0);
}

// The flag of scrollSaveList means backwards, hence false here and true in scrollSaveSlotsBack.
void scrollSaveSlotsForward(TActionStep& step) {
    step.game().scrollSaveList(false);
}

void scrollSaveSlotsBack(TActionStep& step) {
    step.game().scrollSaveList(true);
}

}  // namespace

void addScreenCommands(TCommandTable& table) {
    table.set(10, "PlacePersonAndShowScreen", placePersonAndShowScreen);
    table.set(46, "ChangeScreen", changeScreen);
    table.set(48, "ScrollToObject", scrollToObject);
    table.set(49, "ScrollToPoint", scrollToPoint);
    table.set(50, "PlacePerson", placePerson);
    table.set(54, "ShowPersonScreen", showPersonScreen);
    table.set(60, "ViewFollowPerson", viewFollowPerson);
    table.set(62, "ScrollSaveSlotsForward", scrollSaveSlotsForward);
    table.set(63, "ScrollSaveSlotsBack", scrollSaveSlotsBack);
}
