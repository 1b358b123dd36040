/*
 * Tests that persons and their animations survive a save game. The fixture builds a screen with
 * way points and two persons, and saveAndLoad writes their state to a file, wipes or moves what is
 * in memory, loads the file and restores. The tests then compare the restored persons with what
 * was noted before. They cover a walk, a follow and an animation under way, an outfit changed
 * after saving, and stored numbers out of range.
 */
#include <gtest/gtest.h>

#include <string>

#include "PersonHarness.h"
#include "support/TempDir.h"

namespace {

class PersonSaveTest : public ::testing::Test {
protected:
    PersonSaveTest() {
        // The border has a notch between x 300 and 340 that reaches down to y 300. A straight walk
        // at y 150 from one side to the other is blocked, so it has to go round by the points at y
        // 400.
        h.screen.setPoints(XmlId::ScreenBorderPoints, {{20, 80}, {300, 80}, {300, 300}, {340, 300}, {340, 80},
                                                       {620, 80}, {620, 460}, {20, 460}});
        TDataRef a = point({100, 100}, 50), b = point({100, 400}, 100), c = point({320, 400}, -1);
        TDataRef d = point({540, 400}, 100), e = point({540, 100}, 50);
        h.build.connect(a, b);
        h.build.connect(b, c);
        h.build.connect(c, d);
        h.build.connect(d, e);
        hero.setPath(XmlId::PersonWalkingSound, TFilePath("steps.wav"));
        h.services.person = hero;
    }
    TDataRef point(TPoint p, int size) { return h.build.addPoint(h.screen, p, size); }
    // Saves the persons and animations into a save file, loses them, loads the file and
    // restores them as the game's restore does: animations first.
    void saveAndLoad() {
        // The persons and animations must write their state into the records before the file is
        // saved. A failed ASSERT in here leaves only this helper, not the test that called it.
        for (const auto& person : h.persons) person->saveState();
        h.engine.animations().storeAnimations();
        ASSERT_TRUE(h.game.saveSaveGame(dir.file("savegame01.dat"), key));
        // With the saved animation records deleted, the restored animations can come only from the
        // file.
        TDataRefList saved;
        h.game.getTableObjects(TableIndex::AnimationsSave, saved, false);
        for (int i = 0; i < saved.count(); ++i) {
            TDataRef each = saved.at(i);
            each.deleteObject();
        }
        h.engine.animations().clearAnimations();
        // Moving everyone to another screen ensures that a correct position afterwards is the work
        // of the restore.
        for (const auto& person : h.persons) person->placeOnScreen(elsewhere, TPoint{5, 5}, 90);
        ASSERT_TRUE(h.game.loadSaveGame(dir.file("savegame01.dat"), nullptr, key, false));
        h.engine.animations().restoreAnimations(h.game);
        for (const auto& person : h.persons) person->restoreState();
    }

    TPersonHarness h;
    TTempDir dir;
    const std::string key = "save key";
    // The records are made by h, so they must be declared after it. They are ready when the
    // constructor body uses hero.
    TDataRef hero = h.personRecord("Hero");
    TDataRef guest = h.personRecord("Guest");
    TDataRef elsewhere = h.build.addScreen("Elsewhere", "else.png", TPoint{100, 100});
};

TEST_F(PersonSaveTest, WalksFollowsAndAnimationsGoOnAfterASaveGame) {
    TPerson& walker = h.addPerson(hero, h.screen, TPoint{100, 150});
    TPerson& waver = h.addPerson(guest, h.screen, TPoint{560, 440});
    TDataRef outfit = guest.getLink(XmlId::PersonCurrentOutfit);
    TDataRef wave = h.personAnimation(outfit, XmlId::OutfitPersonAnimations, "wave", -1);
    wave.setInt(XmlId::AnimationNumberOfLoops, 5);
    wave.setInt(XmlId::AnimationPause, 100);
    TDataRef arrived = h.action("Arrived", {{7}});
    waver.follow(walker, arrived, 80);
    waver.playAnimation(wave, TPerson::kCommanded, false);
    walker.walkTo(TPoint{500, 150}, false);
    // step ticks only the person it is given, so the waver needs a tick of its own. The five steps
    // make 200 ms against a pause of 100 ms, and the wave is then at frame 1.
    for (int i = 0; i < 5; ++i) {
        h.step(walker, 40);
        waver.tick();
    }
    const TPoint was = walker.getPosition();
    ASSERT_EQ(h.engine.animations().findAnimationOfOwner(guest)->currentFrame(), 1);
    // Counts the calls that begin with "play". After loading there must be exactly one more, as
    // the walking sound is started again once.
    const int plays = static_cast<int>(std::count_if(h.personServices.calls.begin(), h.personServices.calls.end(),
                                                     [](const std::string& c) { return c.rfind("play", 0) == 0; }));

    saveAndLoad();

    EXPECT_EQ(walker.getScreen(), h.screen);
    EXPECT_EQ(walker.getPosition().x, was.x);
    EXPECT_EQ(walker.getPosition().y, was.y);
    EXPECT_TRUE(walker.isWalking());
    EXPECT_TRUE(walker.isWalkingSoundPlaying());
    EXPECT_EQ(std::count_if(h.personServices.calls.begin(), h.personServices.calls.end(),
                            [](const std::string& c) { return c.rfind("play", 0) == 0; }),
              plays + 1);
    EXPECT_TRUE(waver.isPlayingCommandedAnimation());
    ASSERT_NE(waver.getCurrentAnimation(), nullptr);
    EXPECT_EQ(waver.getAnimationRecord(), wave);
    EXPECT_EQ(h.engine.animations().findAnimationOfOwner(guest)->currentFrame(), 1);
    // The restored person writes its state back first, so the follow is checked as the person now
    // holds it.
    waver.saveState();
    EXPECT_EQ(guest.getLink(XmlId::PersonFollowPerson), hero);
    EXPECT_EQ(guest.getInt(XmlId::PersonFollowReachDistance), 80);

    h.walkUntilStanding(walker, 40);
    EXPECT_EQ(walker.getPosition().x, 500);
    EXPECT_EQ(walker.getPosition().y, 150);
}

TEST_F(PersonSaveTest, AnOutfitChangedSinceTheSaveLeavesNoStrayAnimation) {
    TPerson& person = h.addPerson(hero, h.screen, TPoint{100, 150});
    const TDataRef saved = hero.getLink(XmlId::PersonCurrentOutfit);
    TDataRef other = h.game.createObject(TableIndex::Outfits, hero, XmlId::PersonOutfits);
    h.personAnimation(other, XmlId::OutfitStandingAnimations, "otherIdle", 270);
    for (const auto& each : h.persons) each->saveState();
    ASSERT_TRUE(h.game.saveSaveGame(dir.file("savegame02.dat"), key));
    // The change comes after the save and brings its own standing animation, which the load has to
    // get rid of.
    person.setOutfit(other, false);
    EXPECT_EQ(person.getAnimationRecord().getName(), "otherIdle");
    ASSERT_TRUE(h.game.loadSaveGame(dir.file("savegame02.dat"), nullptr, key, false));
    h.engine.animations().restoreAnimations(h.game);
    person.restoreState();
    EXPECT_EQ(hero.getLink(XmlId::PersonCurrentOutfit), saved);
    // Counts the animations owned by the hero: one if the person has a current animation,
    // otherwise none. A leftover of the other outfit would raise the count.
    int owned = 0;
    for (const auto& instance : h.engine.animations().instances()) owned += instance->owner() == hero ? 1 : 0;
    EXPECT_EQ(owned, person.getCurrentAnimation() ? 1 : 0);
}

TEST_F(PersonSaveTest, RestoredValuesOutsideTheirRangeAreMended) {
    TPerson& person = h.addPerson(hero, h.screen, TPoint{100, 150});
    person.saveState();
    struct TRow {
        int direction, state, frame;
        int restoredDirection, restoredFrame;
    };
    // Directions 99 and -4 become -1, and the frame is then -1 too, even from a stored 0.
    // Direction 2 is kept, and its frame 9 is cut to 1, the last of two frames. Whatever state is
    // stored, the person ends up standing.
    const TRow rows[] = {{99, 1, 50, -1, -1}, {-4, 7, 0, -1, -1}, {2, 0, 9, 2, 1}, {1, 2, -8, 1, -1}};
    for (const TRow& row : rows) {
        hero.setInt(XmlId::PersonDirectionIndex, row.direction);
        hero.setInt(XmlId::PersonState, row.state);
        hero.setInt(XmlId::PersonCurrentSprite, row.frame);
        person.restoreState();
        EXPECT_EQ(person.getDirectionIndex(), row.restoredDirection) << row.direction;
        EXPECT_EQ(person.getFrameIndex(), row.restoredFrame) << row.frame;
        EXPECT_EQ(person.getWalkState(), TPerson::kStandingState) << row.state;
        EXPECT_FALSE(person.isWalking());
    }
}

}  // namespace
