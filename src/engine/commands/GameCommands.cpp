// Save games and the tests on persons, screens and the interface.
#include "engine/ActionStep.h"
#include "engine/GameServices.h"
#include "engine/RunningAction.h"
#include "engine/commands/CommandTable.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"

namespace {

// -1: the save-slot area of the current screen.
constexpr int kCurrentArea = -1;
constexpr int kLastSlot = 99;

// Both ends count: 0 and 99 are slots, -1 and 100 are not, so a script cannot pass kCurrentArea by
// number.
bool isSlot(int slot) {
    return slot >= 0 && slot <= kLastSlot;
}

// The action ends before the save, so it is not stored as running; its later parts still run.
void saveGame(TActionStep& step) {
    step.action().finished = true;
    step.game().saveGame(kCurrentArea);
}

// As with saving, finished is set first, so the request comes from an action that no longer counts
// as running.
void loadGame(TActionStep& step) {
    step.action().finished = true;
    step.game().loadGame(kCurrentArea);
}

void saveGameToSlot(TActionStep& step) {
    step.action().finished = true;
    // A number outside the slots saves nothing, yet the action has finished all the same.
    if (isSlot(step.intArg())) step.game().saveGame(step.intArg());
}

void loadGameFromSlot(TActionStep& step) {
    step.action().finished = true;
    if (isSlot(step.intArg())) step.game().loadGame(step.intArg());
}

void ifCurrentPerson(TActionStep& step) {
    // An empty person link means the current person.
    const TDataRef person = step.link();
    if (!person.isNull() && person != step.game().currentPerson()) step.failTest();
}

void ifPersonOnScreen(TActionStep& step) {
    TGameServices& game = step.game();
    const TDataRef screen = step.altLink();
    // An empty screen link means the current screen.
    const TDataRef wanted = screen.isNull() ? game.currentScreen() : screen;
    const TDataRef actual = game.screenOf(game.findPerson(step.link()));
    // A person on no screen fails, whichever screen is wanted.
    if (actual.isNull() || actual != wanted) step.failTest();
}

void ifCommand(TActionStep& step) {
    const TDataRef selected = step.game().selectedCommand();
    // With no command selected the test fails, even against an empty link.
    if (selected.isNull() || selected != step.link()) step.failTest();
}

// Kind 1 an object, 2 a fixture, 3 a person; other kinds take anything.
bool isOfKind(const TDataRef& record, int kind) {
    const int table = record.getId().tableIndex;
    switch (kind) {
        // Objects and fixtures share one table and differ only in ObjectIsFixture, which is read
        // once the table has matched.
        case 1: return table == TableIndex::Objects && !record.getBool(XmlId::ObjectIsFixture);
        case 2: return table == TableIndex::Objects && record.getBool(XmlId::ObjectIsFixture);
        case 3: return table == TableIndex::Persons;
        default: return true;
    }
}

void ifPointedElement(TActionStep& step) {
    constexpr int kSkipWhenNone = 1;
    constexpr int kSkipWhenAny = 2;
    const TDataRef pointed = step.game().elementUnderMouseRecord();
    const int mode = step.intArg();
    // Mode 1 fails with nothing under the mouse, mode 2 with something there. What passes must
    // still be of the wanted kind: mode 1 with kind 3 holds only over a person.
    if ((mode == kSkipWhenNone && pointed.isNull()) || (mode == kSkipWhenAny && !pointed.isNull())) {
        step.failTest();
        return;
    }
    if (!isOfKind(pointed, step.altInt())) step.failTest();
}

}  // namespace

void addGameCommands(TCommandTable& table) {
    // The tests need this mark: within a skipped block, an unmarked one would not open the nested
    // block that its own EndIf closes. The save and load commands test nothing and go without it.
    constexpr bool kIf = true;
    table.set(35, "SaveGame", saveGame);
    table.set(36, "LoadGame", loadGame);
    table.set(64, "SaveGameToSlot", saveGameToSlot);
    table.set(65, "LoadGameFromSlot", loadGameFromSlot);
    table.set(79, "IfCurrentPerson", ifCurrentPerson, kIf);
    table.set(84, "IfPersonOnScreen", ifPersonOnScreen, kIf);
    table.set(95, "IfCommand", ifCommand, kIf);
    table.set(103, "IfPointedElement", ifPointedElement, kIf);
}
