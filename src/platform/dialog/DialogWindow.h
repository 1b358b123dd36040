#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog/DialogHost.h"
#include "platform/dialog/LauncherForm.h"

// Keys that a dialog handles itself, as a dialog manager does: Enter presses the default
// button, Escape cancels.
enum class TDialogKey { Enter, Escape };

// A modal dialog in a window of its own, drawn with Dear ImGui over SDL2 and OpenGL. It shows
// a launcher form's controls, hands the user's clicks to its handlers and serves as their host.
class TDialogWindow : public TDialogHost {
public:
    TDialogWindow();
    ~TDialogWindow() override;
    TDialogWindow(const TDialogWindow&) = delete;
    TDialogWindow& operator=(const TDialogWindow&) = delete;

    // Opens the window; false, logged, when there is no display or no OpenGL context.
    bool open(const std::string& title);
    // Shows form until a handler ends the dialog or the window is closed (which counts as
    // "Exit"); answers the end code.
    int runLauncher(TLauncherForm& form);

    void messageBox(const std::string& text, const std::string& caption) override;
    void showDescription(const std::vector<std::string>& lines) override;
    void end(int code) override;

    // Queues a key as if the user had typed it into the window (scripted runs).
    void pressKey(TDialogKey key);
    // The pixels of the last frame drawn: RGBA, rows from the top; empty before the first.
    const std::vector<uint8_t>& lastFrame(int& width, int& height) const;

private:
    struct TState;
    std::unique_ptr<TState> state_;
};
