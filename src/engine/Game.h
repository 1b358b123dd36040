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
#include "engine/ScreenView.h"
#include "engine/ViewScroller.h"
#include "schema/KorvantineAdventure.h"

class TClock;
class TGamePanel;
class TRandom;

// The game controller: it opens a game file, loads the game, sets up the persons, panels and
// key actions, enters the first screen, and then ticks the game and handles its input. It is
// the services the running actions and the screen view call on.
class TGame : public TGameHost, public TGameServices {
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
    TSceneElement* findElement(const TDataRef& record) const;
    TSceneElement* elementAtHoverPoint() const;
    void setPanels(TGamePanel* interfacePanel, TGamePanel* inventoryPanel);
    void updatePanels(bool menu);
    void layoutPanels();
    void setFollowPerson(bool follow) { scroller_.setFollowPerson(follow); }
    void setFollowedPerson(TGamePerson* person) { followedPerson_ = person; }
    void startScrollToPoint(TPoint point, bool centred) { scroller_.startScrollToPoint(point, centred, screenView_); }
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
    // Times the pause of the background texts.
    TStopwatch textPause_;
    mutable std::set<std::string> missingLogged_;
};
