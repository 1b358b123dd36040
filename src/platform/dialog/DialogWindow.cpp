/*
 * Runs modal ImGui dialogs in an SDL window with its own OpenGL context. TState::open starts
 * video, window, context and ImGui in that order, and close takes down as many of these stages as
 * were reached. Each turn of a dialog loop polls events, draws a panel and swaps the buffers.
 * runLauncher then hands the click or key to the form, whose handlers can come back through
 * showDescription, messageBox or end. The launcher's loop stops once end has set the ended flag,
 * which leaves the window open.
 */
#include "platform/dialog/DialogWindow.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <imgui.h>
#include <imgui_impl_opengl2.h>
#include <imgui_impl_sdl.h>

#include <cstring>
#include <string>

#include "base/Log.h"
#include "platform/dialog/DialogPanels.h"
#include "platform/dialog/DisplayText.h"

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 300;
constexpr int kIdleMilliseconds = 30;  // the longest wait for input between two frames
constexpr const char* kDescriptionTitle = "Korvantine Game Description";

// Without a display SDL falls back to drivers whose windows nobody sees; a dialog there would
// wait for ever.
bool showsWindows(const char* videoDriver) {
    // SDL answers null while no video driver is running, and a std::string must not be built from
    // null.
    const std::string driver = videoDriver != nullptr ? videoDriver : "";
    return driver != "offscreen" && driver != "dummy";
}

// What a key or the close box asks of the dialog.
enum class TKeyCommand { None, Default, Cancel };

TKeyCommand commandOf(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return TKeyCommand::Cancel;
    // SDL adds SDL_QUIT only when its last window is closed, so while another window is open this
    // event alone reports the close box.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) return TKeyCommand::Cancel;
    if (event.type != SDL_KEYDOWN) return TKeyCommand::None;
    switch (event.key.keysym.sym) {
    case SDLK_ESCAPE:
        return TKeyCommand::Cancel;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return TKeyCommand::Default;
    default:
        return TKeyCommand::None;
    }
}

void dispatch(TLauncherForm& form, const TDialogClick& click) {
    switch (click.action) {
    case TDialogAction::SelectGame:
        form.selectGame(click.index);
        break;
    case TDialogAction::Play:
        form.play();
        break;
    case TDialogAction::Info:
        form.info();
        break;
    case TDialogAction::Exit:
        form.exit();
        break;
    case TDialogAction::None:
        break;
    }
}

}  // namespace

// Everything open acquires, with a flag or pointer for each stage that tells close what there is
// to release. The default values mean that nothing is held.
struct TDialogWindow::TState {
    std::string title;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool imgui = false;
    bool ended = false;
    int code = kDialogCancel;
    std::vector<uint8_t> frame;
    int frameWidth = 0;
    int frameHeight = 0;

    bool open();
    void close();
    bool fail(const std::string& what) const;
    TKeyCommand pollEvents() const;
    void beginFrame() const;
    void endFrame();
    void keepFrame();
};

// Must come straight after the failing call, as another SDL call could replace the text of
// SDL_GetError. Answers false so that open can return it directly.
bool TDialogWindow::TState::fail(const std::string& what) const {
    logLine("TDialogWindow::open: " + what + ": " + SDL_GetError());
    return false;
}

bool TDialogWindow::TState::open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display");
    // Set before the driver check, so that close also balances SDL_InitSubSystem when that check
    // fails.
    videoStarted = true;
    if (!showsWindows(SDL_GetCurrentVideoDriver())) {
        // No SDL call has failed here, so the error text that fail appends is set by hand.
        SDL_SetError("the video driver %s shows no windows", SDL_GetCurrentVideoDriver());
        return fail("no display");
    }
    // SDL reads its GL attributes when it makes the window, so this has to come first.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow(displayText(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                              kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (window == nullptr) return fail("cannot open the window");
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) return fail("no OpenGL context");
    SDL_GL_MakeCurrent(window, context);
    // Applies to the current context, hence after SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(1);
    ImGui::CreateContext();
    imgui = true;
    ImGui::GetIO().IniFilename = nullptr;  // nothing of the dialog is kept on disk
    ImGui::StyleColorsLight();
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL2_Init();
    return true;
}

// Releases in the reverse order of open and ends by resetting every field, title and kept frame
// included, so calling it again is harmless. The OpenGL back end goes while its context still
// exists, because it deletes its textures there, and both back ends go before the ImGui context
// they are attached to.
void TDialogWindow::TState::close() {
    if (imgui) {
        ImGui_ImplOpenGL2_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    // What the user typed into the dialog must not reach the game window.
    if (videoStarted) {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // What SDL keeps beyond its subsystems (its bus connection) goes when nothing uses it.
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    *this = TState();
}

// Hands the waiting events to ImGui up to the first that is a command, which stays the
// only one of this frame so that queued keys take effect one after another.
TKeyCommand TDialogWindow::TState::pollEvents() const {
    // With a null event SDL leaves what arrived in the queue for the loop below. When nothing
    // arrives the dialog still redraws after the timeout.
    SDL_WaitEventTimeout(nullptr, kIdleMilliseconds);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        const TKeyCommand command = commandOf(event);
        if (command != TKeyCommand::None) return command;
    }
    return TKeyCommand::None;
}

// The back ends go first: they supply the display size, time and input that ImGui::NewFrame works
// with.
void TDialogWindow::TState::beginFrame() const {
    ImGui_ImplOpenGL2_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void TDialogWindow::TState::endFrame() {
    ImGui::Render();
    // The viewport and glReadPixels count in pixels of the drawable, not in window units.
    SDL_GL_GetDrawableSize(window, &frameWidth, &frameHeight);
    glViewport(0, 0, frameWidth, frameHeight);
    glClearColor(0.9f, 0.9f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    // Read before the swap, after which the content of the back buffer is undefined.
    keepFrame();
    SDL_GL_SwapWindow(window);
}

// OpenGL reads rows from the bottom up.
void TDialogWindow::TState::keepFrame() {
    // Four bytes per RGBA pixel: a frame of 560 by 300 has rows of 2240 bytes and 672000 bytes in
    // all.
    const auto rowBytes = static_cast<std::size_t>(frameWidth) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(frameHeight));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.resize(bottomUp.size());
    // Turns the rows over: with 300 rows, row 0 is taken from row 299 and row 299 from row 0.
    for (int row = 0; row < frameHeight; ++row) {
        std::memcpy(frame.data() + static_cast<std::size_t>(row) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(frameHeight - 1 - row) * rowBytes, rowBytes);
    }
}

TDialogWindow::TDialogWindow() : state_(std::make_unique<TState>()) {}

// TState has no destructor of its own, so the SDL and ImGui resources are released only through
// close.
TDialogWindow::~TDialogWindow() {
    state_->close();
}

bool TDialogWindow::open(const std::string& title) {
    state_->close();
    // Stored after close, which would otherwise clear it.
    state_->title = title;
    if (state_->open()) return true;
    state_->close();
    return false;
}

int TDialogWindow::runLauncher(TLauncherForm& form) {
    // Without an open window the loop is skipped and the answer is kDialogCancel. Both fields are
    // set anew, so an end called before this has no effect.
    state_->ended = state_->window == nullptr;
    state_->code = kDialogCancel;
    while (!state_->ended) {
        const TKeyCommand command = state_->pollEvents();
        state_->beginFrame();
        TDialogClick click = drawLauncherPanel(form.controls());
        state_->endFrame();
        // A key replaces whatever was clicked in the same frame; the index left in click does no
        // harm, as dispatch reads it for SelectGame only.
        if (command == TKeyCommand::Default) click.action = TDialogAction::Play;
        if (command == TKeyCommand::Cancel) click.action = TDialogAction::Exit;
        // Comes after endFrame because a handler may call showDescription, which draws frames of
        // its own, and ImGui frames cannot be nested.
        dispatch(form, click);
    }
    return state_->code;
}

// Blocks until the box is dismissed. Without an open window the box has no parent.
void TDialogWindow::messageBox(const std::string& text, const std::string& caption) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, displayText(caption).c_str(), displayText(text).c_str(),
                             state_->window);
}

void TDialogWindow::showDescription(const std::vector<std::string>& lines) {
    if (state_->window == nullptr) return;
    SDL_SetWindowTitle(state_->window, kDescriptionTitle);
    for (bool closed = false; !closed;) {
        const TKeyCommand command = state_->pollEvents();
        state_->beginFrame();
        // Enter, Escape and the close box all act like the button. The panel stands first in the
        // condition so that it is drawn even in the frame that a key ends.
        closed = drawDescriptionPanel(lines) || command != TKeyCommand::None;
        state_->endFrame();
    }
    SDL_SetWindowTitle(state_->window, displayText(state_->title).c_str());
}

// Only records the result; runLauncher leaves its loop when the running handler returns.
void TDialogWindow::end(int code) {
    state_->ended = true;
    state_->code = code;
}

void TDialogWindow::pressKey(TDialogKey key) {
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key == TDialogKey::Enter ? SDLK_RETURN : SDLK_ESCAPE;
    event.key.keysym.scancode = key == TDialogKey::Enter ? SDL_SCANCODE_RETURN : SDL_SCANCODE_ESCAPE;
    if (state_->window != nullptr) event.key.windowID = SDL_GetWindowID(state_->window);
    // SDL copies the event into its queue, where a later pollEvents finds it like a typed key.
    SDL_PushEvent(&event);
}

// The reference is to the live buffer: the next frame overwrites it and close empties it. Width
// and height are 0 as long as no pixels are kept.
const std::vector<uint8_t>& TDialogWindow::lastFrame(int& width, int& height) const {
    width = state_->frame.empty() ? 0 : state_->frameWidth;
    height = state_->frame.empty() ? 0 : state_->frameHeight;
    return state_->frame;
}
