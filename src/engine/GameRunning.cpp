/*
 * Advances the running game by one tick and turns mouse and key input into actions, walks and
 * commands. A mouse move records the panel and element under the mouse, and a later release uses
 * that record to choose between a walk and a command. Button settings get a release first, then an
 * open dialog, then the scene. Actions started by input join the engine's action lists, which tick
 * steps before it moves persons. Frame drawing calls drawTexts and, only when that answers false,
 * drawDialog.
 */
#include "engine/Game.h"

#include <algorithm>

#include "engine/CommandState.h"
#include "engine/CutsceneSkip.h"
#include "engine/GamePanel.h"
#include "engine/RunningAction.h"
#include "schema/XmlIds.h"

namespace {

// The walking sounds' pan is set again this often (ms).
constexpr int32_t kPanPeriodMs = 500;
constexpr int kEscape = 27;
// Mouse-button settings.
constexpr int kSelectStandardCommand = 1;
constexpr int kSelectNextCommand = 2;
constexpr int kActionInstead = 3;
constexpr int kActionThenClick = 4;

// Runs the action a mouse-button setting asks for; true when the click ends there.
bool runBySetting(TGame& game, int setting, const TDataRef& action) {
    // Any other setting runs nothing and leaves the click to its normal handling. With
    // kActionThenClick the action is started and the click still goes on.
    if (setting != kActionInstead && setting != kActionThenClick) return false;
    game.runAction(action);
    return setting == kActionInstead;
}

int eventKindOf(int clickKind) {
    switch (clickKind) {
    case ClickKind::kLeft: return TCommandState::kLeftClick;
    case ClickKind::kRight: return TCommandState::kRightClick;
    case ClickKind::kDouble: return TCommandState::kDoubleClick;
    case ClickKind::kLongPress: return TCommandState::kLongPressRelease;
    default: return 0;
    }
}

}  // namespace

// The order matters: removed actions go before queued ones move in and running ones are stepped,
// and the draw order is rebuilt last, after persons and scrolling have changed. scrollView comes
// before edgeScroll, so it sees the mouse-at-edge state of the previous tick.
void TGame::tick() {
    scrollView();
    updateWalkingSoundPan();
    TActionLists& actions = engine_.actions();
    actions.dropRemovedActions();
    actions.moveQueuedActions();
    actions.stepRunningActions();
    if (animations_) animations_->tick();
    tickPersons();
    updateCursorFrames();
    if (THostCursor* cursor = getCursor()) cursor->animate();
    edgeScroll();
    screenView_.rebuildDrawOrder();
}

bool TGame::scrollView() {
    TViewScroller::TBlock block;
    block.menu = screenView_.isMenuMode();
    // The view does not follow a person while the player holds the mouse at an edge, or while the
    // current person is not on the view; otherwise the two kinds of scrolling would pull against
    // each other.
    block.following = isMouseAtEdge() || !isPersonOnView(currentPerson_);
    const bool toPoint = scroller_.isScrollingToPoint();
    const bool moving = scroller_.scroll(screenView_, getSceneSize(), followedPerson_, block, getScrollSpeed());
    // True only in the tick in which a scroll to a point ends. The view then takes its scroll
    // permission back from the Screen record.
    if (toPoint && !scroller_.isScrollingToPoint()) {
        screenView_.setScrollEnabled(screenView_.getScreen().getBool(XmlId::ScreenScroll));
    }
    return moving;
}

int TGame::walkingBalance(int x) const {
    constexpr double kFullLeft = -100.0;
    constexpr double kFullRight = 100.0;
    const int width = screenView_.getWidth();
    // A view without width has no sides.
    if (width <= 0) return 0;
    // Maps the view's width to -100..100. With a width of 800 the divisor is 4: 400 pixels from
    // the left edge give 0, 200 give -50 and 800 give 100. Points outside the view are clamped to
    // the full side.
    const double balance = (x - screenView_.getScrollX()) / (width * 0.005) - 100.0;
    return static_cast<int>(std::clamp(balance, kFullLeft, kFullRight));
}

void TGame::updateWalkingSoundPan() {
    // Created on the first call, so the first pan update comes a full period later.
    if (!panStopwatch_) panStopwatch_.emplace();
    if (panStopwatch_->elapsed() < kPanPeriodMs) return;
    if (TSoundManager* sounds = getSoundManager()) {
        const std::vector<TSceneElement*>& shown = screenView_.getPersons();
        for (const auto& person : persons_) {
            // Only persons who walk and are among the view's shown persons are updated; the
            // balance is computed from their scene x.
            if (!person->isWalking() || std::find(shown.begin(), shown.end(), &person->element()) == shown.end()) continue;
            sounds->setVolume(person->walkingSound(), person->walkingVolume(), walkingBalance(person->position().x));
        }
    }
    panStopwatch_->restart();
}

void TGame::tickPersons() {
    // Menu mode freezes all persons: no idling, walking or ticking.
    if (screenView_.isMenuMode()) return;
    if (currentPerson_) currentPerson_->idleStep();
    for (const auto& person : persons_) {
        person->walkStep();
        person->tick();
    }
}

void TGame::updateCursorFrames() {
    THostCursor* cursor = getCursor();
    if (!cursor) return;
    // An open dialog alone decides the frames; elements behind it do not count.
    const bool active = isDialogOpen() ? dialogArea_->hasPartUnderMouse()
                                       : commandState_ && commandState_->elementUnderMouse() != nullptr;
    if (active) {
        cursor->showActiveFrames();
    } else {
        cursor->showInactiveFrames();
    }
}

bool TGame::drawDialog() {
    if (!isDialogOpen()) return false;
    // Done in each frame with an open dialog, whatever cursorHidden_ says, since the player needs
    // the cursor to choose.
    setCursorVisible(true);
    dialogArea_->draw();
    return true;
}

bool TGame::drawTexts() {
    // The test also stops the text it removes. remove_if applies it exactly once to each element,
    // so each ended text is stopped once before it is erased.
    auto ended = std::remove_if(backgroundTexts_.begin(), backgroundTexts_.end(), [](const auto& text) {
        if (text->isActive()) return false;
        text->stop();
        return true;
    });
    backgroundTexts_.erase(ended, backgroundTexts_.end());
    // Must precede the updates, so that the texts work with the screen view as the current one.
    screenView_.publish();
    for (const auto& text : backgroundTexts_) text->update();
    if (isMainTextActive()) {
        mainText_->update();
        return true;
    }
    // Reached only without an active main text: the cursor returns by itself unless it was hidden
    // on purpose through cursorHidden_.
    if (!cursorHidden_) setCursorVisible(true);
    return false;
}

void TGame::onMouseMove(int x, int y) {
    if (!isCursorVisible()) return;
    const TPoint point{x, y};
    if (isDialogOpen()) {
        dialogArea_->mouseMovedTo(point);
        return;
    }
    hoverPoint_ = point;
    // Copied before updatePanelsUnderMouse overwrites them; the leave actions below compare old
    // and new. An action runs only when the mouse has left the panel, not when it moves within it.
    const TDataRef oldInterface = interfaceUnderMouse_;
    const TDataRef oldInventory = inventoryUnderMouse_;
    TSceneElement* element = updatePanelsUnderMouse(point);
    if (commandState_) commandState_->setElementUnderMouse(element);
    if (!oldInterface.isNull() && interfaceUnderMouse_.isNull()) runAction(oldInterface.getLink(XmlId::BagLeaveAction));
    if (!oldInventory.isNull() && inventoryUnderMouse_.isNull()) runAction(oldInventory.getLink(XmlId::BagLeaveAction));
    // Comes last, because the action text can depend on the element just set.
    setHoverText(commandState_ ? commandState_->actionText() : "");
}

TSceneElement* TGame::updatePanelsUnderMouse(TPoint point) {
    panelUnderMouse_ = TDataRef();
    TSceneElement* element = nullptr;
    // The panel counts only while it is the one shown; a hidden panel lets the mouse through to
    // the scene.
    if (interfacePanel_ && shownInterfacePanel() == interfacePanel_ && interfacePanel_->containsPoint(point)) {
        interfaceUnderMouse_ = interfacePanel_->record();
        panelUnderMouse_ = interfaceUnderMouse_;
        element = interfacePanel_->elementAt(point);
    } else {
        interfaceUnderMouse_ = TDataRef();
    }
    if (inventoryPanel_ && shownInventoryPanel() == inventoryPanel_ && inventoryPanel_->containsPoint(point)) {
        inventoryUnderMouse_ = inventoryPanel_->record();
        // Where both panels overlap, the interface supplies the element, though the inventory is
        // still recorded as under the mouse.
        if (panelUnderMouse_.isNull()) {
            panelUnderMouse_ = inventoryUnderMouse_;
            element = inventoryPanel_->elementAt(point);
        }
    } else {
        inventoryUnderMouse_ = TDataRef();
    }
    // Over a panel the result may be null: an empty spot of a panel does not reach the scene
    // element behind it.
    if (!panelUnderMouse_.isNull()) return element;
    return screenView_.elementAt(point, commandState_ ? commandState_->hitOptions() : THitOptions());
}

bool TGame::handleButtonSetting(int kind) {
    const TDataRef root = gameRoot();
    switch (kind) {
    case ClickKind::kRight: {
        // A carried item takes precedence: the right click puts it down and the configured setting
        // is not looked at.
        if (getCursor() && getCursor()->carriesItem()) {
            if (commandState_) commandState_->dropCarriedItem();
            return true;
        }
        const int setting = root.getInt(XmlId::GameRightMouseClick);
        if (setting != kSelectStandardCommand && setting != kSelectNextCommand) {
            return runBySetting(*this, setting, root.getLink(XmlId::GameRightClickAction));
        }
        // In menu mode or without a panel no command is selected, yet the click still ends here.
        if (!screenView_.isMenuMode() && interfacePanel_) {
            if (setting == kSelectStandardCommand) interfacePanel_->selectStandardCommand();
            else interfacePanel_->selectNextCommand();
        }
        return true;
    }
    case ClickKind::kDouble:
        return runBySetting(*this, root.getInt(XmlId::GameLeftMouseDblClick), root.getLink(XmlId::GameLeftDblClickAction));
    case ClickKind::kLongPress:
        return runBySetting(*this, root.getInt(XmlId::GameLeftMouseHold), root.getLink(XmlId::GameLeftHoldAction));
    default: return false;
    }
}

void TGame::onMouseUp(int x, int y, int kind) {
    if (!isCursorVisible()) {
        // With the cursor hidden by a running main text, a click turns its page. When
        // cursorHidden_ is set, the click does nothing.
        if (!cursorHidden_ && isMainTextActive()) mainText_->nextPage();
        return;
    }
    if (handleButtonSetting(kind)) return;
    const TPoint point{x, y};
    if (isDialogOpen()) {
        dialogArea_->click(point);
        return;
    }
    if (screenView_.isMenuMode() && kind != ClickKind::kRight) screenView_.getSaveSlots().selectAt(point);
    if (!commandState_) {
        missing("command state");
        if (panelUnderMouse_.isNull()) walkCurrentPersonTo(point);
        return;
    }
    // A click on bare ground starts a walk. The event is still passed on below unless the next
    // test ends the click.
    if (!commandState_->elementUnderMouse() && panelUnderMouse_.isNull()) walkCurrentPersonTo(point);
    // Here the click is used up by the walk, even over an element, and the command state gets no
    // event.
    if (panelUnderMouse_.isNull() && commandState_->walksWithStandardCommand()) {
        walkCurrentPersonTo(point);
        return;
    }
    commandState_->handleEvent(eventKindOf(kind));
}

void TGame::walkCurrentPersonTo(TPoint windowPoint) {
    // The click is in window pixels and the walk needs scene pixels. The false keeps the walking
    // sound.
    if (isPersonOnView(currentPerson_)) currentPerson_->walkTo(screenView_.screenToView(windowPoint), false);
}

void TGame::onMouseHold(int, int) {
    if (!isCursorVisible()) return;
    constexpr int kRunHoldingAction = 3;
    const TDataRef root = gameRoot();
    if (root.getInt(XmlId::GameLeftMouseHolding) == kRunHoldingAction) runAction(root.getLink(XmlId::GameLeftHoldingAction));
}

void TGame::onKeyUp(int keyCode) {
    // During a cutscene the game's key actions are off and only Escape works, which skips the
    // cutscene and ends this state.
    if (!cutsceneRunning_) {
        runKeyAction(keyCode);
        return;
    }
    if (keyCode != kEscape) return;
    skipCutscene(engine_);
    cutsceneRunning_ = false;
}

void TGame::runKeyAction(int keyCode) {
    runAction(keyActions_.find(keyCode, !isDialogOpen() && !isMainTextActive()));
}

void TGame::runAction(const TDataRef& action) {
    // Callers pass links and search results unchecked, so a null action simply means nothing to
    // run.
    if (action.isNull()) return;
    engine_.actions().startAction(TRunningAction(engine_, action));
}
