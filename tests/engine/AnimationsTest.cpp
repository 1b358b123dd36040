/*
 * Checks the list of running animations: frame timing, direction, loops, movement, pausing, saving
 * and mirrored copies. Tests build an animation record under one door object, start it, and step
 * the harness clock and the list together through tick. An instance gets its first frame at the
 * first tick after its start, and it is deleted by the list when its loops are over. Pointers
 * returned by start are therefore good only while the instance is still listed.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "EngineHarness.h"
#include "engine/AnimationRecord.h"
#include "engine/ElementLookup.h"
#include "engine/RunningAnimations.h"
#include "engine/SceneElement.h"
#include "schema/TableIndex.h"
#include "schema/tables/FieldRow.h"
#include "store/DataRefList.h"
#include "store/SpriteDef.h"

namespace {

// An element that hears of its animations' deletion, and may start one again at once.
class TListeningElement : public TSceneElement {
public:
    using TSceneElement::TSceneElement;
    int removals = 0;
    // While this is null the element only counts removals; a test sets it to make the element
    // start an animation from inside the removal.
    TRunningAnimations* restartIn = nullptr;
    TDataRef restart;

    // The base class lets go of the old animation first. The new start then reaches the list while
    // it is still in the middle of a deletion, which is the case that must not upset it.
    void removeAnimation(TAnimationInstance* animation) override {
        ++removals;
        TSceneElement::removeAnimation(animation);
        if (restartIn) restartIn->startAnimation(restart, getObject(), false, 100);
    }
};

// Knows a single element and answers null for other records, as it also does until a test has set
// the element.
class TOneElementLookup : public TElementLookup {
public:
    TSceneElement* element = nullptr;
    TSceneElement* findElement(const TDataRef& record) override {
        return element && element->getObject() == record ? element : nullptr;
    }
};

class AnimationsTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the address of lookup is usable
    // although it is declared last.
    AnimationsTest() { list().setAnimationGame(&lookup); }

    TRunningAnimations& list() { return h.engine.animations(); }
    // An animation of the door with one picture per position, frames 10 wide.
    TDataRef animation(const std::vector<TPoint>& positions, int pause = 100, int loops = 1) {
        TDataRef record = h.game.createObject(TableIndex::Animations, door, XmlId::ObjectAnimations);
        std::vector<TSpriteDef> pictures;
        for (const TPoint& p : positions) {
            TSpriteDef picture;
            picture.setPath(TFilePath("frame.png"));
            // The right and bottom edges are inclusive: 0 to 9 is 10 wide and 0 to 19 is 20 high.
            // The mirroring tests count on that width.
            picture.setRect(TRect{0, 0, 9, 19});
            picture.setPosition(p, 0);
            pictures.push_back(picture);
        }
        record.setSprites(XmlId::AnimationSprites, pictures);
        record.setInt(XmlId::AnimationPause, pause);
        record.setInt(XmlId::AnimationNumberOfLoops, loops);
        return record;
    }
    // Zero loops makes the animation endless, as it does for animation().
    TDataRef threeFrames(int loops = 1) { return animation({{0, 0}, {0, 0}, {0, 0}}, 100, loops); }
    TRunningAnimation* start(const TDataRef& record, bool opposite = false, int16_t size = 100) {
        return list().startAnimation(record, door, opposite, size);
    }
    // Moves the clock before the list looks at it. With 0 ms the list just acts on the present
    // time, which is enough to show the first frame.
    void tick(int ms = 0) {
        h.clock.advance(static_cast<uint32_t>(ms));
        list().tickAnimations(h.engine);
    }
    // The frames shown by ticks every 100 ms until the instance ends (at most limit ticks).
    std::vector<int> framesUntilEnd(TRunningAnimation* instance, int limit = 50) {
        // The list must hold no other animation, since an empty list is the sign of the end. The
        // instance is read only after the list is found not empty, because the tick may have
        // deleted it. The first step takes 0 ms, so frame 0 of the result is the starting frame.
        std::vector<int> frames;
        for (int i = 0; i < limit && !list().instances().empty(); ++i) {
            tick(i == 0 ? 0 : 100);
            if (!list().instances().empty()) frames.push_back(instance->currentFrame());
        }
        return frames;
    }

    TEngineHarness h;
    // Made from h, so it has to be declared after it.
    TDataRef door = h.build.addObject(h.screen, "Door", "door.png", TRect{0, 0, 9, 9});
    TOneElementLookup lookup;
};

// With pauses of 100 ms the frame changes at exactly 100, not at 99. Frame 2 keeps its full pause
// too; only then does the instance go and its linked action get queued.
TEST_F(AnimationsTest, FramesFollowTheirPausesAndTheEndStartsTheAction) {
    TDataRef record = threeFrames();
    TDataRef action = h.action("After", {{7}});
    record.setLink(XmlId::AnimationAction, action);
    TRunningAnimation* instance = start(record);
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->hasFrame());
    tick();
    EXPECT_EQ(instance->currentFrame(), 0);
    tick(99);
    EXPECT_EQ(instance->currentFrame(), 0);
    tick(1);
    EXPECT_EQ(instance->currentFrame(), 1);
    tick(100);
    EXPECT_EQ(instance->currentFrame(), 2);
    EXPECT_TRUE(h.engine.actions().queued().empty());
    tick(100);
    EXPECT_TRUE(list().instances().empty());
    ASSERT_EQ(h.engine.actions().queued().size(), 1u);
    EXPECT_EQ(h.engine.actions().queued()[0].action, action);
}

// The record's flag and the flag given at the start cancel each other: one of them alone plays 2,
// 1, 0, both together play 0, 1, 2.
TEST_F(AnimationsTest, OppositeDirectionPlaysTheFramesBackwards) {
    struct TRow {
        bool recordOpposite, startOpposite;
        std::vector<int> frames;
    };
    const TRow rows[] = {{false, true, {2, 1, 0}}, {true, false, {2, 1, 0}}, {true, true, {0, 1, 2}}};
    for (const TRow& row : rows) {
        TDataRef record = threeFrames();
        record.setBool(XmlId::AnimationOppositeDirection, row.recordOpposite);
        EXPECT_EQ(framesUntilEnd(start(record, row.startOpposite)), row.frames);
    }
}

// The lamp's record has one loop of 300 ms, yet it still runs after ten ticks because its owner is
// a fixture. The finite one needs 1500 ms and is still running as well. The screen change removes
// just the endless animation of the door, and the finite one may play to its end.
TEST_F(AnimationsTest, EndlessAndFixtureAnimationsLoopButOnlyFixturesSurviveAScreenChange) {
    TDataRef endless = threeFrames(0);
    TDataRef finite = threeFrames(5);
    TDataRef fixture = h.build.addObject(h.screen, "Lamp", "lamp.png", TRect{0, 0, 9, 9});
    fixture.setBool(XmlId::ObjectIsFixture, true);
    TDataRef lamp = threeFrames(1);
    start(endless);
    start(finite);
    TRunningAnimation* lit = list().startAnimation(lamp, fixture, false, 100);
    for (int i = 0; i < 10; ++i) tick(100);
    EXPECT_EQ(list().instances().size(), 3u);
    EXPECT_TRUE(lit->isEndless());
    list().dropScreenAnimations();
    ASSERT_EQ(list().instances().size(), 2u);
    EXPECT_EQ(list().instances()[0]->record(), finite);
    EXPECT_EQ(list().instances()[1]->record(), lamp);
}

// Four frames in three loops must give twelve pictures. Neighbours are compared within a loop
// only, since the first frame of a loop may equal the last of the one before.
TEST_F(AnimationsTest, RandomOrderNeverRepeatsAFrameAndShowsEachLoopInFull) {
    TDataRef record = animation({{0, 0}, {0, 0}, {0, 0}, {0, 0}}, 100, 3);
    record.setBool(XmlId::AnimationRandomOrder, true);
    const std::vector<int> frames = framesUntilEnd(start(record));
    EXPECT_EQ(frames.size(), 12u);
    for (size_t i = 1; i < frames.size(); ++i)
        if (i % 4 != 0) {
            EXPECT_NE(frames[i], frames[i - 1]) << i;
        }
}

// With one frame there is no different one to choose, so the search for a next frame must give up
// and end the loop. Two loops show frame 0 twice.
TEST_F(AnimationsTest, ASingleFrameInRandomOrderStillEndsItsLoop) {
    TDataRef record = animation({{0, 0}}, 100, 2);
    record.setBool(XmlId::AnimationRandomOrder, true);
    EXPECT_EQ(framesUntilEnd(start(record)), (std::vector<int>{0, 0}));
}

// The second frame lies 40 to the right. The ticks show frame 0, frame 1, frame 0 at 140, frame 1,
// and frame 0 at 180, so two finished loops have moved the start from 100 by 80. With the reset
// flag it is back at 100 each time.
TEST_F(AnimationsTest, TheLastFramesOffsetCarriesTheAnimationOnUnlessResetPosition) {
    for (const bool reset : {false, true}) {
        TDataRef record = animation({{0, 0}, {40, 0}}, 100, 0);
        record.setPoint(XmlId::AnimationPosition, TPoint{100, 50});
        record.setBool(XmlId::AnimationResetPosition, reset);
        TRunningAnimation* instance = start(record);
        tick();
        for (int i = 0; i < 4; ++i) tick(100);
        EXPECT_EQ(instance->position().x, reset ? 100 : 180) << reset;
        EXPECT_EQ(instance->currentSpritePosition().x, reset ? 100 : 180) << reset;
        // The animation is endless and would otherwise still be in the list during the second
        // round.
        list().stopAnimation(record);
    }
}

// At 50 percent the offsets are 7.5 and -7.5, which become 8 and -8, giving 108 and 92. Cutting
// off the fraction would give 107 and 93.
TEST_F(AnimationsTest, ScaledFramesRoundHalvesAwayFromZero) {
    TDataRef record = animation({{15, -15}}, 100, 0);
    record.setPoint(XmlId::AnimationPosition, TPoint{100, 100});
    TRunningAnimation* instance = start(record, false, 50);
    tick();
    EXPECT_EQ(instance->currentSpritePosition().x, 108);
    EXPECT_EQ(instance->currentSpritePosition().y, 92);
}

// A refused start returns null and leaves the list as it was, so callers have to check the result.
TEST_F(AnimationsTest, ARunningRecordOrOneWithoutPicturesStartsNothing) {
    TDataRef record = threeFrames();
    EXPECT_NE(start(record), nullptr);
    EXPECT_EQ(start(record), nullptr);
    EXPECT_EQ(start(animation({})), nullptr);
    EXPECT_EQ(start(TDataRef()), nullptr);
    EXPECT_EQ(list().instances().size(), 1u);
    EXPECT_TRUE(list().isAnimationRunning(record));
}

TEST_F(AnimationsTest, ALoopRandomAnimationShowsNothingForFiveToTwentySeconds) {
    TDataRef record = threeFrames(0);
    record.setBool(XmlId::AnimationLoopRandom, true);
    TRunningAnimation* instance = start(record);
    int waited = 0;
    // Ends with waited equal to the time at which the first frame appeared. The limit of 30000
    // keeps the test from hanging if none comes.
    for (; waited < 30000 && !instance->hasFrame(); waited += 10) tick(10);
    EXPECT_GE(waited, 5000);
    EXPECT_LT(waited, 20000);
}

// Frame 0 has used 60 ms when the pause begins. The 5000 ms in between do not count, so 39 more
// make 99 and the next one completes the 100.
TEST_F(AnimationsTest, PausedAnimationsStandStillAndThePauseDoesNotCount) {
    TRunningAnimation* instance = start(threeFrames());
    tick();
    tick(60);
    list().pauseAllAnimations();
    tick(5000);
    EXPECT_EQ(instance->currentFrame(), 0);
    list().resumeAllAnimations();
    tick(39);
    EXPECT_EQ(instance->currentFrame(), 0);
    tick(1);
    EXPECT_EQ(instance->currentFrame(), 1);
}

// Each deletion makes the element start the standing animation again. After a normal end and after
// a screen change that leaves one instance.
TEST_F(AnimationsTest, DeletionTellsTheOwnerWhichMayStartAgainSafely) {
    TListeningElement element(door);
    lookup.element = &element;
    TDataRef standing = threeFrames(0);
    element.restartIn = &list();
    element.restart = standing;
    start(threeFrames());
    for (int i = 0; i < 4; ++i) tick(100);
    EXPECT_EQ(element.removals, 1);
    ASSERT_EQ(list().instances().size(), 1u);
    EXPECT_EQ(list().instances()[0]->record(), standing);
    list().dropScreenAnimations();
    EXPECT_EQ(element.removals, 2);
    EXPECT_EQ(list().instances().size(), 1u);
    // Clearing must leave the list empty although the element asks for a new start during it; the
    // third removal is the last one.
    list().clearAnimations();
    EXPECT_EQ(element.removals, 3);
    EXPECT_TRUE(list().instances().empty());
}

// Played backwards, the run is 30 ms into frame 1 when it is paused. Just this finite run is
// stored, not the endless one, and the paused second does not count. After the restore 69 ms make
// 99, and one more brings frame 0, so the direction, which goes on backwards, was kept too.
TEST_F(AnimationsTest, AStoredAnimationGoesOnWhereItWasAfterARestore) {
    TDataRef record = threeFrames(2);
    start(record, true, 80);
    start(threeFrames(0));
    tick();
    tick(100);
    tick(30);
    list().pauseAllAnimations();
    tick(1000);
    list().storeAnimations();
    TDataRefList saved;
    h.game.getTableObjects(TableIndex::AnimationsSave, saved, false);
    ASSERT_EQ(saved.count(), 1);
    const TDataRef state = saved.at(0);
    EXPECT_EQ(state.getLink(kSavedObjectId), record);
    EXPECT_EQ(state.getInt(XmlId::AnimationCurrentSpriteIndex), 1);
    EXPECT_EQ(state.getInt(XmlId::AnimationCalledTime), 30);
    // Still 2, because the first loop had not ended at the time of the save.
    EXPECT_EQ(state.getInt(XmlId::AnimationLoops), 2);
    EXPECT_EQ(state.getLink(XmlId::AnimationOwner), door);
    // The restore replaces the whole list: the endless animation that was running is gone
    // afterwards.
    list().restoreAnimations(h.game);
    ASSERT_EQ(list().instances().size(), 1u);
    TRunningAnimation* restored = list().instances()[0].get();
    EXPECT_EQ(restored->owner(), door);
    EXPECT_EQ(restored->currentFrame(), 1);
    tick(69);
    EXPECT_EQ(restored->currentFrame(), 1);
    tick(1);
    EXPECT_EQ(restored->currentFrame(), 0);
    EXPECT_EQ(list().findAnimationOfOwner(door), restored);
}

// Three pictures make 0 to 2 the valid frames. With 7 or -5, one loop left and a waited time far
// above the pause, the first tick must end the animation instead of reading a picture that does
// not exist.
TEST_F(AnimationsTest, RestoredFramesOutsideThePicturesEndTheLoopAndDuplicatesAreIgnored) {
    for (const int frame : {7, -5}) {
        TDataRef record = threeFrames();
        TDataRef state = record.newSavedObject(TableIndex::AnimationsSave);
        state.setInt(XmlId::AnimationCurrentSpriteIndex, frame);
        state.setInt(XmlId::AnimationLoops, 1);
        state.setInt(XmlId::AnimationCalledTime, 1000);
        // A second state for the same record, which the restore has to ignore because that record
        // is already running.
        record.newSavedObject(TableIndex::AnimationsSave);
        list().restoreAnimations(h.game);
        EXPECT_EQ(list().instances().size(), 1u);
        tick();
        EXPECT_TRUE(list().instances().empty()) << frame;
        // Both saved objects are deleted before the next round, whose restore would otherwise
        // bring this record back as well.
        state.deleteObject();
        TDataRefList rest;
        h.game.getTableObjects(TableIndex::AnimationsSave, rest, false);
        for (int i = 0; i < rest.count(); ++i) {
            TDataRef each = rest.at(i);
            each.deleteObject();
        }
    }
}

// The second picture covers 30 to 40. Reflected about 15 it covers -10 to 0, so its left edge
// becomes 2 * 15 - 30 - 10 = -10. Heights do not change, and a record without pictures has its
// last frame at 0.
TEST_F(AnimationsTest, MirroringReflectsPicturesAboutTheFirstOne) {
    TDataRef record = animation({{10, 5}, {30, 7}});
    record.setPoint(XmlId::AnimationCenter, TPoint{15, 100});
    mirrorAnimation(record, true);
    std::vector<TSpriteDef> pictures;
    record.getSprites(XmlId::AnimationSprites, pictures);
    // Mirror line x = 15 (first picture from 10, 10 wide).
    EXPECT_EQ(pictures[0].getPosition().x, 10);
    EXPECT_EQ(pictures[1].getPosition().x, -10);
    EXPECT_EQ(pictures[1].getPosition().y, 7);
    EXPECT_TRUE(pictures[1].isMirrored());
    EXPECT_EQ(record.getPoint(XmlId::AnimationCenter).x, 15);
    EXPECT_EQ(lastFramePosition(record).x, -10);
    EXPECT_EQ(lastFramePosition(animation({})).x, 0);
}

// The listed record has no pictures of its own, only a link to the one to mirror. Playing it
// yields a separate copy, so the linked record stays unmirrored. Here the line is x = 5, which
// takes the second picture from 20 to -20.
TEST_F(AnimationsTest, AMirroredCopyIsMadeOncePerListedRecordAndKnowsItsOwner) {
    TDataRef mirror = animation({{0, 0}, {20, 0}});
    TDataRef listed = animation({});
    listed.setLink(XmlId::AnimationMirror, mirror);
    TMirroredAnimations& mirrors = list().mirrors();
    const TDataRef copy = mirrors.recordToPlay(listed);
    ASSERT_FALSE(copy.isNull());
    EXPECT_NE(copy, mirror);
    // Asking again must hand back the same copy; otherwise each start would add another record to
    // the game.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(mirrors.recordToPlay(listed), copy);
    std::vector<TSpriteDef> pictures;
    copy.getSprites(XmlId::AnimationSprites, pictures);
    EXPECT_TRUE(pictures[0].isMirrored());
    EXPECT_EQ(pictures[1].getPosition().x, -20);
    EXPECT_EQ(mirrors.listedRecordOf(copy), listed);
    EXPECT_EQ(mirrors.ownerOf(copy), door);
    // A record without a mirror link is played as it is, with no copy made.
    EXPECT_EQ(mirrors.recordToPlay(mirror), mirror);
}

}  // namespace
