// Save files are shared between players: loading arbitrary bytes as a save file onto a fixed,
// running game must neither crash, hang nor allocate without bound, and a failed load leaves
// the game as it was. Each input is a bookmark loaded by a new game controller, through the
// whole load: the save archive, the state member read over the game, and the restore.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/Log.h"
#include "engine/EnginePartsFactory.h"
#include "engine/Game.h"
#include "engine/HostPlatform.h"
#include "engine/SaveFolder.h"
#include "engine/WindowState.h"
#include "files/Directories.h"
#include "graphics/RendererGuard.h"
#include "graphics/WindowFrame.h"
#include "schema/GameFileWriter.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"

namespace {

constexpr int kBookmark = 1;

class TQuietLog : public TLogSink {
public:
    void write(const std::string&) override {}
};

class TFixedWindow : public TWindowFrame {
public:
    TRect getWindowRect() const override { return TRect{0, 0, 640, 480}; }
    TRect getClientRect() const override { return TRect{0, 0, 640, 480}; }
    void setVisible(bool) override {}
    void move(int, int, int, int, bool) override {}
};

// A desktop without a screen: the window exists only as its size.
class THeadlessPlatform : public THostPlatform {
public:
    bool createGameWindow(TWindowState& state) override {
        state.window = &window_;
        return true;
    }
    void showWindow(TWindowState&) override {}
    void showSystemCursor(bool) override {}
    void messageBox(const std::string&, const std::string&, unsigned) override {}
    TSoundEventPoster* soundEvents() override { return nullptr; }

private:
    TFixedWindow window_;
};

// The game: two screens, a door with a condition and an animation on the first, and a person
// who starts at the door.
void buildGame(TKorvantineAdventure& game) {
    TDataRef root = game.getRoot();
    root.setPoint(XmlId::WindowResolution, TPoint{640, 480});
    TDataRef hall = game.createObject(TableIndex::Screens, root, XmlId::ScreenLinks);
    hall.setName("Hall");
    game.createObject(TableIndex::Screens, root, XmlId::ScreenLinks).setName("Yard");
    root.setLink(XmlId::FirstScreen, hall);
    TDataRef door = game.createObject(TableIndex::Objects, hall, XmlId::ScreenObjects);
    door.setName("Door");
    door.setPoint(XmlId::ObjectPosition, TPoint{300, 400});
    game.createObject(TableIndex::Conditions, door, XmlId::ObjectConditions).setBool(XmlId::ConditionIsVariable, true);
    game.createObject(TableIndex::Animations, door, XmlId::ObjectAnimations).setName("Glow");
    TDataRef hero = game.createObject(TableIndex::Persons, root, XmlId::PersonLinks);
    hero.setName("Hero");
    hero.setLink(XmlId::PersonStartObject, door);
    root.setLink(XmlId::GameFirstPerson, hero);
}

// The game file and save folder in a directory of their own, and the renderer the games draw
// with, for the whole run.
class TFixture {
public:
    TFixture() {
        setLogSink(&quiet_);
        char pattern[] = "/tmp/save-fuzz-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) std::abort();
        path_ = std::string(pattern) + "/";
        setTempDirectory(path_ + "tmp");
        TKorvantineAdventure game;
        buildGame(game);
        gameFile_ = path_ + "game.kvd";
        if (!writeGameFile(game, gameFile_)) std::abort();
    }
    ~TFixture() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    // A new controller running the game on its first screen; null when it cannot start.
    std::unique_ptr<TGame> startGame() {
        THostParts parts;
        parts.platform = &platform_;
        auto game = std::make_unique<TGame>(std::move(parts), std::make_unique<TEnginePartsFactory>());
        window_ = TWindowState();
        if (!game->setGameFile(window_, gameFile_, false) || !game->initialize("") || !game->startGame(false))
            return nullptr;
        game->enterFirstScreen();
        makeDirectory(getSaveDirectory());
        return game;
    }

private:
    TQuietLog quiet_;
    std::string path_;
    std::string gameFile_;
    THeadlessPlatform platform_;
    TWindowState window_;
    TRendererGuard renderer_ = TRendererGuard::pictureLoader();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TFixture fixture;
    std::unique_ptr<TGame> game = fixture.startGame();
    if (!game) std::abort();
    std::FILE* file = std::fopen(saveFileName(true, kBookmark).c_str(), "wb");
    if (file == nullptr) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    const TDataRef screen = game->currentScreen();
    if (!game->loadGame(kBookmark) && game->currentScreen() != screen) std::abort();
    game->tick();
    return 0;
}
