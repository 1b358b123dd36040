/*
 * Keeps two layers of state: the controls are what the form shows and changes, the other fields
 * are what the getters answer. Opening fills the controls from the fields, and selecting a game
 * refreshes its languages. Play copies the controls back and ends the dialog only if canStart
 * finds the choice complete. Selecting an archive also mounts it in place of the one before.
 */
#include "shell/LauncherModel.h"

#include "base/Log.h"
#include "files/FilePath.h"
#include "shell/GameDescription.h"
#include "shell/GameLoadData.h"
#include "shell/GameSearch.h"
#include "shell/SortedNames.h"

namespace {

constexpr const char* kCaption = "Readyport Information";

}  // namespace

TLauncherModel::TLauncherModel(TDialogHost& host, TRendererMode rendererMode, bool fullScreen, bool playIntro)
    : host_(host), windowed_(!fullScreen), rendererMode_(rendererMode), playIntro_(playIntro) {}

void TLauncherModel::open(const std::string& root) {
    root_ = root;
    controls_ = TLauncherControls();
    controls_.openGL = rendererMode_ == TRendererMode::kOpenGl;
    controls_.direct3D = rendererMode_ == TRendererMode::kDirect3D9;
    controls_.windowed = windowed_;
    controls_.playIntro = playIntro_;
    controls_.games = TGameSearch::find(root);
    // This also covers an empty list, where selectGame turns the 0 into -1.
    selectGame(0);
}

bool TLauncherModel::hasGameSelected() const {
    return controls_.gameSelection >= 0 && controls_.gameSelection < static_cast<int>(controls_.games.size());
}

void TLauncherModel::selectGame(int index) {
    controls_.gameSelection = index;
    // An index outside the list becomes "nothing selected": with 3 games, both 3 and -2 end as -1.
    if (!hasGameSelected()) controls_.gameSelection = -1;
    // The old languages are cleared before the early return and before reading, so they cannot
    // remain beside a game that offers none.
    hasLanguages_ = false;
    controls_.languages.clear();
    controls_.languageSelection = -1;
    if (!hasGameSelected()) return;
    // The name stays relative to root, which is joined on only for reading.
    fileName_ = controls_.games[static_cast<std::size_t>(controls_.gameSelection)];
    // Every game listed but an editor project is an archive, on its own or after a program.
    if (TFilePath(fileName_).getExtension() != ".kvd") listLanguages(pathBelow(root_, fileName_));
}

void TLauncherModel::listLanguages(const std::string& path) {
    const TGameLoadData data = TGameLoadData::read(path);
    if (!data.loaded) return;
    for (const std::string& language : data.languages) {
        insertSorted(controls_.languages, language);
        // Set inside the loop, so a game without languages keeps -1. Entry 0 is the first in
        // sorted order, which need not be the game's own first language.
        controls_.languageSelection = 0;
    }
    hasLanguages_ = true;
}

void TLauncherModel::play() {
    // Only the openGL control decides; without it the renderer is Direct3D 9.
    rendererMode_ = controls_.openGL ? TRendererMode::kOpenGl : TRendererMode::kDirect3D9;
    windowed_ = controls_.windowed;
    playIntro_ = controls_.playIntro;
    // Switches file logging on but does not switch it off, and does so even if the start is then
    // refused.
    if (controls_.writeLogFile) setLogToFile(true);
    played_ = canStart();
    // A refused start leaves the dialog open, and the next Play reads the controls afresh.
    if (played_) host_.end(kDialogOk);
}

bool TLauncherModel::canStart() {
    bool complete = true;
    if (!hasGameSelected()) {
        tell("Please select a game file.");
        complete = false;
    }
    const int chosen = controls_.languageSelection;
    // Guards the indexing below: the selection may be -1, as selectGame leaves it for a game
    // without languages.
    const bool hasChoice = chosen >= 0 && chosen < static_cast<int>(controls_.languages.size());
    // A game that lists no language starts in its default one.
    if (hasLanguages_ && !hasChoice && !controls_.languages.empty()) {
        tell("Please choose a language.");
        complete = false;
    }
    language_ = hasChoice ? controls_.languages[static_cast<std::size_t>(chosen)] : "";
    return complete;
}

void TLauncherModel::info() {
    if (!hasGameSelected()) {
        tell("Please choose a game file.");
        return;
    }
    fileName_ = controls_.games[static_cast<std::size_t>(controls_.gameSelection)];
    host_.showDescription(describeGame(pathBelow(root_, fileName_)));
}

void TLauncherModel::exit() {
    host_.end(kDialogCancel);
}

void TLauncherModel::tell(const std::string& text) {
    host_.messageBox(text, kCaption);
}
