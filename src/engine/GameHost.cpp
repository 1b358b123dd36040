/*
 * Holds the game-independent half of the controller: it stores each mouse message's position and
 * passes it to a virtual input call, and draws a frame from the view, the panels, the texts and
 * the cursor. Drawing, hit tests and edge scrolling share one window state, which setWindowState
 * must supply first; without it the size and the mouse read as (0,0). While a loading screen
 * exists it replaces the panels, texts and cursor in each frame, until finishLoading destroys it.
 * The derived class decides through drawTexts and drawDialog what else of a frame may appear.
 */
#include "engine/GameHost.h"

#include "base/Log.h"
#include "engine/GamePanel.h"
#include "engine/HostPlatform.h"
#include "engine/View.h"
#include "files/File.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsContext.h"
#include "graphics/ViewRecord.h"
#include "platform/window/MessageBox.h"

namespace {

// The band along the window's edges (pixels) in which the mouse scrolls the view.
constexpr int kEdgeBand = 5;
// After a longer pause a scroll step moves one pixel only.
constexpr int32_t kLongPauseMs = 500;
// The hover text keeps this far right of the mouse, and this far from the window's right edge.
constexpr int kHoverOffset = 16;
constexpr int kHoverRightMargin = 18;

TGraphics* renderer() { return TGraphicsContext::get().getCurrent(); }

}  // namespace

// The parts are moved in and owned here, but the platform stays a plain pointer that this class
// does not delete. The parts may be null, so their uses are guarded.
TGameHost::TGameHost(THostParts parts)
    : platform_(parts.platform),
      cursor_(std::move(parts.cursor)),
      loadingScreen_(std::move(parts.loadingScreen)),
      soundManager_(std::move(parts.sounds)),
      movie_(std::move(parts.movie)) {}

// Fonts and sound players are released explicitly, while the other members still exist.
TGameHost::~TGameHost() {
    fontList_.clear();
    if (soundManager_) soundManager_->releasePlayers();
}

// Empty defaults, so a derived class overrides only the input it handles.
void TGameHost::onMouseDown(int, int, bool) {}
void TGameHost::onMouseMove(int, int) {}
void TGameHost::onMouseUp(int, int, int) {}
void TGameHost::onMouseHold(int, int) {}
void TGameHost::onKeyUp(int) {}

// Keeps a pointer, not a copy: the state must outlive the host, and later changes made to it by
// others are seen here at once.
bool TGameHost::setWindowState(TWindowState& window) {
    windowState_ = &window;
    return true;
}

// The position is stored even for messages that fall to the default case, such as
// kRightDoubleClick. It is stored first so that a handler asking getMousePosition gets the point
// of this message.
void TGameHost::dispatchMouseEvent(uint32_t message, int x, int y) {
    if (windowState_) windowState_->mouse = TPoint{x, y};
    switch (message) {
    case MouseMessage::kMove: onMouseMove(x, y); break;
    case MouseMessage::kLeftDown: onMouseDown(x, y, false); break;
    case MouseMessage::kRightDown: onMouseDown(x, y, true); break;
    case MouseMessage::kLeftUp: onMouseUp(x, y, ClickKind::kLeft); break;
    case MouseMessage::kRightUp: onMouseUp(x, y, ClickKind::kRight); break;
    case MouseMessage::kLeftDoubleClick: onMouseUp(x, y, ClickKind::kDouble); break;
    case MouseMessage::kLongPressRelease: onMouseUp(x, y, ClickKind::kLongPress); break;
    case MouseMessage::kHolding: onMouseHold(x, y); break;
    default: break;
    }
}

void TGameHost::renderFrame() {
    TGraphics* graphics = renderer();
    if (!graphics) return;
    graphics->beginScene();
    if (mainView_) mainView_->draw();
    if (loadingScreen_) {
        loadingScreen_->draw();
    } else {
        drawFrameContents();
    }
    graphics->endScene(windowState_ ? windowState_->window : nullptr);
}

void TGameHost::drawFrameContents() {
    if (shownInventoryPanel_) shownInventoryPanel_->draw();
    if (shownInterfacePanel_) shownInterfacePanel_->draw();
    bool cursorDrawn = false;
    // The order matters: texts are drawn only over a visible screen, the dialog and the hover
    // text only while no main text is shown.
    if (mainView_ && mainView_->isVisible() && !drawTexts()) {
        // drawTexts may leave another view current (TGame publishes its screen view there), while
        // the dialog and hover text use window pixels.
        publishFullWindowView();
        if (!drawDialog() && !hoverText_.empty()) cursorDrawn = drawHoverText();
    }
    if (!cursorDrawn) drawCursor();
}

bool TGameHost::drawHoverText() {
    fontList_.useOverrideFont();
    const int width = fontList_.measureText(hoverText_).width;
    const TPoint mouse = getMousePosition();
    bool cursorDrawn = false;
    if (hoverRectSet_) {
        // Centred over the rectangle: left 100, right 300 and a text 60 wide give 100 - 30 + 100 =
        // 170, so the text spans 170 to 230 around the middle, 200.
        hoverX_ = (hoverRect_.right - hoverRect_.left) / 2 - width / 2 + hoverRect_.left;
        hoverY_ = hoverRect_.top;
    } else {
        // The cursor goes under the text that follows it.
        if (cursor_ && cursor_->isVisible()) {
            cursor_->drawAt(mouse);
            cursorDrawn = true;
        }
        hoverX_ = mouse.x + kHoverOffset;
        hoverY_ = mouse.y;
        const int windowWidth = getWindowSize().x;
        // With a window 800 wide and a text of 100, a mouse at 665 gives x 681 without the limit.
        // From 666 on the sum reaches 800 and x is held at 800 - 100 - 18 - 1 = 681, so the text
        // stops without a jump.
        if (mouse.x + kHoverOffset + width + kHoverRightMargin >= windowWidth) {
            hoverX_ = windowWidth - width - kHoverRightMargin - 1;
        }
    }
    fontList_.drawText(hoverText_, hoverX_, hoverY_);
    return cursorDrawn;
}

void TGameHost::drawCursor() {
    if (!cursor_ || !cursor_->isVisible()) return;
    // Needed again here, because a hidden view or an active main text skips the publishing in
    // drawFrameContents.
    publishFullWindowView();
    cursor_->drawAt(getMousePosition());
}

bool TGameHost::resize(int width, int height) {
    if (!windowState_) return false;
    windowState_->width = width;
    windowState_->height = height;
    // The new size is already stored at this point, so a zero height is remembered but never
    // reaches the graphics.
    if (height == 0) return false;
    TGraphics* graphics = renderer();
    return graphics && graphics->resize(width, height);
}

bool TGameHost::showWindow() {
    if (platform_) platform_->showSystemCursor(false);
    if (!windowState_ || windowState_->width <= 0) return false;
    if (platform_) platform_->showWindow(*windowState_);
    // A failed sound start is not fatal. Dropping the manager makes the null checks elsewhere skip
    // sound work.
    if (soundManager_ && !soundManager_->init(platform_ ? platform_->soundEvents() : nullptr)) {
        logLine("TGameHost::showWindow: no sound device, the game runs silent");
        soundManager_.reset();
    }
    const int width = windowState_->width;
    const int height = windowState_->height;
    if (loadingScreen_) loadingScreen_->setSize(width, height);
    if (!resize(width, height)) {
        if (platform_) platform_->messageBox("Could not resize resolution!", "Error", kMbOk | kMbIconError);
        return false;
    }
    return true;
}

void TGameHost::prepareLoadingScreen() {
    if (loadingDescription_.hasPicture()) loadLoadingScreen();
}

void TGameHost::loadLoadingScreen() {
    // Loads once only. The window size is copied into the description just before loading, so the
    // picture is prepared for the size known at that moment.
    if (!loadingScreen_ || !windowState_ || loadingScreen_->isLoaded()) return;
    loadingDescription_.screenWidth = windowState_->width;
    loadingDescription_.screenHeight = windowState_->height;
    loadingScreen_->load(loadingDescription_, soundManager_.get());
}

void TGameHost::loadingStep() {
    if (!loadingScreen_) return;
    loadingScreen_->advance();
    renderFrame();
}

bool TGameHost::finishLoading(TView& view) {
    // Set before the loading steps, so their frames already draw the new view beneath the loading
    // screen. The panels are cleared because they are plain pointers that may belong to the
    // previous state.
    mainView_ = &view;
    setShownPanels(nullptr, nullptr);
    const TPoint window = getWindowSize();
    view.setSize(window.x, window.y);
    loadingStep();
    if (cursor_) cursor_->setWindowSize(window.x, window.y);
    loadingStep();
    if (loadingScreen_) loadingScreen_->stopMusic();
    loadingScreen_.reset();
    return true;
}

bool TGameHost::playIntro(const TFilePath& path, bool play, bool fullScreen) {
    // Sounds pause even when no movie is to be played; every path but the quit one resumes them.
    if (soundManager_) soundManager_->pauseAll();
    if (movie_) {
        if (windowState_) movie_->setWindow(*windowState_);
        if (play && !path.isEmpty()) playMovie(path.getFullName(), 1, true, fullScreen);
        if (quitRequested_) return false;
    }
    if (soundManager_) soundManager_->resumeAll();
    return true;
}

int TGameHost::playMovie(const std::string& fileName, int mode, bool clearFirst, bool fullScreen) {
    if (!movie_ || mode != 1 || !fileExists(TFilePath(fileName), true)) return 0;
    TGraphics* graphics = renderer();
    // Presents one cleared frame before the movie starts, so the last game frame is not left
    // standing.
    if (clearFirst && graphics) {
        graphics->beginScene();
        graphics->clear(0);
        graphics->endScene(nullptr);
    }
    return movie_->playCutScene(fileName, clearFirst, fullScreen);
}

void TGameHost::setHoverText(const std::string& text) {
    hoverText_ = text;
    // A provisional position for getHoverPosition; drawHoverText replaces it when the text is next
    // drawn.
    const TPoint mouse = getMousePosition();
    hoverX_ = mouse.x;
    hoverY_ = mouse.y;
}

void TGameHost::setHoverRect(const TRect& rect) {
    hoverRect_ = rect;
    // The rectangle outlives changes of the text: it holds until clearHoverRect is called.
    hoverRectSet_ = true;
}

void TGameHost::setSceneSize(int width, int height) {
    sceneWidth_ = width;
    sceneHeight_ = height;
    if (!mainView_) return;
    // The old scroll position may lie outside the new scene, so the view starts again at its top
    // left corner.
    mainView_->setScrollX(0);
    mainView_->setScrollY(0);
}

TPoint TGameHost::getWindowSize() const {
    return windowState_ ? TPoint{windowState_->width, windowState_->height} : TPoint{0, 0};
}

TPoint TGameHost::getMousePosition() const { return windowState_ ? windowState_->mouse : TPoint{0, 0}; }

// Needs the stopwatch that edgeScroll creates. At speed 0.5, 20 ms give 10 pixels and exactly 500
// ms give 250, but 501 ms give 1, which keeps a stall from throwing the view far across the scene.
float TGameHost::edgeStep() {
    const int32_t elapsed = edgeStopwatch_->elapsed();
    return elapsed > kLongPauseMs ? 1.0f : static_cast<float>(elapsed) * scrollSpeed_;
}

void TGameHost::edgeScroll() {
    if (quitRequested_) return;
    if (!edgeStopwatch_) edgeStopwatch_.emplace();
    // Stays false while the view's scrolling is disabled, wherever the mouse is.
    mouseAtEdge_ = false;
    if (mainView_ && mainView_->isScrollEnabled()) {
        const TPoint mouse = getMousePosition();
        const TPoint window = getWindowSize();
        mouseAtEdge_ = mouse.x < kEdgeBand + 1 || mouse.x >= window.x - kEdgeBand || mouse.y < kEdgeBand + 1 ||
                       mouse.y >= window.y - kEdgeBand;
        const float step = edgeStep();
        const float sx = mainView_->getScrollX();
        const float sy = mainView_->getScrollY();
        // The tests use the position from before the step: with a scene of 1000 and a view of 800,
        // the right edge scrolls while sx is below 200. The axes are independent, so a corner
        // scrolls diagonally.
        if (mouse.x >= window.x - kEdgeBand && sceneWidth_ > mainView_->getWidth() + sx) mainView_->setScrollX(sx + step);
        if (mouse.x <= kEdgeBand && sx > 0) mainView_->setScrollX(sx - step);
        if (mouse.y >= window.y - kEdgeBand && sceneHeight_ > mainView_->getHeight() + sy) mainView_->setScrollY(sy + step);
        if (mouse.y <= kEdgeBand && sy > 0) mainView_->setScrollY(sy - step);
    }
    // Restarted even when nothing moved, so a step measures the time since the last call and not
    // since the last scroll.
    edgeStopwatch_->restart();
}

void TGameHost::publishFullWindowView() {
    const TPoint window = getWindowSize();
    currentView.positionX = 0;
    currentView.positionY = 0;
    currentView.scrollX = 0;
    currentView.scrollY = 0;
    currentView.width = window.x;
    currentView.height = window.y;
    currentView.sceneWidth = window.x;
    currentView.sceneHeight = window.y;
    // The rectangle includes its last pixel: an 800 by 600 window gives 0, 0, 799, 599.
    currentView.viewRect = TRect{0, 0, window.x - 1, window.y - 1};
}

void TGameHost::setShownPanels(TGamePanel* interfacePanel, TGamePanel* inventoryPanel) {
    shownInterfacePanel_ = interfacePanel;
    shownInventoryPanel_ = inventoryPanel;
}
