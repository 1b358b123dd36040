#pragma once

#include <memory>
#include <string>

#include "engine/HostPlatform.h"
#include "platform/window/SdlWindow.h"
#include "shell/QueueSoundPoster.h"
#include "shell/StartSettings.h"

class TDisplayModes;
class TMessageBox;
class TSystemCursor;

// The game window's title.
constexpr const char* kGameWindowTitle = "Korvantine Game Player";

// The desktop the host runs on: it makes the game window (asking first when the desktop is
// smaller than the game), shows it, hides the system cursor, shows boxes and posts the sound
// events into the window's queue. It keeps the window for the whole run.
class TShellPlatform : public THostPlatform {
public:
    // All borrowed; they must outlive the platform.
    TShellPlatform(TMessageQueue& queue, TWindowProcedure& procedure, TMessageBox& boxes,
                   TDisplayModes& modes, TSystemCursor& cursor, TRendererMode rendererMode);

    bool createGameWindow(TWindowState& window) override;
    void showWindow(TWindowState& window) override;
    void showSystemCursor(bool show) override;
    void messageBox(const std::string& text, const std::string& caption, unsigned style) override;
    TSoundEventPoster* soundEvents() override { return poster_.get(); }

    // The window once made; null before.
    TSdlWindow* getWindow() const { return window_.get(); }
    // Back to the desktop's own display mode.
    void restoreDisplayMode();

private:
    // False when the desktop is smaller than the game and the player answers No.
    bool acceptResolution(const TWindowState& window);
    bool openWindow(const TWindowState& window);
    bool setFullScreenMode(const TWindowState& window);

    TMessageQueue& queue_;
    TWindowProcedure& procedure_;
    TMessageBox& boxes_;
    TDisplayModes& modes_;
    TSystemCursor& cursor_;
    TRendererMode rendererMode_;
    std::unique_ptr<TSdlWindow> window_;
    std::unique_ptr<TQueueSoundPoster> poster_;
};
