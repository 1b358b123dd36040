/*
 * Runs the launcher's model in a dialog window and copies the choices into the start settings only
 * after Play; on the other ways out the settings stay as they were.
 */
#include "shell/Launcher.h"

#include "platform/dialog/DialogWindow.h"

bool runLauncher(TStartSettings& settings) {
    TDialogWindow window;
    if (!window.open("Readyport")) return false;
    TLauncherModel launcher(window, settings.rendererMode, settings.fullScreen, settings.playIntro);
    launcher.open("");
    if (window.runLauncher(launcher) != kDialogOk || !launcher.isPlayed()) return false;
    takeLauncherChoices(launcher, settings);
    return true;
}

void takeLauncherChoices(const TLauncherModel& launcher, TStartSettings& settings) {
    settings.playIntro = launcher.getPlayIntro();
    settings.fullScreen = !launcher.isWindowed();
    settings.rendererMode = launcher.getRendererMode();
    settings.gameFile = launcher.getFileName();
    // When no language list was read, the language already in settings stays.
    if (launcher.getHasLanguages()) settings.language = launcher.getLanguage();
}
