#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/CutsceneSkip.h"
#include "schema/TableIndex.h"

namespace {

class CutsceneSkipTest : public ::testing::Test {
protected:
    TActionLists& lists() { return h.engine.actions(); }

    TEngineHarness h;
};

TEST_F(CutsceneSkipTest, SkipsTheRunningCutsceneAndSettlesTheGame) {
    TDataRef person = h.person("P");
    h.services.person = person;
    h.services.screen = h.screen;
    TDataRef v = h.value("V", 0);
    h.start(h.action("cut", {{Cmd::BeginCutscene},
                             {Cmd::ShowText, h.text("T")},
                             {Cmd::PlaySound},
                             {Cmd::EndCutscene},
                             {Cmd::SetValue, v, 0, 7}}));
    h.tick();
    h.services.calls.clear();
    skipCutscene(h.engine);
    EXPECT_EQ(h.services.calls,
              (std::vector<std::string>{"cutscene off", "showCursor", "showPanels", "finishAllWalking",
                                        "finishScrollToPoint", "resetPointerState", "stopAllTexts",
                                        "switchPerson fade P S1", "setPendingScroll (-1,-1)"}));
    EXPECT_EQ(h.number(v), 0);
    h.tick();
    EXPECT_EQ(h.number(v), 7);
}

TEST_F(CutsceneSkipTest, AWaitAfterTheCutsceneLastsItsFullTime) {
    TDataRef v = h.value("V", 0);
    h.start(h.action("cut", {{Cmd::BeginCutscene},
                             {Cmd::Wait, TDataRef(), 5000},
                             {Cmd::EndCutscene},
                             {Cmd::Wait, TDataRef(), 1000},
                             {Cmd::SetValue, v, 0, 1}}));
    h.tick();
    h.clock.advance(3000);
    skipCutscene(h.engine);
    h.tick();
    h.clock.advance(1000);
    h.tick();
    EXPECT_EQ(h.number(v), 0);
    h.clock.advance(1);
    h.tick();
    EXPECT_EQ(h.number(v), 1);
}

TEST_F(CutsceneSkipTest, NothingWhenTheCutsceneActionDoesNotRun) {
    h.start(h.action("cut", {{Cmd::BeginCutscene}, {Cmd::EndCutscene}}));
    h.tick();
    h.tick();
    h.services.calls.clear();
    skipCutscene(h.engine);
    EXPECT_TRUE(h.services.calls.empty());
}

TEST_F(CutsceneSkipTest, ARunThatHasNotWaitedSkipsFromItsFirstPart) {
    TDataRef v = h.value("V", 0);
    TDataRef record = h.action("cut", {{Cmd::SetValue, v, 1, 1}, {Cmd::BeginCutscene}, {Cmd::EndCutscene}});
    lists().setCutsceneActionId(record.getId());
    h.start(record);
    lists().moveQueuedActions();
    skipCutscene(h.engine);
    EXPECT_EQ(h.number(v), 1);
    // Finished by the skip, so erased at once.
    EXPECT_TRUE(lists().running().empty());
}

TEST_F(CutsceneSkipTest, AnimationsStartedInTheCutsceneAreUndone) {
    TDataRef person = h.person("P");
    TDataRef outfit = person.getLink(XmlId::PersonCurrentOutfit);
    TDataRef animation = h.game.createObject(TableIndex::Animations, outfit, XmlId::OutfitPersonAnimations);
    TDataRef screenAnimation = h.game.createObject(TableIndex::Animations, h.screen, XmlId::ObjectAnimations);
    screenAnimation.setName("Flag");
    h.start(h.action("cut", {{Cmd::StartAnimation, screenAnimation},
                             {Cmd::BeginCutscene},
                             {Cmd::StartAnimation, screenAnimation},
                             {Cmd::PersonAnimation, animation},
                             {Cmd::Wait, TDataRef(), 1000},
                             {Cmd::StartAnimation, screenAnimation},
                             {Cmd::EndCutscene}}));
    h.tick();
    h.services.calls.clear();
    skipCutscene(h.engine);
    EXPECT_EQ(h.services.count("stopAnimation Flag"), 1);
    EXPECT_EQ(h.services.count("endCommandedAnimation P"), 1);
}

}  // namespace
