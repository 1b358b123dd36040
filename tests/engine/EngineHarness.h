#pragma once

#include <string>
#include <vector>

#include "engine/EngineContext.h"
#include "engine/RunningAction.h"
#include "FakeGameServices.h"
#include "fixtures/GameBuilder.h"
#include "platform/time/TestClock.h"
#include "schema/KorvantineAdventure.h"
#include "schema/Random.h"
#include "schema/XmlIds.h"

// One part of an action as a test writes it; an unset link is empty.
struct TPartRow {
    TPartRow(int command, TDataRef link = TDataRef(), int intArg = 0, int altInt = 0, TDataRef altLink = TDataRef())
        : command(command), link(link), intArg(intArg), altInt(altInt), altLink(altLink) {}

    int command;
    TDataRef link;
    int intArg;
    int altInt;
    TDataRef altLink;
};

// A new game with one screen, a test clock, a fixed random sequence, a fake of the game's
// services and a fresh engine context over them.
class TEngineHarness {
public:
    TKorvantineAdventure game;
    TGameBuilder build{game};
    TTestClock clock{1000};
    TRandom random;
    TFakeGameServices services;
    TEngineContext engine{services, &clock, &random};
    TDataRef screen = build.addScreen("S1", "s1.png", TPoint{640, 480});

    TEngineHarness() { services.root = game.getRoot(); }

    TDataRef action(const std::string& name, const std::vector<TPartRow>& parts) {
        TDataRef record = build.addAction(screen, XmlId::ScreenActions, 0);
        record.setName(name);
        for (const TPartRow& row : parts) {
            TDataRef part = build.addActionPart(record, row.command);
            // A new part owns a Text at its link; an empty link is one without it.
            part.getLink(XmlId::ActionPartLink).deleteObject();
            part.setLink(XmlId::ActionPartLink, row.link);
            part.setLink(XmlId::ActionPartAltLink, row.altLink);
            part.setInt(XmlId::ActionPartInt, row.intArg);
            part.setInt(XmlId::ActionPartAltInt, row.altInt);
        }
        return record;
    }
    TDataRef value(const std::string& name, int number) {
        TDataRef record = build.addValue(screen, XmlId::ScreenValues, number);
        record.setName(name);
        return record;
    }
    TDataRef condition(const std::string& name, bool truth) {
        TDataRef record = build.addCondition(screen, XmlId::ScreenConditions, truth);
        record.setName(name);
        record.setBool(XmlId::ConditionIsVariable, true);
        return record;
    }
    TDataRef text(const std::string& name) {
        TDataRef record = build.addText(screen, XmlId::ScreenTexts, {name});
        record.setName(name);
        return record;
    }

    TDataRef person(const std::string& name) {
        TDataRef font = build.addFont("font.png", TPoint{8, 8});
        TDataRef nowhere;
        return build.addPerson(name, font, nowhere);
    }

    void start(const TDataRef& record) { engine.actions().startAction(TRunningAction(engine, record)); }
    // The action lists' part of the controller's tick.
    void tick() {
        TActionLists& actions = engine.actions();
        actions.dropRemovedActions();
        actions.moveQueuedActions();
        actions.stepRunningActions();
    }
    // A single step of a fresh execution, outside the lists.
    TRunningAction stepOnce(const TDataRef& record) {
        TRunningAction entry(engine, record);
        entry.step();
        return entry;
    }
    int number(const TDataRef& record) const { return record.getInt(XmlId::ValueInt); }
};

// Command numbers the tests use.
namespace Cmd {
constexpr int SetConditionTrue = 1;
constexpr int SetConditionFalse = 2;
constexpr int IfCondition = 3;
constexpr int IfNotCondition = 4;
constexpr int Else = 5;
constexpr int EndIf = 6;
constexpr int StartDialog = 13;
constexpr int EndDialog = 14;
constexpr int StartAction = 15;
constexpr int EndAction = 16;
constexpr int StartAnimation = 19;
constexpr int ShowText = 23;
constexpr int PlaySound = 24;
constexpr int Wait = 30;
constexpr int SaveGame = 35;
constexpr int LoadGame = 36;
constexpr int ChangeLanguage = 53;
constexpr int QuitGame = 55;
constexpr int PersonAnimation = 61;
constexpr int SaveGameToSlot = 64;
constexpr int BeginCutscene = 67;
constexpr int EndCutscene = 68;
constexpr int IfValue = 69;
constexpr int SetValue = 70;
constexpr int ShowTextAt = 71;
constexpr int JumpToPart = 78;
constexpr int IfCurrentPerson = 79;
constexpr int SetRandomValue = 83;
constexpr int IfPersonOnScreen = 84;
constexpr int IfLanguage = 92;
constexpr int StopAction = 93;
constexpr int IfCommand = 95;
constexpr int ShowBackgroundText = 101;
constexpr int IfPointedElement = 103;
constexpr int WaitValue = 104;
constexpr int NextTextPage = 107;
}  // namespace Cmd
