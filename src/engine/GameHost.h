#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Rect.h"
#include "base/Stopwatch.h"
#include "engine/FontList.h"
#include "engine/HostParts.h"
#include "engine/LoadingDescription.h"
#include "engine/WindowState.h"

class TGamePanel;
class TView;

// The window messages the host turns into input calls.
namespace MouseMessage {
constexpr uint32_t kMove = 512;
constexpr uint32_t kLeftDown = 513;
constexpr uint32_t kLeftUp = 514;
constexpr uint32_t kLeftDoubleClick = 515;
constexpr uint32_t kRightDown = 516;
constexpr uint32_t kRightUp = 517;
constexpr uint32_t kRightDoubleClick = 518;
// Private to the player: the release after a long press, and the left button held.
constexpr uint32_t kLongPressRelease = 526;
constexpr uint32_t kHolding = 527;
}  // namespace MouseMessage

// Click kinds of onMouseUp.
namespace ClickKind {
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kDouble = 3;
constexpr int kLongPress = 4;
}  // namespace ClickKind

// The base of the game controller: it owns what exists whatever game is loaded (cursor,
// loading screen, sounds, movie player, fonts), turns mouse messages into input calls, draws
// each frame in a fixed order, scrolls at the window's edges, plays movies and follows the
// window's size.
class TGameHost {
public:
    explicit TGameHost(THostParts parts);
    virtual ~TGameHost();
    TGameHost(const TGameHost&) = delete;
    TGameHost& operator=(const TGameHost&) = delete;

    virtual bool drawDialog() = 0;
    virtual bool drawTexts() = 0;
    virtual void onMouseDown(int x, int y, bool rightButton);
    virtual void onMouseMove(int x, int y);
    virtual void onMouseUp(int x, int y, int kind);
    virtual void onMouseHold(int x, int y);
    virtual void onKeyUp(int keyCode);

    bool setWindowState(TWindowState& window);
    // Stores the mouse position, then calls the input operation of the message; others: nothing.
    void dispatchMouseEvent(uint32_t message, int x, int y);
    // Draws and presents one frame.
    void renderFrame();
    bool resize(int width, int height);
    bool showWindow();

    void setLoadingDescription(const TLoadingDescription& description) { loadingDescription_ = description; }
    const TLoadingDescription& getLoadingDescription() const { return loadingDescription_; }
    bool hasNoLoadingPicture() const { return !loadingDescription_.hasPicture(); }
    void prepareLoadingScreen();
    // One status step of the loading screen and a frame.
    void loadingStep();
    // Loading is over: view becomes the main view; two last loading frames; the loading screen goes.
    bool finishLoading(TView& view);
    // False only when a quit was asked for during the intro (sounds stay paused then).
    bool playIntro(const TFilePath& path, bool play, bool fullScreen);
    // The movie's result; 0 without player, file or mode 1.
    int playMovie(const std::string& fileName, int mode, bool clearFirst, bool fullScreen);

    void requestQuit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }
    void setHoverText(const std::string& text);
    const std::string& getHoverText() const { return hoverText_; }
    // Where the hover text was drawn last.
    TPoint getHoverPosition() const { return TPoint{hoverX_, hoverY_}; }
    void setHoverRect(const TRect& rect);
    void clearHoverRect() { hoverRectSet_ = false; }
    void setScrollSpeed(float speed) { scrollSpeed_ = speed; }
    float getScrollSpeed() const { return scrollSpeed_; }
    void setSceneSize(int width, int height);
    TPoint getSceneSize() const { return TPoint{sceneWidth_, sceneHeight_}; }
    TPoint getWindowSize() const;
    TPoint getMousePosition() const;
    bool isMouseAtEdge() const { return mouseAtEdge_; }
    THostMovie* getMovie() { return movie_.get(); }
    TFontList& getFontList() { return fontList_; }
    TSoundManager* getSoundManager() { return soundManager_.get(); }
    const TSoundManager* getSoundManager() const { return soundManager_.get(); }
    THostCursor* getCursor() const { return cursor_.get(); }
    // Null while hidden or when the current person has none.
    TGamePanel* shownInterfacePanel() const { return shownInterfacePanel_; }
    THostPlatform* getPlatform() const { return platform_; }
    TWindowState* getWindowState() { return windowState_; }
    bool hasLoadingScreen() const { return loadingScreen_ != nullptr; }
    int getSoundVolume() const { return soundVolume_; }
    void setSoundVolume(int volume) { soundVolume_ = volume; }
    int getMusicVolume() const { return musicVolume_; }
    void setMusicVolume(int volume) { musicVolume_ = volume; }
    int getSpeechVolume() const { return speechVolume_; }
    void setSpeechVolume(int volume) { speechVolume_ = volume; }

    // One edge-scrolling step of the main view.
    void edgeScroll();
    // The whole window becomes the current view.
    void publishFullWindowView();

protected:
    void setShownPanels(TGamePanel* interfacePanel, TGamePanel* inventoryPanel);
    TGamePanel* shownInventoryPanel() const { return shownInventoryPanel_; }
    void setMainView(TView* view) { mainView_ = view; }

private:
    void drawFrameContents();
    // Draws the hover text; true when the cursor was drawn with it.
    bool drawHoverText();
    void drawCursor();
    void loadLoadingScreen();
    // Pixels to move this step: 1 after a pause over 500 ms, else elapsed ms times the speed.
    float edgeStep();

    TWindowState* windowState_ = nullptr;
    int32_t sceneWidth_ = 0;
    int32_t sceneHeight_ = 0;
    TView* mainView_ = nullptr;
    TGamePanel* shownInterfacePanel_ = nullptr;
    TGamePanel* shownInventoryPanel_ = nullptr;
    THostPlatform* platform_;
    std::unique_ptr<THostCursor> cursor_;
    std::unique_ptr<THostLoadingScreen> loadingScreen_;
    std::unique_ptr<TSoundManager> soundManager_;
    std::unique_ptr<THostMovie> movie_;
    TFontList fontList_;
    TLoadingDescription loadingDescription_;
    bool quitRequested_ = false;
    std::string hoverText_;
    float scrollSpeed_ = 0.0f;
    bool hoverRectSet_ = false;
    TRect hoverRect_{-1, -1, -1, -1};
    int32_t hoverX_ = 0;
    int32_t hoverY_ = 0;
    int32_t soundVolume_ = 100;
    int32_t musicVolume_ = 100;
    int32_t speechVolume_ = 100;
    bool mouseAtEdge_ = true;
    // Started at the first edge-scrolling step.
    std::optional<TStopwatch> edgeStopwatch_;
};
