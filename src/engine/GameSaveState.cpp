/*
 * Carries the running game's state into the game data for a save and back out of it after a load.
 * storeState and restoreState are counterparts over the same root record: what one writes under an
 * id the other reads under it, so a new field needs a line in both. Texts, animations, persons and
 * the command state write their own parts when asked. Restoring replaces live state in place and
 * depends on its order: old texts go before saved ones are added, and the screen is entered before
 * the scroller gets its saved values.
 */
#include "engine/ActionsSave.h"
#include "engine/Game.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

void TGame::storeState() {
    TDataRef root = gameData_.getRoot();
    // The screen part of the name needs both the language texts and a current person; without
    // either it is empty and saveGameName gets only the time to work with.
    const std::string screenName =
        languageTexts_ && currentPerson_ ? screenDisplayName(currentPerson_->screen(), *languageTexts_) : "";
    root.setString(XmlId::SaveGameName, saveGameName(screenName, localTime_()));
    root.setLink(XmlId::GameCurrentPerson, currentPerson());
    storeViewState(root);
    // Written even without a dialog area, as a null link, so that the root does not keep the link
    // to a dialog stored earlier.
    root.setLink(XmlId::GameDialog, dialogArea_ ? dialogArea_->dialog() : TDataRef());
    storeTexts(root);
    storeRunningActions(engine_.actions());
    if (animations_) animations_->store();
    for (const auto& person : persons_) person->saveState();
    if (commandState_) commandState_->storeState();
    root.setBool(XmlId::GameBagHiddenByUser, panelsHidden_);
    root.setBool(XmlId::GameCursorHiddenByUser, cursorHidden_);
}

void TGame::storeViewState(TDataRef& root) {
    TDataRef screen;
    TPoint scroll;
    screenView_.getSaveState(screen, scroll);
    root.setLink(XmlId::GameCurrentScreen, screen);
    root.setPoint(XmlId::GameCurrentScreenScrollPos, scroll);
    root.setPoint(XmlId::GameScrollToPoint, scroller_.scrollTarget());
    root.setBool(XmlId::GameScrollTo, scroller_.isScrollingToPoint());
    root.setInt(XmlId::GameScrollDirectionHorizontal, scroller_.horizontalFollow());
    root.setInt(XmlId::GameScrollDirectionVertical, scroller_.verticalFollow());
}

void TGame::storeTexts(TDataRef& root) {
    root.setLink(XmlId::GameCurrentText, mainText_ ? mainText_->text() : TDataRef());
    if (mainText_) mainText_->store();
    TDataRefList shown;
    for (const auto& text : backgroundTexts_) {
        // A text that has ended may still be in the list. Only active ones are stored and linked,
        // because restoreTexts makes one speech text for each link it finds.
        if (!text->isActive()) continue;
        text->store();
        shown.add(text->text());
    }
    root.setLinks(XmlId::GameBackgroundTexts, shown);
}

void TGame::restoreState() {
    const TDataRef root = gameData_.getRoot();
    // restoreTexts appends to backgroundTexts_, so the list must be empty by then or the old texts
    // would go on beside the restored ones.
    stopAllTexts();
    restoreCurrentPerson(root.getLink(XmlId::GameCurrentPerson));
    if (dialogArea_) dialogArea_->start(root.getLink(XmlId::GameDialog));
    restoreTexts(root);
    restoreRunningActions(engine_, gameData_);
    // Before the persons: a person looks up the animation it shows.
    if (animations_) animations_->restore(gameData_);
    for (const auto& person : persons_) person->restoreState();
    if (commandState_) commandState_->restoreState();
    panelsHidden_ = root.getBool(XmlId::GameBagHiddenByUser);
    cursorHidden_ = root.getBool(XmlId::GameCursorHiddenByUser);
    // The frames show a cursor again only when it is not hidden; a hidden one goes at once.
    if (cursorHidden_) setCursorVisible(false);
    enterSavedScreen(root);
    // Comes after the screen is entered so that the saved scroll target and follow directions are
    // the last ones set.
    scroller_.restore(root.getPoint(XmlId::GameScrollToPoint), root.getBool(XmlId::GameScrollTo),
                      root.getInt(XmlId::GameScrollDirectionHorizontal), root.getInt(XmlId::GameScrollDirectionVertical));
    resetPointerState();
}

// The followed person stays as it is.
void TGame::restoreCurrentPerson(const TDataRef& person) {
    TGamePerson* saved = findPersonOrNone(person);
    // A null or unknown record leaves the present person current. When the saved person is already
    // current, makeCurrent and the fonts are skipped too.
    if (!saved || saved == currentPerson_) return;
    currentPerson_ = saved;
    saved->makeCurrent();
    setPersonFonts(person);
}

void TGame::restoreTexts(const TDataRef& root) {
    if (mainText_) mainText_->restore(root.getLink(XmlId::GameCurrentText));
    TDataRefList texts;
    root.getLinkList(XmlId::GameBackgroundTexts, texts);
    for (int i = 0; i < texts.count(); ++i) {
        std::unique_ptr<TGameSpeechText> text = factory_->makeSpeechText(*this, true);
        // Without a speech text from the factory the remaining links are dropped; the texts
        // restored before this one stay.
        if (!text) return;
        text->restore(texts.at(i));
        backgroundTexts_.push_back(std::move(text));
    }
}

void TGame::enterSavedScreen(const TDataRef& root) {
    const TDataRef screen = root.getLink(XmlId::GameCurrentScreen);
    // A save made before any game screen has none; no later screen takes its scroll.
    if (screen.isNull()) return;
    // The pending scroll is used up by the next screen change, so it has to be set before
    // enterScreen.
    screenView_.setPendingScroll(root.getPoint(XmlId::GameCurrentScreenScrollPos));
    screenView_.enterScreen(screen, false, false, true);
}
