/*
 * Checks a single scene object built directly from its record, without entering a screen. The view
 * supplies the scroll position, and the fake services keep the animations that the object starts.
 * Tests set up the record first, since construction already decides whether the object is active
 * and starts its animation.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "FakeCommandState.h"
#include "engine/ScreenView.h"
#include "schema/TableIndex.h"

namespace {

class ScreenObjectTest : public ::testing::Test {
protected:
    TDataRef object(const std::string& name, TRect area) { return h.build.addObject(h.screen, name, name + ".png", area); }

    TEngineHarness h;
    TScreenView view{h.engine};
};

TEST_F(ScreenObjectTest, ParallaxShiftsTheHitTest) {
    view.setSize(640, 480);
    view.setSceneSize(1280, 480);
    struct TRow {
        // The click is moved by scroll * (factor - 100) / 100 before the test. Factor 50 at scroll
        // 200 gives -100, so a click at 300 is tested at 200 and hits. Factor 150 at scroll 20
        // gives +10, so 181 is tested at 191, just inside. Factor 100 moves nothing.
        int factorX, factorY;
        int scrollX;
        TPoint click;
        bool hit;
    };
    // The object covers x 190..210, y 30..50; its edges count as outside. A shift of -1.5 is
    // truncated to -1: (192, 40) is tested at (191, 40), (191, 40) on the edge.
    const TRow rows[] = {
        {100, 100, 200, {200, 40}, true}, {100, 100, 200, {300, 40}, false}, {50, 100, 200, {300, 40}, true},
        {50, 100, 200, {200, 40}, false}, {50, 100, 3, {192, 40}, true},     {50, 100, 3, {191, 40}, false},
        {150, 100, 20, {181, 40}, true},
    };
    for (const TRow& row : rows) {
        TDataRef record = object("O", TRect{190, 30, 210, 50});
        record.setInt(XmlId::ScrollFactorX, row.factorX);
        record.setInt(XmlId::ScrollFactorY, row.factorY);
        view.setScrollX(static_cast<float>(row.scrollX));
        const TScreenObject o(record, h.services, view);
        EXPECT_EQ(o.hasParallax(), row.factorX != 100 || row.factorY != 100);
        EXPECT_EQ(o.hitTest(row.click, THitOptions()), row.hit)
            << row.factorX << " " << row.scrollX << " " << row.click.x;
    }
    TDataRef record = object("O", TRect{0, 0, 10, 10});
    record.setInt(XmlId::ScrollFactorX, 50);
    record.setInt(XmlId::ScrollFactorY, 100);
    const TScreenObject o(record, h.services, view);
    // The parallax is the factor less 100 and does not depend on the scroll: 50 gives -50, 100
    // gives 0.
    EXPECT_EQ(o.parallax().x, -50);
    EXPECT_EQ(o.parallax().y, 0);
}

TEST_F(ScreenObjectTest, TheConditionAndItsNegationDecideTheStart) {
    struct TRow {
        int condition;  // 0 none, 1 true, 2 false
        bool negate;
        bool active;
    };
    // A missing condition counts as true, and the negation is applied to that as well, so a
    // negated object without a condition starts inactive.
    const TRow rows[] = {{0, false, true}, {0, true, false}, {1, false, true},
                         {1, true, false}, {2, false, false}, {2, true, true}};
    for (const TRow& row : rows) {
        TDataRef record = object("O", TRect{0, 0, 10, 10});
        if (row.condition) record.setLink(XmlId::ObjectCondition, h.condition("C", row.condition == 1));
        record.setBool(XmlId::ObjectConditionNegate, row.negate);
        const TScreenObject o(record, h.services, view);
        EXPECT_EQ(o.isActive(), row.active) << row.condition << " " << row.negate;
    }
}

TEST_F(ScreenObjectTest, ActivatingStartsTheAnimationOnce) {
    TDataRef record = object("O", TRect{0, 0, 10, 10});
    h.game.createObject(TableIndex::Animations, record, XmlId::ObjectAnimation);
    record.setInt(XmlId::ScrollFactorX, 80);
    TScreenObject o(record, h.services, view);
    // With no condition the object is active from the start, so the constructor has already
    // started the animation.
    ASSERT_EQ(h.services.animations.size(), 1u);
    EXPECT_EQ(o.getCurrentAnimation(), &h.services.animations.front());
    // The animation receives the object's parallax, 80 - 100 = -20.
    EXPECT_EQ(h.services.animations.front().parallax.x, -20);
    // Activating an active object must not start a second animation.
    o.setActive(true);
    EXPECT_EQ(h.services.animations.size(), 1u);
    o.setActive(false);
    // The services keep the stopped animation; only the object lets go of it.
    EXPECT_TRUE(h.services.animations.front().stopped);
    EXPECT_EQ(o.getCurrentAnimation(), nullptr);
}

TEST_F(ScreenObjectTest, ForbiddenObjectsAreNeverHit) {
    const TScreenObject o(object("O", TRect{0, 0, 10, 10}), h.services, view);
    THitOptions options;
    EXPECT_TRUE(o.hitTest({5, 5}, options));
    options.objects = false;
    EXPECT_FALSE(o.hitTest({5, 5}, options));
}

TEST_F(ScreenObjectTest, PersonsTurnToTheObjectsDirection) {
    TDataRef record = object("O", TRect{0, 0, 10, 10});
    TScreenObject o(record, h.services, view);
    TFakePerson person;
    o.orientPerson(person);
    // The direction is read at each call, so this change reaches the existing object. -1 means no
    // direction: the second call adds no turn, and the single "turn 270" comes from the first.
    record.setInt(XmlId::ObjectDirection, -1);
    o.orientPerson(person);
    EXPECT_EQ(person.calls, std::vector<std::string>{"turn 270"});
}

TEST_F(ScreenObjectTest, TheDisplayNameFallsBackToTheRecordName) {
    TDataRef named = object("Door", TRect{0, 0, 10, 10});
    const TScreenObject o(named, h.services, view);
    EXPECT_EQ(o.getDisplayName(), "Door");
    EXPECT_EQ(objectDisplayName(named, h.services), "Door");
    TDataRef unnamed = object("Window", TRect{0, 0, 10, 10});
    TDataRefList strings;
    unnamed.getLink(XmlId::ObjectName).getLinkList(XmlId::TextAll, strings);
    TDataRef first = strings.at(0);
    // Emptying the text's first string leaves the name link in place, which shows that an empty
    // string, too, falls back to the record name.
    first.setString(XmlId::TextLanguageText, "");
    EXPECT_EQ(objectDisplayName(unnamed, h.services), "Window");
    // A null record gives an empty name instead of failing.
    EXPECT_EQ(objectDisplayName(TDataRef(), h.services), "");
}

}  // namespace
