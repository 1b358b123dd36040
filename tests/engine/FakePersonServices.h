/*
 * Gives persons under test their sounds, destinations and lookups without a game. Sounds and
 * destination steps become lines in calls, while the scroll and the two flags are fields. A person
 * must be added to persons before another can find it, and the test keeps ownership.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ElementLookup.h"
#include "engine/Person.h"
#include "engine/PersonServices.h"

// Stands in for the game's person services: records sounds and destination calls, and finds
// the persons a test registers, also as the elements of their records.
class TFakePersonServices : public TPersonServices, public TElementLookup {
public:
    std::vector<std::string> calls;
    bool soundManager = true;
    bool interfaceShown = true;
    int scroll = 0;
    std::vector<TPerson*> persons;

    bool hasSoundManager() const override { return soundManager; }
    void playSound(const std::string& name, int balance, int volume, bool loop, int mode) override {
        // A looped sound reads "play a.wav 0 100 loop mode 1"; without the loop that word is left
        // out.
        calls.push_back("play " + name + " " + std::to_string(balance) + " " + std::to_string(volume) +
                        (loop ? " loop" : "") + " mode " + std::to_string(mode));
    }
    void stopSound(const std::string& name) override { calls.push_back("stop " + name); }
    int scrollX() const override { return scroll; }
    TPerson* findPersonOrNone(const TDataRef& record) override {
        // A null record finds nobody, even if a registered person has a null object.
        for (TPerson* person : persons)
            if (!record.isNull() && person->getObject() == record) return person;
        return nullptr;
    }
    // Uses the same search, so both lookups agree and nothing but persons can be found as an
    // element.
    TSceneElement* findElement(const TDataRef& record) override { return findPersonOrNone(record); }
    void rememberDestination() override { calls.push_back("rememberDestination"); }
    void arriveAt(TPerson& person, const TDataRef& object) override {
        calls.push_back("arriveAt " + person.getObject().getName() + " " + object.getName());
    }
    void replayDestination(TSceneElement& target) override {
        calls.push_back("replayDestination " + target.getObject().getName());
    }
    bool isInterfacePanelShown() const override { return interfaceShown; }
    void loadingStep() override { calls.push_back("loadingStep"); }
    void setDefaultFont(const TDataRef& font) override { calls.push_back("setDefaultFont " + font.getName()); }
};
