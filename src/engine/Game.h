#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Stopwatch.h"
#include "engine/EngineContext.h"
#include "engine/GameHost.h"
#include "engine/GamePartsFactory.h"
#include "engine/GameServices.h"
#include "engine/KeyActions.h"
#include "engine/SaveGameName.h"
#include "engine/SaveStateHooks.h"
#include "engine/ScreenView.h"
#include "engine/ViewScroller.h"
#include "schema/KorvantineAdventure.h"

class TClock;
class TGamePanel;
class TRandom;

// The game controller: it opens a game file, loads the game, sets up the persons, panels and
// key actions, enters the first screen, and then ticks the game and handles its input. It is
// the services the running actions and the screen view call on.
class TGame : public TGameHost, public TGameServices, public TSaveStateHooks {
public:
    // parts: the host's parts; factory (null: none) makes the parts that need the controller.
    // clock and random, when given, are the engine's for the controller's life.
    TGame(THostParts parts, std::unique_ptr<TGamePartsFactory> factory, const TClock* clock = nullptr,
          TRandom* random = nullptr);
    ~TGame() override;

    // --- Start-up, in this order ---
    // programFile: the player's own file, the game when insideProgram is set.
    bool setGameFile(TWindowState& window, const std::string& fileName, bool insideProgram,
                     const std::string& programFile = "");
    bool initialize(const std::string& language);
    // The intro; false only when a quit was asked for during it.
    bool startGame(bool playIntro);
    void enterFirstScreen();
    void runStartAction();

    TKorvantineAdventure& getGameData() { return gameData_; }
    TEngineContext& getEngine() { return engine_; }
    TScreenView& getScreenView() { return screenView_; }
    TGamePerson* getCurrentPerson() { return currentPerson_; }
    const std::vector<std::unique_ptr<TGamePerson>>& getPersons() const { return persons_; }
    const TKeyActions& getKeyActions() const { return keyActions_; }
    const TFilePath& getGamePath() const { return gamePath_; }
    bool isCutsceneRunning() const { return cutsceneRunning_; }
    const TViewScroller& getScroller() const { return scroller_; }
    bool arePanelsHidden() const { return panelsHidden_; }
    // Where the save descriptions take the time from; the system's local time unless set.
    void setLocalTime(TLocalTimeSource source) { localTime_ = std::move(source); }

    // --- TSaveStateHooks ---
    void storeState() override;
    void restoreState() override;

    // --- Running ---
    void tick();
    bool scrollView();
    void updateWalkingSoundPan();
    void tickPersons();

    bool drawDialog() override;
    bool drawTexts() override;
    void onMouseMove(int x, int y) override;
    void onMouseUp(int x, int y, int kind) override;
    void onMouseHold(int x, int y) override;
    void onKeyUp(int keyCode) override;
    void runKeyAction(int keyCode);

    // --- For the persons, panels and texts ---
    TGamePerson* findPersonOrNone(const TDataRef& person) const;
    TSceneElement* findElement(const TDataRef& record) override;
    TSceneElement* elementAtHoverPoint() const;
    void setPanels(TGamePanel* interfacePanel, TGamePanel* inventoryPanel);
    void updatePanels(bool menu);
    void layoutPanels();
    void centerOnPerson();
    // Runs the Action record: queued for the next tick (nothing for null).
    void runAction(const TDataRef& action);

    // --- TGameServices ---
    void showMainText(const TDataRef& text, const TDataRef& speaker, const TDataRef& font, TPoint position) override;
    bool isMainTextOf(const TDataRef& text) const override;
    bool isMainTextShown() const override;
    void nextMainTextPage() override;
    void addBackgroundText(const TDataRef& text, const TDataRef& speaker, const TDataRef& font,
                           TPoint position) override;
    void stopAllTexts() override;

    TDataRef currentPerson() const override;
    TDataRef findPerson(const TDataRef& person) const override;
    TDataRef screenOf(const TDataRef& person) const override;
    void endCommandedAnimation(const TDataRef& person) override;
    void placeOnScreen(const TDataRef& person, TPoint point, int direction, const TDataRef& screen) override;
    void finishAllWalking() override;

    void stopAnimation(const TDataRef& animation) override;
    TAnimationInstance* startAnimation(const TDataRef& animation, TSceneElement& owner) override;
    std::string textOf(const TDataRef& text) const override;

    TDataRef elementUnderMouseRecord() const override;
    TDataRef selectedCommand() const override;
    void resetPointerState() override;
    bool saveGame(int slot) override;
    bool loadGame(int slot) override;

    TPoint windowSize() const override { return getWindowSize(); }
    void sceneSizeChanged(int width, int height) override { setSceneSize(width, height); }
    void centreOnCurrentPerson() override { centerOnPerson(); }
    void usePersonPanels(bool menu) override;
    void setScreenCursor(const TDataRef& screen, bool menu) override;
    std::vector<std::string> walkingSoundsOn(const TDataRef& screen) const override;
    std::vector<TSceneElement*> personsOn(const TDataRef& screen, bool menu) override;
    void resumeTalking(const TDataRef& screen) override;
    void attachAnimationsTo(TSceneElement& element) override;
    void dropScreenAnimations() override;
    void advanceAnimations() override;
    void pauseAnimationsAndTexts() override;
    void resumeAnimationsAndTexts() override;
    void refreshCommandState() override;
    void rereadElementUnderMouse() override;
    TFontList& fonts() override { return getFontList(); }
    std::vector<int> saveNumbers() const override;
    std::unique_ptr<TSaveSlot> makeSaveSlot(int number, int width, int height, bool withFont) override;
    void stopAllSoundsExcept(const std::string& name, bool keepMusic) override;
    void preloadSounds(const std::vector<std::string>& names) override;
    void playMusic(const std::string& name, int balance, int volume) override;
    void stopMusic() override;

    void setCutsceneRunning(bool running) override { cutsceneRunning_ = running; }
    void showCursor() override;
    void hideCursor() override;
    bool isCursorHidden() const override { return cursorHidden_; }
    void showPanels() override;
    void hidePanels() override;
    void startDialog(const TDataRef& dialog) override;
    void endDialog() override;
    void requestQuit() override { TGameHost::requestQuit(); }
    TDataRef gameRoot() const override { return gameData_.getRoot(); }
    TDataRef currentScreen() const override { return screenView_.getScreen(); }
    void updateObjectStates() override { screenView_.updateObjectStates(); }
    void finishScrollToPoint() override;
    void switchPerson(const TDataRef& person, const TDataRef& screen, bool fade) override;
    void setPendingScroll(TPoint scroll) override { screenView_.setPendingScroll(scroll); }

    // --- TCommandServices ---
    bool isMainTextIdle() const override { return !isMainTextActive() && !isDialogOpen(); }
    void giveItem(const TDataRef& person, const TDataRef& object) override;
    void removeItem(const TDataRef& person, const TDataRef& object) override;
    void removeAllItems(const TDataRef& person) override;
    void moveAllItems(const TDataRef& receiver, const TDataRef& giver) override;
    void walkToObject(const TDataRef& person, const TDataRef& object, bool quiet) override;
    void walkToPoint(const TDataRef& person, TPoint point, bool quiet) override;
    bool isWalking(const TDataRef& person) const override;
    void stopWalking(const TDataRef& person) override;
    void follow(const TDataRef& follower, const TDataRef& target, const TDataRef& action, int value) override;
    void stopFollowing(const TDataRef& person) override;
    void setOutfit(const TDataRef& person, const TDataRef& outfit) override;
    void setPersonDirection(const TDataRef& person, int degrees) override;
    void setPersonSpeed(const TDataRef& person, int speed) override;
    void setWalkingSound(const TDataRef& person, const std::string& path) override;
    void setCurrentFont(const TDataRef& font) override { getFontList().setCurrentFont(font); }
    void setPersonBag(const TDataRef& person, const TDataRef& bag, bool inventory) override;
    TDataRef commandedAnimation(const TDataRef& person) const override;
    void playPersonAnimation(const TDataRef& person, const TDataRef& animation, bool opposite) override;

    void changeScreenToObject(const TDataRef& person, const TDataRef& object, bool fade) override {
        screenView_.changeScreenToObject(person, object, fade);
    }
    void enterScreen(const TDataRef& screen, bool fade) override { screenView_.enterScreen(screen, fade, false, true); }
    void movePersonToObject(const TDataRef& person, const TDataRef& object) override {
        screenView_.movePersonToObject(person, object);
    }
    void startScrollToPoint(TPoint point, bool centred) override {
        scroller_.startScrollToPoint(point, centred, screenView_);
    }
    void setScrollEnabled(bool enabled) override { screenView_.setScrollEnabled(enabled); }
    void setFollowedPerson(const TDataRef& person) override { followedPerson_ = personOrCurrent(person); }
    void setFollowPerson(bool follow) override { scroller_.setFollowPerson(follow); }
    void scrollSaveList(bool up) override;

    void showCursorRecord(const TDataRef& cursor) override;
    void selectCommand(const TDataRef& button) override;
    void setPanelVisible(bool inventory, int mode) override;
    void rememberElement() override;
    void clickRememberedElement() override;
    void forgetRememberedElement() override;

    bool hasSoundManager() const override { return getSoundManager() != nullptr; }
    int volume(TVolume which) const override;
    void setVolume(TVolume which, int volume) override;
    void applyMusicVolume() override;
    void playSound(const std::string& name, int balance, int volume, bool loop) override;
    void stopSound(const std::string& name) override;
    void setSoundVolume(const std::string& name, int volume, int balance) override;
    void pauseAllSounds() override;
    void resumeAllSounds() override;
    void playMovie(const std::string& path, bool scaled) override;

private:
    bool openGame(const std::string& language);
    bool loadGameData();
    bool openWindowAndRenderer();
    void chooseLanguage(const std::string& language);
    void showGameLoadingScreen();
    void addCursors();
    void createPersons();
    void setUpInterfaces();
    void setPersonFonts(const TDataRef& person);
    bool failStart(const std::string& text, const std::string& caption, unsigned style);

    bool isDialogOpen() const;
    bool isMainTextActive() const;
    bool isCursorVisible() const;
    void setCursorVisible(bool visible);
    bool isPersonOnView(const TGamePerson* person) const;
    // The walking pan's balance of a person at x: -100 at the view's left edge, 100 at its right.
    int walkingBalance(int x) const;
    void updateCursorFrames();
    // Handles the click of the mouse-button settings; true when the click ends there.
    bool handleButtonSetting(int kind);
    // Finds the panels under the point; answers the element under it.
    TSceneElement* updatePanelsUnderMouse(TPoint point);
    void walkCurrentPersonTo(TPoint windowPoint);
    // The person of the record; the current person for an unknown record; null without persons.
    TGamePerson* personOrCurrent(const TDataRef& person) const;
    // The sound manager; null (logged once) when the host has none.
    TSoundManager* soundsOrMissing();
    // Save state: the root's fields of the view, the texts and the person.
    void storeViewState(TDataRef& root);
    void storeTexts(TDataRef& root);
    void restoreCurrentPerson(const TDataRef& person);
    void restoreTexts(const TDataRef& root);
    void enterSavedScreen(const TDataRef& root);
    // Logs once per part that a call needed it and it is not there.
    void missing(const char* part) const;

    std::unique_ptr<TGamePartsFactory> factory_;
    TEngineContext engine_;
    std::vector<std::unique_ptr<TGamePerson>> persons_;
    TGamePerson* currentPerson_ = nullptr;
    TScreenView screenView_;
    TGamePanel* interfacePanel_ = nullptr;
    TGamePanel* inventoryPanel_ = nullptr;
    std::unique_ptr<TControllerCommandState> commandState_;
    std::unique_ptr<TGameSpeechText> mainText_;
    std::vector<std::unique_ptr<TGameSpeechText>> backgroundTexts_;
    std::unique_ptr<TGameDialogArea> dialogArea_;
    std::unique_ptr<TGameAnimations> animations_;
    std::unique_ptr<TLanguageTexts> languageTexts_;
    std::unique_ptr<TControllerSaves> saves_;
    TGamePerson* followedPerson_ = nullptr;
    TViewScroller scroller_;
    bool cutsceneRunning_ = false;
    bool panelsHidden_ = false;
    bool cursorHidden_ = false;
    TPoint hoverPoint_{-1, -1};
    TDataRef panelUnderMouse_;
    TDataRef interfaceUnderMouse_;
    TDataRef inventoryUnderMouse_;
    TKeyActions keyActions_;
    TKorvantineAdventure gameData_;
    TFilePath gamePath_;
    // The root's FirstScreen, entered by enterFirstScreen.
    TDataRef firstScreen_;
    bool insideProgram_ = false;
    // Started at the first walking-pan update.
    std::optional<TStopwatch> panStopwatch_;
    TLocalTimeSource localTime_ = systemLocalTime;
    mutable std::set<std::string> missingLogged_;
};
