#pragma once

#include <string>

#include "platform/dialog/DialogHost.h"
#include "platform/dialog/LauncherForm.h"
#include "shell/StartSettings.h"

// The launcher's logic: the games found below a directory, the selected game's languages,
// the renderer, window, intro and log choices, and the Play, Info and Exit buttons. The
// window that shows it is the host; tests drive it through the form's handlers.
class TLauncherModel : public TLauncherForm {
public:
    TLauncherModel(TDialogHost& host, TRendererMode rendererMode, bool fullScreen, bool playIntro);

    // Presets the controls, lists the games below root ("" = the current directory) and
    // selects the first.
    void open(const std::string& root);

    TLauncherControls& controls() override { return controls_; }
    void selectGame(int index) override;
    void play() override;
    void info() override;
    void exit() override;

    bool isPlayed() const { return played_; }
    bool isWindowed() const { return windowed_; }
    bool getPlayIntro() const { return playIntro_; }
    TRendererMode getRendererMode() const { return rendererMode_; }
    // The selected game, relative to the directory searched.
    const std::string& getFileName() const { return fileName_; }
    // The chosen language; "" (the game's default) when its game lists none.
    const std::string& getLanguage() const { return language_; }
    // The selected game's "load.dat" was read, so the language is the game's choice.
    bool getHasLanguages() const { return hasLanguages_; }

private:
    bool hasGameSelected() const;
    void listLanguages(const std::string& path);
    // The selection is complete for a start; otherwise the user is told what is missing.
    bool canStart();
    void tell(const std::string& text);

    TDialogHost& host_;
    TLauncherControls controls_;
    std::string root_;
    bool played_ = false;
    bool windowed_;
    TRendererMode rendererMode_;
    bool playIntro_;
    bool hasLanguages_ = false;
    std::string fileName_;
    std::string language_;
};
