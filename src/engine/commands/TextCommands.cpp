// Speech texts and dialogs.
#include "engine/ActionStep.h"
#include "engine/GameServices.h"
#include "engine/RunningAction.h"
#include "engine/commands/CommandTable.h"

namespace {

// Shows the text once, then waits while the main text still shows it.
void sayAndWait(TActionStep& step, const TDataRef& speaker, const TDataRef& font, TPoint position) {
    TRunningAction& action = step.action();
    // The flag belongs to the action, not to the part. Clearing it when skipping keeps the next
    // text command from believing that its own text is already up.
    if (step.skipMode()) {
        action.textDisplayed = false;
        return;
    }
    TGameServices& game = step.game();
    const TDataRef text = step.link();
    // The handler runs again while the part waits, and without this flag every pass would show the
    // text anew.
    if (!action.textDisplayed) {
        game.showMainText(text, speaker, font, position);
        action.textDisplayed = true;
    }
    // Goes by the text itself, so the wait also ends when another text has taken its place. For
    // one text the first pass shows it and waits, later passes just wait, and the last clears the
    // flag for the next text command.
    if (game.isMainTextOf(text))
        step.waitHere();
    else
        action.textDisplayed = false;
}

// AltLink is the speaker here, while in showTextAt it is the font and the text has no speaker. The
// background versions differ in the same way.
void showText(TActionStep& step) {
    sayAndWait(step, step.game().findPerson(step.altLink()), TDataRef(), TPoint{0, 0});
}

void showTextAt(TActionStep& step) {
    sayAndWait(step, TDataRef(), step.altLink(), TPoint{step.intArg(), step.altInt()});
}

// Adds the text and goes on without waiting; in skip mode the text is dropped altogether.
void showBackgroundText(TActionStep& step) {
    if (step.skipMode()) return;
    TGameServices& game = step.game();
    game.addBackgroundText(step.link(), game.findPerson(step.altLink()), TDataRef(), TPoint{0, 0});
}

void showBackgroundTextAt(TActionStep& step) {
    if (step.skipMode()) return;
    step.game().addBackgroundText(step.link(), TDataRef(), step.altLink(), TPoint{step.intArg(), step.altInt()});
}

void nextTextPage(TActionStep& step) {
    TGameServices& game = step.game();
    // Pages turn only while the cursor is visible, so the command has no effect when the cursor is
    // hidden, even with a main text up.
    if (!game.isCursorHidden() && game.isMainTextShown()) game.nextMainTextPage();
}

void startDialog(TActionStep& step) {
    // A dialog closed in this step is not opened again by the same step.
    if (!step.dialogClosed()) step.game().startDialog(step.link());
}

void endDialog(TActionStep& step) {
    step.game().endDialog();
    step.setDialogClosed();
}

}  // namespace

void addTextCommands(TCommandTable& table) {
    table.set(13, "StartDialog", startDialog);
    table.set(14, "EndDialog", endDialog);
    table.set(23, "ShowText", showText);
    table.set(71, "ShowTextAt", showTextAt);
    table.set(101, "ShowBackgroundText", showBackgroundText);
    table.set(102, "ShowBackgroundTextAt", showBackgroundTextAt);
    table.set(107, "NextTextPage", nextTextPage);
}
