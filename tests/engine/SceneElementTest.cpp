/*
 * Tests how a scene element answers commands, hits, drawing and attached animations. The fixture
 * puts a fake person, command bag and command state around one object record, and handleCommand
 * either queues an action in the engine, sends the person walking or asks for a comment. The
 * finishCommand tests look at what follows: whether the bag returns to its standard command and
 * what becomes of the item. State, bag and person are shared within a test, so some tests reset
 * them between calls.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "FakeAnimation.h"
#include "FakeCommandState.h"
#include "engine/SceneElement.h"
#include "schema/TableIndex.h"
#include "store/DataRefList.h"

namespace {

// An element whose actions are those of its record's ObjectActions.
class TTestElement : public TSceneElement {
public:
    explicit TTestElement(const TDataRef& record) : TSceneElement(record) {
        setArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
        // The position is the spot where the person has to stand. It lies below the area, which
        // ends at y = 10.
        setPosition(TPoint{5, 20});
    }
    void getActions(TDataRefList& out) const override {
        getObject().getLinkList(XmlId::ObjectActions, out);
    }
};

class SceneElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.screenRecord = h.screen;
        state.personElement = &person;
        state.commandBag = &bag;
        // The standard and the selected command are different buttons, so a return to the standard
        // one can be seen.
        bag.standard = h.build.addButton(bagRecord, "Walk", 1);
        bagRecord.setLink(XmlId::BagStandardCommand, bag.standard);
        use = h.build.addButton(bagRecord, "Use", 1);
        bag.selected = use;
        state.commandRecord = use;
    }
    // Ties the action to the selected command; the type decides whether the person must be at the
    // element first.
    TDataRef addAction(int type) {
        TDataRef action = h.build.addAction(object, XmlId::ObjectActions, type);
        action.setLink(XmlId::ActionCommand, use);
        return action;
    }
    void personAtElement(bool at) { person.setPosition(at ? element.getPosition() : TPoint{300, 300}); }

    TEngineHarness h;
    TDataRef object = h.build.addObject(h.screen, "O1", "o1.png", TRect{0, 0, 10, 10});
    TDataRef bagRecord = h.build.addBag("Commands", false);
    TDataRef use;
    TTestElement element{object};
    TFakePerson person;
    TFakeBag bag;
    TFakeCommandState state;
};

TEST_F(SceneElementTest, ACommandAtTheElementStartsOnlyWithThePersonThere) {
    addAction(6);
    personAtElement(false);
    element.handleCommand(state, h.engine);
    EXPECT_TRUE(h.engine.actions().queued().empty());
    // The action is not queued yet. The person is sent off with the order to perform it on
    // arrival.
    EXPECT_EQ(person.calls, std::vector<std::string>{"walk O1 and perform"});
    personAtElement(true);
    element.handleCommand(state, h.engine);
    EXPECT_EQ(h.engine.actions().queued().size(), 1u);
}

TEST_F(SceneElementTest, ACommandAnywhereStartsWhereverThePersonIs) {
    // Unlike type 6, this type needs no walk, so the action is queued with the person far away.
    addAction(17);
    personAtElement(false);
    element.handleCommand(state, h.engine);
    EXPECT_EQ(h.engine.actions().queued().size(), 1u);
    EXPECT_TRUE(person.calls.empty());
}

TEST_F(SceneElementTest, AnAppliedCommandWithoutActionGivesAComment) {
    // The person is already there and no action matches, so the comment is all that is left to do.
    personAtElement(true);
    element.handleCommand(state, h.engine);
    EXPECT_EQ(person.calls, std::vector<std::string>{"comment"});
}

TEST_F(SceneElementTest, AnElementThatTakesTheGivenItemGivesNoComment) {
    class TReceiver : public TTestElement {
    public:
        using TTestElement::TTestElement;
        bool receiveItem(TCommandState&) override { return true; }
    };
    TReceiver receiver(object);
    person.setPosition(receiver.getPosition());
    // With type 2 and a given item the element is asked to take it, and its yes suppresses the
    // comment. After the change to type 1 the comment comes although receiveItem would still
    // return true.
    use.setInt(XmlId::ButtonType, 2);
    state.itemRecord = h.build.addObject(h.screen, "Key", "k.png", TRect{0, 0, 1, 1});
    receiver.handleCommand(state, h.engine);
    EXPECT_TRUE(person.calls.empty());
    use.setInt(XmlId::ButtonType, 1);
    receiver.handleCommand(state, h.engine);
    EXPECT_EQ(person.calls, std::vector<std::string>{"comment"});
}

TEST_F(SceneElementTest, HoverEventsDoNotSendThePerson) {
    personAtElement(false);
    // A mouse event queues its action from any distance, since merely pointing must not make the
    // person walk.
    state.event = TCommandState::kMouseEnters;
    addAction(1);
    element.handleCommand(state, h.engine);
    EXPECT_EQ(h.engine.actions().queued().size(), 1u);
    EXPECT_TRUE(person.calls.empty());
}

TEST_F(SceneElementTest, CommandBehaviourDecidesTheReturnToTheStandardCommand) {
    struct TRow {
        int behaviour;
        bool started;
        bool standard;
    };
    // Behaviour 0 returns to the standard command in both cases, 1 in neither, and 2 only if an
    // action was started.
    const TRow rows[] = {{0, true, true}, {0, false, true}, {1, true, false},
                         {1, false, false}, {2, true, true}, {2, false, false}};
    for (const TRow& row : rows) {
        h.game.getRoot().setInt(XmlId::CommandBehaviour, row.behaviour);
        bag.selected = use;
        element.finishCommand(state, row.started, true, false, false, true, h.engine);
        EXPECT_EQ(bag.selected == bag.standard, row.standard) << row.behaviour << " " << row.started;
    }
    bag.selected = use;
    h.game.getRoot().setInt(XmlId::CommandBehaviour, 0);
    // Only the fourth argument differs from the first row's call, and it keeps the selected
    // command despite behaviour 0.
    element.finishCommand(state, true, true, true, false, true, h.engine);
    EXPECT_EQ(bag.selected, use);
}

TEST_F(SceneElementTest, AnItemNotPickedIsClearedAndAPickedOneDropped) {
    h.game.getRoot().setInt(XmlId::CommandBehaviour, 0);
    state.itemRecord = object;
    element.finishCommand(state, true, true, false, false, true, h.engine);
    EXPECT_EQ(state.calls, std::vector<std::string>{"clearItem"});
    state.calls.clear();
    // Set again so that the second call starts with an item whatever the first one did to it.
    state.itemRecord = object;
    state.picked = true;
    element.finishCommand(state, true, true, false, true, true, h.engine);
    EXPECT_EQ(state.calls, std::vector<std::string>{"dropPickedItem"});
}

TEST_F(SceneElementTest, InactiveElementsAreNotHitButDrawTheirFurtherAnimations) {
    TFakeAnimation current;
    // The property an animation hangs on decides its role: ObjectAnimation makes it the current
    // one, ObjectAnimations a further one.
    current.animation = h.game.createObject(TableIndex::Animations, object, XmlId::ObjectAnimation);
    TFakeAnimation further;
    further.animation = h.game.createObject(TableIndex::Animations, object, XmlId::ObjectAnimations);
    element.attachAnimation(&current);
    element.attachAnimation(&further);
    EXPECT_EQ(element.getCurrentAnimation(), &current);
    EXPECT_TRUE(element.hitTest({5, 5}, THitOptions()));
    element.draw();
    EXPECT_EQ(current.draws, 1);
    // Deactivating stops the current animation and lets go of it, but the further ones stay
    // attached.
    element.setActive(false);
    EXPECT_TRUE(current.stopped);
    EXPECT_EQ(element.getCurrentAnimation(), nullptr);
    EXPECT_FALSE(element.hitTest({5, 5}, THitOptions()));
    element.draw();
    // Drawn once while active and once while inactive.
    EXPECT_EQ(further.draws, 2);
    element.removeAnimation(&further);
    // Removing an animation that is no longer attached has no effect.
    element.removeAnimation(&further);
    EXPECT_TRUE(element.getFurtherAnimations().empty());
}

}  // namespace
