#pragma once

#include <string>
#include <vector>

#include "engine/CommandBag.h"
#include "engine/CommandState.h"
#include "engine/PersonElement.h"

// A person that records where it was sent and what it said.
class TFakePerson : public TPersonElement {
public:
    std::vector<std::string> calls;

    void walkToObject(const TDataRef& record, bool performCommand, bool) override {
        calls.push_back("walk " + record.getName() + (performCommand ? " and perform" : ""));
    }
    void sayRandomComment() override { calls.push_back("comment"); }
    // A person is drawn by the y of its position.
    int getDrawOrderKey() const override { return getPosition().y; }
    void turnTo(int direction) override { calls.push_back("turn " + std::to_string(direction)); }
};

// A bag whose standard command is a field.
class TFakeBag : public TCommandBag {
public:
    TDataRef selected;
    TDataRef standard;

    TDataRef selectedCommand() const override { return selected; }
    void selectStandardCommand() override { selected = standard; }
};

// A command state whose answers are fields.
class TFakeCommandState : public TCommandState {
public:
    int event = kLeftClick;
    TDataRef screenRecord;
    TFakePerson* personElement = nullptr;
    TFakeBag* commandBag = nullptr;
    TDataRef commandRecord;
    TDataRef itemRecord;
    bool picked = false;
    std::vector<std::string> calls;

    int eventKind() const override { return event; }
    TDataRef screen() const override { return screenRecord; }
    TPersonElement* person() override { return personElement; }
    TCommandBag* bag() override { return commandBag; }
    TDataRef command() const override { return commandRecord; }
    TDataRef item() const override { return itemRecord; }
    bool itemPicked() const override { return picked; }
    void clearItem() override {
        calls.push_back("clearItem");
        itemRecord = TDataRef();
    }
    void dropPickedItem() override {
        calls.push_back("dropPickedItem");
        picked = false;
    }
};
