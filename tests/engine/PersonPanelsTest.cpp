/*
 * Tests how a person's interface and inventory panels share the window, set the hover rectangle
 * and hold and pass on items. Each test drives a TPersonPanels built on the engine harness, with
 * fakes in place of its services. Bag records made by the fixture describe the panels, and the
 * results are read from the panels, the records and what the fake recorded. The recorded calls
 * matter as much as the state, since they show when the controller is told to refresh.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "FakeCommandState.h"
#include "FakeInterfaceServices.h"
#include "engine/BagItem.h"
#include "engine/PersonPanelServices.h"
#include "engine/PersonPanels.h"
#include "store/SpriteDef.h"

namespace {

// Records the layout's hover rectangle and the controller calls.
class TFakePanelServices : public TPersonPanelServices {
public:
    // Calls in the order they came; the hover rectangle calls are not logged, they only change
    // hover.
    std::vector<std::string> calls;
    TPoint mouse{0, 0};
    TRect hover{-1, -1, -1, -1};
    std::map<TPersonElement*, TPersonPanels*> panels;

    void setPanels(TBag*, TBag*) override { calls.push_back("setPanels"); }
    void updatePanels() override { calls.push_back("updatePanels"); }
    void resetPointer() override { calls.push_back("resetPointer"); }
    TPoint mousePosition() const override { return mouse; }
    void setHoverRect(const TRect& rect) override { hover = rect; }
    void clearHoverRect() override { hover = TRect{-1, -1, -1, -1}; }
    void forgetElementOf(const TDataRef& record) override { calls.push_back("forget " + record.getName()); }
    // A person not entered in the map has no panels and yields null, so a test must register the
    // giver before an item can be taken from it.
    TPersonPanels* panelsOf(TPersonElement& person) override {
        const auto found = panels.find(&person);
        return found == panels.end() ? nullptr : found->second;
    }
};

class PersonPanelsTest : public ::testing::Test {
protected:
    TDataRef bag(const std::string& name, TPoint size, int displacement, int bagSize) {
        TDataRef record = h.build.addBag(name, false);
        TSpriteDef picture;
        picture.setPath(TFilePath(name + ".png"));
        // Right and bottom are inclusive, so a picture of 800 x 100 gets the rectangle 0, 0, 799,
        // 99.
        picture.setRect(TRect{0, 0, size.x - 1, size.y - 1});
        record.setSprite(XmlId::BagSprite, picture);
        record.setInt(XmlId::BagDisplacement, displacement);
        record.setInt(XmlId::BagSize, bagSize);
        record.setRect(XmlId::BagTextRect, TRect{-1, -1, -1, -1});
        return record;
    }
    TDataRef object(const std::string& name) {
        return h.build.addObject(h.screen, name, name + ".png", TRect{0, 0, 9, 9});
    }
    std::vector<std::string> names(const std::vector<TBagItem*>& items) const {
        std::vector<std::string> all;
        for (const TBagItem* item : items) all.push_back(item->getObject().getName());
        return all;
    }

    // Declared first because hero and panels are built from it; members are made in this order and
    // destroyed in reverse.
    TEngineHarness h;
    TFakeInterfaceServices bags;
    TFakePanelServices services;
    TDataRef hero = h.person("Hero");
    TPersonPanels panels{h.engine, bags, services, hero};
};

TEST_F(PersonPanelsTest, PanelsTakeBandsOfTheWindow) {
    struct TRow {
        TPoint size;
        int displacement, bagSize;
        TPoint mouse;
        TPoint panel;
        TRect view;  // left, top, width, height
    };
    // In the first row the panel sits at 600 - 100 = 500 and leaves a view 500 high. A bag size
    // above 0 replaces the picture's size for the view only: in the fourth row the panel stays at
    // 800 - 120 = 680 while the view is 700 wide, so they overlap by 20. Displacement 5 depends on
    // the mouse but stays inside the window, so a mouse at x 795 gives 800 - 200 = 600. It takes
    // no space, and neither does 9.
    const TRow rows[] = {
        {{800, 100}, 1, 0, {0, 0}, {0, 500}, {0, 0, 800, 500}},
        {{800, 100}, 0, 80, {0, 0}, {0, 0}, {0, 80, 800, 520}},
        {{120, 600}, 3, 0, {0, 0}, {680, 0}, {0, 0, 680, 600}},
        {{120, 600}, 3, 100, {0, 0}, {680, 0}, {0, 0, 700, 600}},
        {{120, 600}, 2, 0, {0, 0}, {0, 0}, {120, 0, 680, 600}},
        {{200, 50}, 5, 0, {795, 5}, {600, 0}, {0, 0, 800, 600}},
        {{200, 50}, 5, 0, {5, 595}, {0, 550}, {0, 0, 800, 600}},
        {{200, 50}, 9, 0, {0, 0}, {0, 0}, {0, 0, 800, 600}},
    };
    for (const TRow& row : rows) {
        TDataRef record = bag("panel", row.size, row.displacement, row.bagSize);
        record.setPoint(XmlId::BagOffset, TPoint{10, 10});
        panels.setInterfacePanel(record);
        services.mouse = row.mouse;
        // left and top start at -5, a value no row expects, so the test fails if the layout leaves
        // them unset.
        int width = 800, height = 600, left = -5, top = -5;
        panels.layoutPanels(true, false, width, height, left, top);
        const TBag& shown = panels.getInterfacePanel();
        EXPECT_EQ(shown.getPosition().x, row.panel.x) << row.displacement;
        EXPECT_EQ(shown.getPosition().y, row.panel.y) << row.displacement;
        EXPECT_EQ(left, row.view.left) << row.displacement;
        EXPECT_EQ(top, row.view.top) << row.displacement;
        EXPECT_EQ(width, row.view.right) << row.displacement;
        EXPECT_EQ(height, row.view.bottom) << row.displacement;
    }
}

// Three separate reasons for taking no space: no bag yet, a hidden panel, and a false first
// argument. The sizes carry over between the calls, so a loss in any of them would show as a
// height of 500.
TEST_F(PersonPanelsTest, AHiddenPanelOrOneWithoutABagTakesNoSpace) {
    int width = 800, height = 600, left = 0, top = 0;
    panels.layoutPanels(true, true, width, height, left, top);
    EXPECT_EQ(height, 600);
    panels.setInterfacePanel(bag("panel", TPoint{800, 100}, 1, 0));
    panels.setInterfaceVisible(false);
    panels.layoutPanels(true, true, width, height, left, top);
    EXPECT_EQ(height, 600);
    panels.setInterfaceVisible(true);
    panels.layoutPanels(false, true, width, height, left, top);
    EXPECT_EQ(height, 600);
}

TEST_F(PersonPanelsTest, TheHoverRectangleFollowsThePanelOrTheWindow) {
    TDataRef record = bag("panel", TPoint{800, 100}, 1, 0);
    record.setRect(XmlId::BagTextRect, TRect{100, 10, 300, 30});
    panels.setInterfacePanel(record);
    int width = 800, height = 600, left = 0, top = 0;
    panels.layoutPanels(true, false, width, height, left, top);
    // The text rectangle is relative to the panel, which lies at y 500, so 10 and 30 become 510
    // and 530.
    EXPECT_TRUE(rectEquals(services.hover, TRect{100, 510, 300, 530}));
    record.setBool(XmlId::BagTextOnScreen, true);
    panels.setInterfaceVisible(false);
    // The first layout cut the height to 500, so the full window is put back before the next one.
    // With the text on the screen, the rectangle is taken as it stands, even though the panel is
    // hidden.
    width = 800, height = 600;
    panels.layoutPanels(true, false, width, height, left, top);
    EXPECT_TRUE(rectEquals(services.hover, TRect{100, 10, 300, 30}));
    // One edge of -1 is enough to make the rectangle unset, and the earlier one must not linger.
    record.setRect(XmlId::BagTextRect, TRect{100, -1, 300, 30});
    panels.layoutPanels(true, false, width, height, left, top);
    EXPECT_EQ(services.hover.left, -1);
}

TEST_F(PersonPanelsTest, ANullBagRemovesTheButtonsButKeepsTheRecord) {
    TDataRef record = bag("panel", TPoint{800, 100}, 1, 0);
    h.build.addButton(record, "Use", 3);
    panels.setInterfacePanel(record);
    EXPECT_EQ(services.calls, (std::vector<std::string>{"updatePanels", "resetPointer"}));
    // Setting the same record again must do nothing, so the number of calls stays at 2.
    panels.setInterfacePanel(record);
    EXPECT_EQ(services.calls.size(), 2u);
    // Only the elements go. The bag record and the person's link to it must survive the null.
    panels.setInterfacePanel(TDataRef());
    EXPECT_TRUE(panels.getInterfacePanel().getElements().empty());
    EXPECT_EQ(panels.getInterfacePanel().getBagRecord(), record);
    EXPECT_EQ(hero.getLink(XmlId::PersonCurrentInterface), record);
    EXPECT_EQ(services.calls.back(), "resetPointer");
}

TEST_F(PersonPanelsTest, ItemsComeOnceAndGoFromBothPanels) {
    panels.setInterfacePanel(bag("interface", TPoint{800, 100}, 1, 0));
    panels.addItem(object("key"));
    // The same object a second time is ignored, not listed twice.
    panels.addItem(panels.getItems()[0]->getObject());
    EXPECT_EQ(panels.getItems().size(), 1u);
    panels.setInventoryPanel(bag("inventory", TPoint{200, 100}, 4, 0));
    // Once there is an inventory panel, new items go there, while the key stays in the interface
    // panel.
    EXPECT_EQ(&panels.getItemPanel(), &panels.getInventoryPanel());
    panels.addItem(object("coin"));
    EXPECT_EQ(names(panels.getInterfacePanel().getItems()), (std::vector<std::string>{"key"}));
    EXPECT_EQ(names(panels.getInventoryPanel().getItems()), (std::vector<std::string>{"coin"}));
    // The first item is the key, as the interface panel's items are listed before those of the
    // inventory.
    panels.removeItem(panels.getItems()[0]->getObject());
    EXPECT_TRUE(panels.getInterfacePanel().getItems().empty());
    EXPECT_EQ(services.calls.back(), "forget key");
    panels.removeAllItems();
    EXPECT_TRUE(panels.getInventoryPanel().getItems().empty());
    EXPECT_TRUE(panels.getItems().empty());
}

TEST_F(PersonPanelsTest, GivingAllItemsKeepsTheirOrderAndSkipsDuplicates) {
    TDataRef other = h.person("Other");
    TPersonPanels receiver(h.engine, bags, services, other);
    receiver.setInterfacePanel(bag("theirs", TPoint{800, 100}, 1, 0));
    panels.setInterfacePanel(bag("mine", TPoint{800, 100}, 1, 0));
    TDataRef b = object("b");
    for (const TDataRef& record : {object("a"), b, object("c")}) panels.addItem(record);
    // The receiver already holds b, so b keeps its first place and a and c follow in the giver's
    // order. The giver still ends up empty, its own b included.
    receiver.addItem(b);
    panels.giveAllItems(receiver);
    EXPECT_TRUE(panels.getItems().empty());
    EXPECT_EQ(names(receiver.getInterfacePanel().getItems()), (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(PersonPanelsTest, APersonReceivesTheItemOfAnother) {
    TDataRef other = h.person("Other");
    TPersonPanels receiver(h.engine, bags, services, other);
    panels.setInterfacePanel(bag("mine", TPoint{800, 100}, 1, 0));
    const TDataRef key = object("key");
    panels.addItem(key);
    TFakePerson giver;
    giver.calls.clear();
    services.panels[&giver] = &panels;
    TFakeCommandState state;
    state.itemRecord = key;
    // Without a Bag record for its items the receiver takes nothing.
    state.personElement = &giver;
    // The two refusals differ in one condition each: first the receiver has no bag record, then
    // the state names no giver. Neither may take the key from the giver, as the last call still
    // has to move it.
    EXPECT_FALSE(receiver.receiveItem(state));
    receiver.setInterfacePanel(bag("theirs", TPoint{800, 100}, 1, 0));
    state.personElement = nullptr;
    EXPECT_FALSE(receiver.receiveItem(state));
    state.personElement = &giver;
    EXPECT_TRUE(receiver.receiveItem(state));
    EXPECT_TRUE(panels.getItems().empty());
    ASSERT_EQ(receiver.getItems().size(), 1u);
    EXPECT_EQ(receiver.getItems()[0]->getObject(), key);
}

}  // namespace
