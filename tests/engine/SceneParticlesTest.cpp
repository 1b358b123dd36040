/*
 * Checks when the particle effects of screens and objects are stepped, placed and drawn. A test
 * links an effect to a record, enters a screen, moves the fake clock and reads what the recording
 * renderer noted for each particle draw. Entering a screen already draws once, so the counts start
 * from that draw. Time reaches the effects only through the clock, and a step shows up as one more
 * live particle.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "GameHarness.h"
#include "SceneRecordingGraphics.h"
#include "engine/Conditions.h"
#include "engine/ScreenView.h"
#include "fixtures/GamePictures.h"
#include "graphics/RendererGuard.h"
#include "graphics/ViewRecord.h"
#include "schema/TableIndex.h"
#include "support/TempDir.h"

namespace {

class SceneParticlesTest : public ::testing::Test {
protected:
    SceneParticlesTest() { writeFixturePicture(dir.file("o.png"), 10, 10, 0xff0000ff); }
    // currentView is global, so it is reset here to keep one test's view out of the next.
    void TearDown() override { currentView.reset(); }

    // An effect of one emitter that emits one particle a step and keeps them all, so that its
    // live count tells the steps made: one at loading, then one per 25 ms step.
    TDataRef effect() {
        TDataRef root = h.game.getRoot();
        TDataRef container = h.game.createObject(TableIndex::ParticleContainers, root, XmlId::ParticleContainerLinks);
        TDataRef particle = h.game.createObject(TableIndex::Particles, container, XmlId::ParticleSystemsLinks);
        // 100 is above the 42 particles that the longest run reaches (1 at loading, 40 steps, 1
        // step), so the limit never hides a step.
        particle.setInt(XmlId::PartMaxParticles, 100);
        particle.setFloat(XmlId::PartPerTime, 1.0f);
        particle.setInt(XmlId::PartMinLife, 1000);
        particle.setInt(XmlId::PartMaxLife, 1000);
        return container;
    }
    TDataRef object(const std::string& name) { return h.build.addObject(h.screen, name, dir.file("o.png"), TRect{0, 0, 9, 9}); }
    // The live particles of the last draw; -1 when nothing was drawn.
    int lastLive() const { return renderer.particleDraws.empty() ? -1 : renderer.particleDraws.back().live; }

    // Members are built from top to bottom and destroyed in reverse. The guard takes the
    // renderer's address and the view takes the harness's engine, so each must stay below what it
    // refers to.
    TTempDir dir;
    TSceneRecordingGraphics renderer;
    TRendererGuard current{&renderer};
    TEngineHarness h;
    TScreenView view{h.engine};
};

TEST_F(SceneParticlesTest, TheScreensParticlesComeAfterItsElements) {
    object("O");
    h.screen.setLink(XmlId::ScreenParticleSystem, effect());
    view.enterScreen(h.screen, false, false, false);
    view.draw();
    // One draw comes from entering and one from draw().
    ASSERT_EQ(renderer.particleDraws.size(), 2u);
    EXPECT_EQ(renderer.draws.size(), 2u);
    // The one object gives one sprite a draw. Two sprites before the second particle draw mean
    // that this frame's object was already drawn.
    EXPECT_EQ(renderer.particleDraws.back().spritesBefore, 2u);
    EXPECT_EQ(renderer.events.back(), "drawParticleSystem 0");
}

TEST_F(SceneParticlesTest, AnObjectsParticlesComeRightAfterTheObject) {
    // The later record is drawn first.
    object("front");
    object("back").setLink(XmlId::ObjectParticleSystem, effect());
    view.enterScreen(h.screen, false, false, false);
    // Only the draw of entering has happened. The sprite of "back" comes first, then its effect
    // with one sprite before it, then "front" as the second sprite.
    ASSERT_EQ(renderer.particleDraws.size(), 1u);
    EXPECT_EQ(renderer.particleDraws[0].spritesBefore, 1u);
    EXPECT_EQ(renderer.draws.size(), 2u);
    EXPECT_EQ(renderer.events.back(), "drawParticleSystem 0");
}

TEST_F(SceneParticlesTest, StepsFollowTheClockIn25MillisecondSteps) {
    struct TRow {
        uint32_t first;
        int firstSteps;
        uint32_t second;
        int secondSteps;
    };
    // 30 ms leave 5 for the next draw, 50 leave 25; a long pause makes at most 40 steps and
    // keeps only the fraction of a step.
    const TRow rows[] = {{0, 0, 24, 0},  {24, 0, 1, 1},   {30, 1, 19, 0},    {30, 1, 20, 1},
                         {50, 1, 0, 1},  {80, 3, 20, 1},  {10010, 40, 14, 0}, {10010, 40, 15, 1}};
    h.screen.setLink(XmlId::ScreenParticleSystem, effect());
    for (const TRow& row : rows) {
        // Entering again loads the effect anew with one particle, so the rows do not add up.
        view.enterScreen(h.screen, false, false, false);
        EXPECT_EQ(lastLive(), 1);
        h.clock.advance(row.first);
        view.draw();
        EXPECT_EQ(lastLive(), 1 + row.firstSteps) << row.first;
        h.clock.advance(row.second);
        view.draw();
        EXPECT_EQ(lastLive(), 1 + row.firstSteps + row.secondSteps) << row.first << " then " << row.second;
    }
}

TEST_F(SceneParticlesTest, TheCameraShiftFollowsTheScroll) {
    struct TRow {
        TPoint scroll;
        int windowHeight;
        // x is scroll.x * f and y is -scroll.y * f: 200 * 0.025 = 5 and -100 * 0.025 = -2.5. Half
        // the window height doubles f to 0.05, which gives 10 and -5.
        float x, y;
    };
    // f = z * zoom * -2 / height = -4 * 1.5 * -2 / 480 = 0.025.
    const TRow rows[] = {{{200, 100}, 480, 5.0f, -2.5f}, {{200, 100}, 240, 10.0f, -5.0f}, {{0, 0}, 480, 0.0f, 0.0f}};
    TDataRef screenEffect = effect();
    screenEffect.setFloat(XmlId::PartCameraZPos, -4.0f);
    screenEffect.setFloat(XmlId::PartCameraZoom, 1.5f);
    h.screen.setLink(XmlId::ScreenParticleSystem, screenEffect);
    // The object shares the screen's effect record, so both draws must show the same shift.
    object("O").setLink(XmlId::ObjectParticleSystem, screenEffect);
    view.enterScreen(h.screen, false, false, false);
    // A scene larger than the window leaves room to scroll to (200, 100).
    view.setSceneSize(1280, 960);
    for (const TRow& row : rows) {
        h.services.window = TPoint{640, row.windowHeight};
        view.setScrollX(static_cast<float>(row.scroll.x));
        view.setScrollY(static_cast<float>(row.scroll.y));
        // Drops the draws of entering and of the previous row, so that the count below is of one
        // frame.
        renderer.particleDraws.clear();
        view.draw();
        // The object's effect, then the screen's.
        ASSERT_EQ(renderer.particleDraws.size(), 2u);
        for (const auto& drawn : renderer.particleDraws) {
            EXPECT_FLOAT_EQ(drawn.cameraX, row.x) << row.windowHeight;
            EXPECT_FLOAT_EQ(drawn.cameraY, row.y) << row.windowHeight;
        }
    }
}

TEST_F(SceneParticlesTest, AnInactiveObjectDrawsNoneAndKeepsItsParticles) {
    TDataRef shown = h.condition("C", true);
    TDataRef record = object("O");
    record.setLink(XmlId::ObjectParticleSystem, effect());
    record.setLink(XmlId::ObjectCondition, shown);
    view.enterScreen(h.screen, false, false, false);
    h.clock.advance(30);
    view.draw();
    ASSERT_EQ(renderer.particleDraws.size(), 2u);
    // The recorded pointer leads to the object's own system, which can thus be watched while it is
    // not drawn. It is not used after the reactivation, which loads another effect.
    TParticleSystem& particles = *renderer.particleDraws.back().system;
    EXPECT_EQ(particles.getEmitter(0).getLiveCount(), 2);

    setConditionValue(shown, false);
    view.updateObjectStates();
    h.clock.advance(100);
    view.draw();
    EXPECT_EQ(renderer.particleDraws.size(), 2u);
    // The 100 ms passed without a step: a hidden effect stands still.
    EXPECT_EQ(particles.getEmitter(0).getLiveCount(), 2);

    // Activation loads the effect afresh; the clock ran on: 5 + 100 ms make four steps.
    setConditionValue(shown, true);
    view.updateObjectStates();
    view.draw();
    ASSERT_EQ(renderer.particleDraws.size(), 3u);
    EXPECT_EQ(lastLive(), 1 + 4);
}

TEST_F(SceneParticlesTest, AScreenWithoutParticlesDrawsNone) {
    TDataRef other = h.build.addScreen("S2", "s2.png", TPoint{640, 480});
    other.setLink(XmlId::ScreenParticleSystem, effect());
    view.enterScreen(other, false, false, false);
    EXPECT_EQ(renderer.particleDraws.size(), 1u);
    view.enterScreen(h.screen, false, false, false);
    h.clock.advance(100);
    view.draw();
    // The count stays at the one draw of S2, so its effect does not follow to a screen without
    // one.
    EXPECT_EQ(renderer.particleDraws.size(), 1u);
}

// The first screen's effect of a started game is drawn in its frames, within the screen's
// part of the frame.
TEST(SceneParticlesGameTest, AGamesScreenDrawsItsParticlesInEveryFrame) {
    TTempDir dir;
    TGameHarness h;
    const std::string file = writeStartGame(dir, "game.kvd", false, [](TKorvantineAdventure& game, TGameBuilder& build) {
        TDataRef screen = recordNamed(game, TableIndex::Screens, "S1");
        build.addParticleContainer(screen);
    });
    ASSERT_FALSE(file.empty());
    ASSERT_TRUE(h.game->setGameFile(h.window, file, false));
    ASSERT_TRUE(h.game->initialize(""));
    ASSERT_TRUE(h.game->startGame(false));
    h.game->enterFirstScreen();
    // Discards the events of starting up, so that the comparison below sees a single frame.
    h.take();
    h.window.mouse = TPoint{5, 5};
    h.clock.advance(40);
    h.frame();
    // The effect comes before the cursor, which therefore lies on top of it.
    EXPECT_EQ(h.take(), (TEvents{"beginScene", "drawParticleSystem 0", "cursor (5,5)", "endScene"}));
    // There is no fixture here to reset the global view.
    currentView.reset();
}

}  // namespace
