#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/CursorAdapter.h"
#include "engine/EnginePartsFactory.h"
#include "engine/LoadingScreenAdapter.h"

// A game controller made with the engine's own parts over the recording renderer, recording
// sound players and a test clock, as the program entry makes it.
class TWiredGame {
public:
    TTestClock clock{1000};
    TRandom random;
    TSceneRecordingGraphics graphics;
    std::vector<std::string> sounds;
    TRecordingPlatform platform{graphics.events};
    TRendererGuard renderer{&graphics};
    TWindowState window;
    std::unique_ptr<TGame> game;

    TWiredGame() {
        THostParts parts;
        parts.platform = &platform;
        auto cursor = std::make_unique<TCursorAdapter>();
        TCursorManager& cursorManager = cursor->manager();
        parts.cursor = std::move(cursor);
        parts.loadingScreen = std::make_unique<TLoadingScreenAdapter>();
        parts.sounds = std::make_unique<TSoundManager>(std::make_unique<TRecordingSoundPlayers>(sounds));
        game = std::make_unique<TGame>(std::move(parts), std::make_unique<TEnginePartsFactory>(&cursorManager),
                                       &clock, &random);
    }
    // One pass of the main loop after ms: mouse move at the last position, tick, frame.
    void frame(uint32_t ms = 40) {
        clock.advance(ms);
        game->dispatchMouseEvent(MouseMessage::kMove, window.mouse.x, window.mouse.y);
        game->tick();
        game->renderFrame();
    }
    void click(TPoint p) {
        window.mouse = p;
        game->dispatchMouseEvent(MouseMessage::kMove, p.x, p.y);
        game->dispatchMouseEvent(MouseMessage::kLeftUp, p.x, p.y);
    }
};

// S1 of the start game gets a walkable area with one point, and Hero his walking frames.
inline void addFloor(TKorvantineAdventure& game, TGameBuilder& build) {
    TDataRef screen = recordNamed(game, TableIndex::Screens, "S1");
    screen.setPoints(XmlId::ScreenBorderPoints, {{20, 80}, {620, 80}, {620, 460}, {20, 460}});
    build.addPoint(screen, TPoint{320, 440}, 100);
    TDataRef hero = recordNamed(game, TableIndex::Persons, "Hero");
    build.setWalkFrames(hero, "hero.png", TRect{0, 0, 31, 63});
}
