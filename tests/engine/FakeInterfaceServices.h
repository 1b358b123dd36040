/*
 * Plays two roles of the game at once, so the command state and the panels under test share one
 * set of fields and one list of calls. The panels, persons and elements are plain pointers that
 * the test owns. A recording element can be registered here to see which event and command reach
 * it.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/BagServices.h"
#include "engine/CommandState.h"
#include "engine/CommandStateServices.h"
#include "engine/SceneElement.h"

// Declared only, since the fake does no more than store and return a pointer to it.
class TScreenView;

// Stands in for the game under the command state and the panels: answers from fields that
// tests set and records the cursor's and the command's changes.
class TFakeInterfaceServices : public TCommandStateServices, public TBagServices {
public:
    std::vector<std::string> calls;
    TPersonElement* person = nullptr;
    TBag* interfacePanel = nullptr;
    TBag* itemPanel = nullptr;
    TScreenView* view = nullptr;
    std::map<std::string, TSceneElement*> elements;

    TPersonElement* currentPersonElement() override { return person; }
    TBag* interfacePanelOf(TPersonElement&) override { return interfacePanel; }
    TBag* itemPanelOf(TPersonElement&) override { return itemPanel; }
    TScreenView* screenView() override { return view; }
    TSceneElement* findElement(const TDataRef& record) override {
        // The key is the record's name, so two records of the same name find the same element.
        const auto found = elements.find(record.getName());
        return found == elements.end() ? nullptr : found->second;
    }
    void setCarriedItem(const TSpriteDef& picture) override {
        // An empty picture is told apart from clearCarriedItem, which has a line of its own.
        calls.push_back(picture.isEmpty() ? "carry nothing" : "carry");
    }
    void clearCarriedItem() override { calls.push_back("clearCarried"); }
    void showCommandCursor(const TDataRef& button) override { calls.push_back("cursor " + button.getName()); }
    void commandSelected() override { calls.push_back("commandSelected"); }
};

// An element that records the events it receives.
class TRecordingElement : public TSceneElement {
public:
    TRecordingElement(const TDataRef& record, const std::string& name) : TSceneElement(record), name_(name) {}

    void handleCommand(TCommandState& state, TEngineContext&) override {
        events.push_back(state.eventKind());
        // Grows together with events, so entry i of both describes the same call.
        commands.push_back(state.command().isNull() ? "-" : state.command().getName());
    }
    std::string getDisplayName() const override { return name_; }

    std::vector<int> events;
    std::vector<std::string> commands;

private:
    std::string name_;
};
