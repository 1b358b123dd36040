/*
 * Starts the game and takes it down again. setGameFile settles the path and the loading
 * description, initialize opens the window, loads the data and builds cursors, persons, fonts and
 * key actions, and startGame, enterFirstScreen and runStartAction then begin play. The order
 * matters: persons and fonts are built from records that openGame loads, and enterFirstScreen
 * enters the screen that startGame stored. Load and graphics failures end in failStart, while an
 * absent cursor manager or person is logged once and done without.
 */
#include "engine/Game.h"

#include "base/Log.h"
#include "engine/GameFiles.h"
#include "engine/GamePanel.h"
#include "engine/HostPlatform.h"
#include "engine/RunningAction.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsContext.h"
#include "platform/window/MessageBox.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

// The loading frames an editor project shows after its data is read.
constexpr int kProjectLoadingSteps = 5;
// The direction of a start object without one: facing the player.
constexpr int kNoDirection = -1;
// Stands in for kNoDirection when createPersons places a person; other directions are passed on
// unchanged.
constexpr int kFacingDown = 270;
// GameScrollSpeed is in pixels per second.
constexpr float kPerMillisecond = 0.001f;

std::vector<TDataRef> tableRecords(TKorvantineAdventure& game, int tableIndex) {
    TDataRefList list;
    game.getTableObjects(tableIndex, list, false);
    std::vector<TDataRef> records;
    for (int i = 0; i < list.count(); ++i) records.push_back(list.at(i));
    return records;
}

}  // namespace

TGame::TGame(THostParts parts, std::unique_ptr<TGamePartsFactory> factory, const TClock* clock, TRandom* random)
    : TGameHost(std::move(parts)),
      factory_(factory ? std::move(factory) : std::make_unique<TGamePartsFactory>()),
      engine_(*this, clock, random),
      screenView_(engine_) {
    // The parts are made in the body because the factory gets *this and asks it for the engine,
    // which exists by now.
    commandState_ = factory_->makeCommandState(*this);
    mainText_ = factory_->makeSpeechText(*this, false);
    dialogArea_ = factory_->makeDialogArea(*this);
    animations_ = factory_->makeAnimations(*this);
    languageTexts_ = factory_->makeLanguageTexts(*this);
    saves_ = factory_->makeSaves(*this);
    setMainView(&screenView_);
    setShownPanels(nullptr, nullptr);
}

// The texts end first: ending one asks its speaker, who must still be there. The panels go
// with their persons: an animation deleted afterwards looks its owner up without them.
TGame::~TGame() {
    stopAllTexts();
    // The current person and the panels are borrowed pointers, so they are cleared before persons_
    // deletes what they point to.
    currentPerson_ = nullptr;
    setPanels(nullptr, nullptr);
    persons_.clear();
    keyActions_.clear();
    if (animations_) animations_->clear();
}

void TGame::missing(const char* part) const {
    if (missingLogged_.insert(part).second) logLine(std::string("TGame::missing: no ") + part + ", doing without");
}

bool TGame::setGameFile(TWindowState& window, const std::string& fileName, bool insideProgram,
                        const std::string& programFile) {
    setWindowState(window);
    insideProgram_ = insideProgram;
    gamePath_ = insideProgram ? TFilePath(programFile) : resolveGameFile(fileName);
    if (saves_) saves_->setSaveDirectory(gamePath_.getFullName());
    if (gamePath_.isEmpty()) return false;
    // A packed game's description is read ahead of its data, so that initialize can show the
    // loading picture while the data loads. When the read fails the start goes on without it.
    if (isPackedGame(gamePath_, insideProgram)) {
        TLoadingDescription description;
        if (readLoadData(window, description)) setLoadingDescription(description);
    }
    return true;
}

bool TGame::failStart(const std::string& text, const std::string& caption, unsigned style) {
    logLine(text);
    if (getPlatform()) getPlatform()->messageBox(text, caption, style);
    return false;
}

bool TGame::initialize(const std::string& language) {
    TWindowState* window = getWindowState();
    if (!window) return false;
    const std::string noGraphics = "Could not initialize graphics!";
    // A width known by now opens the window before the data is read. Otherwise openGame takes the
    // size from the game's root and the window opens after it.
    if (window->width > 0 && !openWindowAndRenderer()) return failStart(noGraphics, "Error", kMbOk | kMbIconError);
    prepareLoadingScreen();
    if (getLoadingDescription().hasPicture()) gameData_.setProgressCallback([this] { loadingStep(); });
    const bool opened = openGame(language);
    // Removed before the result is checked, so a failed load does not leave the callback behind
    // either.
    gameData_.setProgressCallback(nullptr);
    if (!opened) return failStart("Error loading game " + gamePath_.getFullName(), "error", kMbOk);
    if (!window->window && !openWindowAndRenderer()) return failStart(noGraphics, "Error", kMbOk | kMbIconError);
    // The game's own loading record can only be read now that the data is loaded.
    if (hasNoLoadingPicture()) showGameLoadingScreen();
    addCursors();
    const TDataRef root = gameData_.getRoot();
    // A GameScrollSpeed of 250 pixels per second becomes 0.25 pixels per millisecond.
    setScrollSpeed(static_cast<float>(root.getInt(XmlId::GameScrollSpeed)) * kPerMillisecond);
    createPersons();
    setUpInterfaces();
    keyActions_.build(root);
    return finishLoading(screenView_);
}

bool TGame::openWindowAndRenderer() {
    TWindowState* window = getWindowState();
    // A window that is already open answers false too, which is why the later call in initialize
    // tests for it first.
    if (!window || window->window || window->width <= 0 || window->height <= 0) return false;
    if (!getPlatform()) {
        missing("window");
        return false;
    }
    const int width = window->width;
    const int height = window->height;
    if (!getPlatform()->createGameWindow(*window)) return false;
    // Messages during creation may have changed the size.
    window->width = width;
    window->height = height;
    TGraphics* graphics = TGraphicsContext::get().getCurrent();
    if (!graphics || !graphics->initialize(width, height, window->fullScreen, window->window, window->window, nullptr)) {
        return false;
    }
    return showWindow();
}

bool TGame::openGame(const std::string& language) {
    if (!loadGameData()) return false;
    const TPoint resolution = gameData_.getRoot().getPoint(XmlId::WindowResolution);
    getWindowState()->width = resolution.x;
    getWindowState()->height = resolution.y;
    chooseLanguage(language);
    return true;
}

bool TGame::loadGameData() {
    std::string name;
    std::string key;
    gameDataSource(gamePath_, insideProgram_, name, key);
    return static_cast<bool>(gameData_.loadGame(name, key));
}

// An empty or unknown name falls back to the first Language record. Without such records the
// language keeps its null id.
void TGame::chooseLanguage(const std::string& language) {
    const std::vector<TDataRef> languages = tableRecords(gameData_, TableIndex::Languages);
    if (languages.empty()) return;
    TDataRef chosen = languages.front();
    for (const TDataRef& each : languages) {
        if (!language.empty() && each.getName() == language) {
            chosen = each;
            break;
        }
    }
    engine_.setLanguage(chosen.getId());
}

void TGame::showGameLoadingScreen() {
    const TDataRef root = gameData_.getRoot();
    if (root.isNull()) return;
    TLoadingDescription description;
    readLoadingDescription(description, root.getLink(XmlId::GameLoading));
    setLoadingDescription(description);
    prepareLoadingScreen();
    // The data is already read, so no progress callback will come and the steps are made by hand.
    for (int i = 0; i < kProjectLoadingSteps; ++i) loadingStep();
}

void TGame::addCursors() {
    THostCursor* cursor = getCursor();
    if (!cursor) {
        missing("cursor manager");
        return;
    }
    for (const TDataRef& record : tableRecords(gameData_, TableIndex::Cursors)) cursor->addCursor(record);
    // The buttons follow the cursors because they refer to them by id; a button without a cursor
    // link is skipped.
    for (const TDataRef& button : tableRecords(gameData_, TableIndex::Buttons)) {
        const TDataRef used = button.getLink(XmlId::ButtonCursor);
        if (!used.isNull()) cursor->useCursorForButton(button.getId(), used.getId());
    }
}

void TGame::createPersons() {
    for (const TDataRef& record : tableRecords(gameData_, TableIndex::Persons)) {
        const TDataRef start = record.getLink(XmlId::PersonStartObject);
        // A person starts on the screen that contains the start object, which is that object's
        // parent record.
        const TDataRef screen = start.getParent();
        std::unique_ptr<TGamePerson> person = factory_->makePerson(*this, record, screen);
        if (!person) {
            missing("persons");
            continue;
        }
        const int direction = start.getInt(XmlId::ObjectDirection);
        person->placeOn(screen, start.getPoint(XmlId::ObjectPosition), direction == kNoDirection ? kFacingDown : direction);
        persons_.push_back(std::move(person));
    }
    // Looked up after the loop, when the list is complete. The pointer stays valid because
    // persons_ holds each person through a unique_ptr. Without a first person, both the current
    // and the followed person stay null.
    TGamePerson* first = findPersonOrNone(gameData_.getRoot().getLink(XmlId::GameFirstPerson));
    if (!first) return;
    currentPerson_ = first;
    followedPerson_ = first;
    first->makeCurrent();
}

void TGame::setUpInterfaces() {
    // Loaded before setPersonFonts, which can only give a role to a font already in the list.
    getFontList().load(tableRecords(gameData_, TableIndex::Fonts));
    const TDataRef first = gameData_.getRoot().getLink(XmlId::GameFirstPerson);
    if (!first.isNull()) setPersonFonts(first);
    getFontList().useOverrideFont();
}

void TGame::setPersonFonts(const TDataRef& person) {
    TFontList& fonts = getFontList();
    fonts.setDefaultFont(person.getLink(XmlId::PersonFont));
    const TDataRef panel = person.getLink(XmlId::PersonCurrentInterface);
    // Without a panel the override font is left as it was.
    if (panel.isNull()) return;
    TDataRef font = panel.getLink(XmlId::BagTextFont);
    // The inventory's text font steps in when the panel has none. If that is missing too, there is
    // no override and useOverrideFont takes the default font.
    if (font.isNull()) font = person.getLink(XmlId::PersonCurrentInventory).getLink(XmlId::BagTextFont);
    fonts.setOverrideFont(font);
}

bool TGame::startGame(bool playIntro) {
    const TDataRef root = gameData_.getRoot();
    firstScreen_ = root.getLink(XmlId::FirstScreen);
    return TGameHost::playIntro(root.getPath(XmlId::GameIntro), playIntro, root.getBool(XmlId::GameFullScreenIntro));
}

void TGame::enterFirstScreen() {
    // Sounds are stopped before the screen is entered, so whatever the screen starts is not cut
    // off.
    if (TSoundManager* sounds = getSoundManager()) {
        sounds->stopAllExcept("", false);
        sounds->setLocked(0);
    }
    if (!firstScreen_.isNull()) screenView_.enterScreen(firstScreen_, false, false, true);
}

void TGame::runStartAction() {
    TRunningAction entry(engine_, gameData_.getRoot().getLink(XmlId::GameStartAction));
    if (entry.action.isNull()) return;
    // The first step runs at once. An action that finishes in it is done here; a longer one joins
    // the running actions and continues from there.
    entry.step();
    if (!entry.isFinished()) engine_.actions().startAction(entry);
}
