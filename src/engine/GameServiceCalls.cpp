/*
 * Answers what actions, scene elements and the screen view ask of the game, mostly by passing the
 * call to the part that does the work. Parts such as the dialog area, main text, animations, saves
 * and cursor may be absent: a call then does nothing or gives a neutral answer, and some calls
 * also report the part through missing(). Persons are looked up by record through
 * findPersonOrNone. The panels in use are kept apart from the panels shown, and the cursorHidden_
 * and panelsHidden_ flags outlast temporary changes, so that both can be brought back later.
 */
#include <algorithm>

#include "engine/Game.h"
#include "engine/GamePanel.h"
#include "engine/SaveSlot.h"
#include "schema/XmlIds.h"

bool TGame::isDialogOpen() const { return dialogArea_ && dialogArea_->isOpen(); }

bool TGame::isMainTextActive() const { return mainText_ && mainText_->isActive(); }

bool TGame::isCursorVisible() const {
    if (const THostCursor* cursor = getCursor()) return cursor->isVisible();
    // Without a cursor object the answer is worked out from the state: visible unless it was
    // hidden by hideCursor or a main text is running.
    return !cursorHidden_ && !isMainTextActive();
}

void TGame::setCursorVisible(bool visible) {
    if (THostCursor* cursor = getCursor()) cursor->setVisible(visible);
}

bool TGame::isPersonOnView(const TGamePerson* person) const {
    return person && person->screen() == screenView_.getScreen();
}

TGamePerson* TGame::findPersonOrNone(const TDataRef& person) const {
    // A null record is turned away first, so it can never match a person. The pointer returned
    // stays owned by persons_.
    if (person.isNull()) return nullptr;
    for (const auto& each : persons_) {
        if (each->record() == person) return each.get();
    }
    return nullptr;
}

TSceneElement* TGame::findElement(const TDataRef& record) {
    // The first match wins: the screen view, then the persons, the interface panel and last the
    // inventory panel. Persons are found even when they stand on another screen.
    if (TSceneElement* element = screenView_.findElement(record)) return element;
    if (TGamePerson* person = findPersonOrNone(record)) return &person->element();
    TSceneElement* element = interfacePanel_ ? interfacePanel_->findElement(record) : nullptr;
    if (!element && inventoryPanel_) element = inventoryPanel_->findElement(record);
    return element;
}

TSceneElement* TGame::elementAtHoverPoint() const {
    // The point (-1,-1) stands for no hover point. Both coordinates must be -1; a point such as
    // (-1,5) is still looked up.
    if (hoverPoint_.x == -1 && hoverPoint_.y == -1) return nullptr;
    if (!interfaceUnderMouse_.isNull() && interfacePanel_) return interfacePanel_->elementAt(hoverPoint_);
    // The screen is also the fallback when a panel is recorded as under the mouse but the panel
    // itself is absent.
    if (inventoryUnderMouse_.isNull() || !inventoryPanel_) {
        return screenView_.elementAt(hoverPoint_, commandState_ ? commandState_->hitOptions() : THitOptions());
    }
    return inventoryPanel_->elementAt(hoverPoint_);
}

void TGame::setPanels(TGamePanel* interfacePanel, TGamePanel* inventoryPanel) {
    interfacePanel_ = interfacePanel;
    inventoryPanel_ = inventoryPanel;
    setShownPanels(interfacePanel, inventoryPanel);
}

void TGame::updatePanels(bool menu) {
    // Only the shown panels become null. interfacePanel_ and inventoryPanel_ keep their values, so
    // a later call can show them again.
    if (panelsHidden_ || menu) {
        setShownPanels(nullptr, nullptr);
    } else {
        setShownPanels(interfacePanel_, inventoryPanel_);
    }
    layoutPanels();
}

void TGame::layoutPanels() {
    const TPoint window = getWindowSize();
    // The edges are inclusive. A window of 800 by 600 gives right 799 and bottom 599, and the size
    // passed on below is 799 - 0 + 1 = 800 by 600.
    TRect rect{0, 0, window.x - 1, window.y - 1};
    if (currentPerson_) {
        rect = currentPerson_->layoutPanels(window, shownInterfacePanel() != nullptr, shownInventoryPanel() != nullptr);
    }
    screenView_.setRect(rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1);
    // Setting each scroll value to itself is not idle: it runs the view's setters again after the
    // rectangle has changed.
    screenView_.setScrollX(screenView_.getScrollX());
    screenView_.setScrollY(screenView_.getScrollY());
}

void TGame::centerOnPerson() {
    if (isPersonOnView(currentPerson_)) scroller_.centreOn(screenView_, *currentPerson_);
}

void TGame::finishScrollToPoint() {
    scroller_.finishScrollToPoint(screenView_);
    if (scroller_.isFollowingPerson()) centerOnPerson();
}

// The person and the screen are handled separately: an unknown or already current person changes
// nobody, but the screen is still entered when it differs from the one shown.
void TGame::switchPerson(const TDataRef& person, const TDataRef& screen, bool fade) {
    bool changed = false;
    TGamePerson* next = findPersonOrNone(person);
    if (next && next != currentPerson_) {
        // At this point the panels are still those of the person being left, so they are
        // deactivated before the next person becomes current.
        if (interfacePanel_) interfacePanel_->deactivateElements();
        if (inventoryPanel_) inventoryPanel_->deactivateElements();
        currentPerson_ = next;
        followedPerson_ = next;
        next->makeCurrent();
        resetPointerState();
        changed = true;
    }
    TDataRef target = screen;
    // A null screen means the screen where the current person stands, which after a change is the
    // new person.
    if (target.isNull() && currentPerson_) target = currentPerson_->screen();
    if (target == screenView_.getScreen()) {
        // The screen already shown is not entered again; only a change of person calls for new
        // panels there.
        if (changed) updatePanels(screenView_.isMenuMode());
    } else {
        screenView_.enterScreen(target, fade, false, true);
    }
    if (changed) setPersonFonts(person);
}

void TGame::showMainText(const TDataRef& text, const TDataRef& speaker, const TDataRef& font, TPoint position) {
    // Hides the cursor without setting cursorHidden_, so a cursor hidden for the length of a text
    // is not saved as one hidden by hideCursor.
    setCursorVisible(false);
    if (!speaker.isNull()) {
        auto spoken = std::find_if(backgroundTexts_.begin(), backgroundTexts_.end(),
                                   [&speaker](const auto& each) { return each->speaker() == speaker; });
        // A person does not speak in two texts at once, and the main text takes precedence.
        // Removing the first match is enough because addBackgroundText refuses a second text for
        // the same speaker.
        if (spoken != backgroundTexts_.end()) {
            (*spoken)->stop();
            backgroundTexts_.erase(spoken);
        }
    }
    if (!mainText_) {
        missing("speech texts");
        return;
    }
    mainText_->start(text, speaker, font, position);
}

bool TGame::isMainTextOf(const TDataRef& text) const { return isMainTextActive() && mainText_->text() == text; }

bool TGame::isMainTextShown() const { return isMainTextActive(); }

void TGame::nextMainTextPage() {
    if (mainText_) mainText_->nextPage();
}

void TGame::addBackgroundText(const TDataRef& text, const TDataRef& speaker, const TDataRef& font, TPoint position) {
    // A text without a speaker skips these checks, so several of them can run together. With a
    // speaker, the text already running wins and the new one is dropped.
    if (!speaker.isNull()) {
        if (isMainTextActive() && mainText_->speaker() == speaker) return;
        for (const auto& each : backgroundTexts_) {
            if (each->speaker() == speaker) return;
        }
    }
    std::unique_ptr<TGameSpeechText> added = factory_->makeSpeechText(*this, true);
    if (!added) {
        missing("speech texts");
        return;
    }
    added->start(text, speaker, font, position);
    backgroundTexts_.push_back(std::move(added));
}

void TGame::stopAllTexts() {
    // Each text is stopped before clear() destroys it. The main text is only stopped, since the
    // same object is started again later.
    for (const auto& each : backgroundTexts_) each->stop();
    backgroundTexts_.clear();
    if (mainText_) mainText_->stop();
}

TDataRef TGame::currentPerson() const { return currentPerson_ ? currentPerson_->record() : TDataRef(); }

TDataRef TGame::findPerson(const TDataRef& person) const {
    const TGamePerson* found = findPersonOrNone(person);
    // An unknown or null person falls back to the current one here, while screenOf answers null
    // for it.
    if (!found) found = currentPerson_;
    return found ? found->record() : TDataRef();
}

TDataRef TGame::screenOf(const TDataRef& person) const {
    const TGamePerson* found = findPersonOrNone(person);
    return found ? found->screen() : TDataRef();
}

void TGame::endCommandedAnimation(const TDataRef& person) {
    if (TGamePerson* found = findPersonOrNone(person)) found->endCommandedAnimation();
}

void TGame::placeOnScreen(const TDataRef& person, TPoint point, int direction, const TDataRef& screen) {
    if (TGamePerson* found = findPersonOrNone(person)) found->placeOn(screen, point, direction);
}

void TGame::finishAllWalking() {
    for (const auto& person : persons_) person->finishWalk();
}

void TGame::stopAnimation(const TDataRef& animation) {
    if (animations_) {
        animations_->stopAnimation(animation);
    } else {
        missing("animations");
    }
}

// Callers must allow for null, which is the answer when there are no animations.
TAnimationInstance* TGame::startAnimation(const TDataRef& animation, TSceneElement& owner) {
    if (animations_) return animations_->startAnimation(animation, owner);
    missing("animations");
    return nullptr;
}

std::string TGame::textOf(const TDataRef& text) const {
    if (languageTexts_) return languageTexts_->textOf(text);
    missing("language texts");
    return "";
}

TDataRef TGame::elementUnderMouseRecord() const {
    const TSceneElement* element = commandState_ ? commandState_->elementUnderMouse() : nullptr;
    return element ? element->getObject() : TDataRef();
}

TDataRef TGame::selectedCommand() const { return commandState_ ? commandState_->selectedCommand() : TDataRef(); }

void TGame::resetPointerState() {
    setHoverText("");
    if (commandState_) commandState_->reset();
}

bool TGame::saveGame(int slot) {
    if (saves_) return saves_->saveGame(slot);
    missing("save games");
    return false;
}

bool TGame::loadGame(int slot) {
    if (saves_) return saves_->loadGame(slot);
    missing("save games");
    return false;
}

std::vector<int> TGame::saveNumbers() const { return saves_ ? saves_->saveNumbers() : std::vector<int>(); }

std::unique_ptr<TSaveSlot> TGame::makeSaveSlot(int number, int width, int height, bool withFont) {
    if (saves_) return saves_->makeSaveSlot(number, width, height, withFont);
    missing("save games");
    return nullptr;
}

void TGame::usePersonPanels(bool menu) {
    // Without a current person the panels set before stay in use.
    if (currentPerson_) {
        interfacePanel_ = currentPerson_->interfacePanel();
        inventoryPanel_ = currentPerson_->inventoryPanel();
    }
    updatePanels(menu);
}

void TGame::setScreenCursor(const TDataRef& screen, bool menu) {
    THostCursor* cursor = getCursor();
    if (!cursor) return;
    // A menu takes the cursor named by its Screen record; a game screen takes that of the selected
    // command. With no command selected the present cursor stays.
    if (menu) {
        cursor->selectCursor(screen.getLink(XmlId::ScreenCursor).getId(), false);
        return;
    }
    const TDataRef command = selectedCommand();
    if (!command.isNull()) cursor->selectButtonCursor(command.getId(), false);
}

std::vector<std::string> TGame::walkingSoundsOn(const TDataRef& screen) const {
    std::vector<std::string> sounds;
    for (const auto& person : persons_) {
        const std::string sound = person->walkingSound();
        // One entry for each person with a sound, so a sound shared by two persons on the screen
        // is listed twice.
        if (person->screen() == screen && !sound.empty()) sounds.push_back(sound);
    }
    return sounds;
}

std::vector<TSceneElement*> TGame::personsOn(const TDataRef& screen, bool menu) {
    std::vector<TSceneElement*> standing;
    for (const auto& person : persons_) {
        if (person->screen() == screen) {
            standing.push_back(&person->element());
        } else if (!menu) {
            // More than a query: persons on other screens release their images here. A menu is the
            // exception, so opening one leaves their images loaded.
            person->releaseImages();
        }
    }
    return standing;
}

void TGame::resumeTalking(const TDataRef& screen) {
    for (const auto& person : persons_) {
        if (person->screen() == screen) person->resumeTalking();
    }
}

void TGame::attachAnimationsTo(TSceneElement& element) {
    if (animations_) animations_->attachTo(element);
}

void TGame::dropScreenAnimations() {
    if (animations_) animations_->dropScreenAnimations();
}

void TGame::advanceAnimations() {
    if (animations_) animations_->tick();
}

void TGame::pauseAnimationsAndTexts() {
    if (animations_) animations_->pause();
    for (const auto& text : backgroundTexts_) text->pause();
    // The live texts time the pause: a save made in the menu discounts it from their pages.
    engine_.texts().pauseAllTexts();
}

void TGame::resumeAnimationsAndTexts() {
    if (animations_) animations_->resume();
    // The length of the pause comes from the engine's texts, which pauseAllTexts stopped along
    // with these, so each background text leaves out the same time.
    for (const auto& text : backgroundTexts_) text->resume(engine_.texts().pauseLength());
}

void TGame::refreshCommandState() {
    if (commandState_) commandState_->refresh();
}

void TGame::rereadElementUnderMouse() {
    if (commandState_) commandState_->rereadElementUnderMouse();
}

void TGame::stopAllSoundsExcept(const std::string& name, bool keepMusic) {
    if (TSoundManager* sounds = getSoundManager()) sounds->stopAllExcept(name, keepMusic);
}

void TGame::preloadSounds(const std::vector<std::string>& names) {
    TSoundManager* sounds = getSoundManager();
    if (!sounds) return;
    std::vector<TFilePath> paths;
    for (const std::string& name : names) paths.emplace_back(name);
    sounds->preload(paths);
}

void TGame::playMusic(const std::string& name, int balance, int volume) {
    // The music volume acts as a percentage: a volume of 80 with a music volume of 50 plays at 80
    // * 50 / 100 = 40. The unscaled 80 is passed as well.
    if (TSoundManager* sounds = getSoundManager()) sounds->playMusic(name, balance, volume * getMusicVolume() / 100, volume);
}

void TGame::stopMusic() {
    if (TSoundManager* sounds = getSoundManager()) sounds->stopMusic();
}

void TGame::showCursor() {
    cursorHidden_ = false;
    setCursorVisible(true);
}

void TGame::hideCursor() {
    // Setting the flag as well as the cursor makes the choice last: storeState saves it, and
    // isCursorVisible relies on it when there is no cursor object.
    cursorHidden_ = true;
    setCursorVisible(false);
    setHoverText("");
}

void TGame::showPanels() {
    // The flag alone does not bring the panels back on a menu, where updatePanels keeps them off;
    // they return once it runs for a game screen.
    panelsHidden_ = false;
    updatePanels(screenView_.isMenuMode());
}

void TGame::hidePanels() {
    panelsHidden_ = true;
    updatePanels(screenView_.isMenuMode());
}

void TGame::startDialog(const TDataRef& dialog) {
    if (!dialogArea_) {
        missing("dialog area");
        return;
    }
    // Tested before the cursor is touched, so a refused dialog does not change the cursor either.
    if (dialogArea_->isOpen()) return;
    if (THostCursor* cursor = getCursor()) {
        cursor->selectCursorKeepingState(currentPerson().getLink(XmlId::PersonDialogCursor).getId());
    }
    dialogArea_->start(dialog);
}

void TGame::endDialog() {
    if (!dialogArea_) return;
    dialogArea_->end();
    const TDataRef command = interfacePanel_ ? interfacePanel_->selectedCommand() : TDataRef();
    THostCursor* cursor = getCursor();
    // With no interface panel or no command selected there, the cursor chosen for the dialog
    // stays.
    if (cursor && !command.isNull()) cursor->selectButtonCursor(command.getId(), false);
}
