// The commands on the interface panels, the cursor and the remembered element.
#include "engine/ActionStep.h"
#include "engine/GameServices.h"
#include "engine/SceneElement.h"
#include "engine/commands/CommandTable.h"
#include "schema/XmlIds.h"

namespace {

void showCursor(TActionStep& step) {
    step.game().showCursor();
}

void hideCursor(TActionStep& step) {
    step.game().hideCursor();
}

void showPanels(TActionStep& step) {
    step.game().showPanels();
}

void hidePanels(TActionStep& step) {
    step.game().hidePanels();
}

void selectCommand(TActionStep& step) {
    step.game().selectCommand(step.link());
}

// Passes Int on only when it is 0, 1 or 2 (kToggle); a 3 or a -1 leaves the panel as it is, with
// no log entry. The flag picks the panel, false for SetInterfaceVisible and true for
// SetInventoryVisible.
void setPanelVisible(TActionStep& step, bool inventory) {
    constexpr int kToggle = 2;
    const int mode = step.intArg();
    if (mode >= 0 && mode <= kToggle) step.game().setPanelVisible(inventory, mode);
}

void setInterfaceVisible(TActionStep& step) {
    setPanelVisible(step, false);
}

void setInventoryVisible(TActionStep& step) {
    setPanelVisible(step, true);
}

// Empty: a menu shows its own cursor, another screen that of the selected command.
void setCursor(TActionStep& step) {
    TGameServices& game = step.game();
    // A linked record takes precedence over the screen, and the early return keeps setScreenCursor
    // from replacing the cursor just shown.
    if (!step.link().isNull()) {
        game.showCursorRecord(step.link());
        return;
    }
    const TDataRef screen = game.currentScreen();
    game.setScreenCursor(screen, screen.getBool(XmlId::ScreenMenu));
}

// The element is held by the game services and not by the step, so a later ClickRememberedElement
// or ForgetRememberedElement can act on it from another part.
void rememberPointedElement(TActionStep& step) {
    step.game().rememberElement();
}

void clickRememberedElement(TActionStep& step) {
    step.game().clickRememberedElement();
}

void forgetRememberedElement(TActionStep& step) {
    step.game().forgetRememberedElement();
}

// The command selected in the interface always shows as active.
void setButtonActive(TActionStep& step) {
    TGameServices& game = step.game();
    const TDataRef button = step.link();
    TSceneElement* element = game.findElement(button);
    // A button can have no scene element, and the command then does nothing.
    if (element == nullptr) return;
    const bool active = step.intArg() != 0;
    // Just switching off is refused for the selected command: Int 0 returns with its highlight
    // untouched, while a nonzero Int highlights whichever button is linked.
    if (!active && button == game.selectedCommand()) return;
    element->setHighlighted(active);
}

}  // namespace

// Each number and name here also stands in kPending of PendingCommands.cpp, bound there to a
// handler that merely logs, so keep the two lists in step and mind which function fills a number.
void addInterfaceCommands(TCommandTable& table) {
    table.set(41, "ShowCursor", showCursor);
    table.set(42, "HideCursor", hideCursor);
    table.set(43, "ShowPanels", showPanels);
    table.set(44, "HidePanels", hidePanels);
    table.set(45, "SelectCommand", selectCommand);
    table.set(56, "SetInterfaceVisible", setInterfaceVisible);
    table.set(57, "SetInventoryVisible", setInventoryVisible);
    table.set(94, "SetCursor", setCursor);
    table.set(99, "RememberPointedElement", rememberPointedElement);
    table.set(100, "ClickRememberedElement", clickRememberedElement);
    table.set(105, "SetButtonActive", setButtonActive);
    table.set(106, "ForgetRememberedElement", forgetRememberedElement);
}
