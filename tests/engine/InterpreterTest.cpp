/*
 * Runs short actions, written as lists of command parts, against the engine and checks which parts
 * ran, where the action stopped and what it asked of the recording services. A test builds records
 * through the harness, steps a TRunningAction once or more, then reads values, the entry's state
 * and the list of calls. The entry keeps its place between steps in continuePart, so waiting tests
 * hold one entry and step it again after changing the clock or the services. That state and the
 * call list are shared within a test, which is why some tests clear the calls between actions.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/SkipTarget.h"
#include "schema/TableIndex.h"
#include "support/LogCapture.h"

namespace {

class InterpreterTest : public ::testing::Test {
protected:
    // SetValue v := 1.
    TPartRow mark(const TDataRef& v) { return {Cmd::SetValue, v, 0, 1}; }

    TEngineHarness h;
};

// The first If fails, so skipping has to count the inner If and its EndIf as a pair. Without that,
// v3 would run after the inner EndIf, or the Else would be taken for the inner block's. The inner
// condition is true but is not acted on while skipping. Only v4, in the outer Else, and v5, behind
// the last EndIf, become 1.
TEST_F(InterpreterTest, NestedBlocksInsideASkippedIfAreMatched) {
    std::vector<TDataRef> v;
    for (int i = 1; i <= 5; ++i) v.push_back(h.value("v" + std::to_string(i), 0));
    TDataRef no = h.condition("no", false);
    TDataRef yes = h.condition("yes", true);
    TDataRef record = h.action("a", {{Cmd::IfCondition, no}, mark(v[0]), {Cmd::IfCondition, yes}, mark(v[1]),
                                     {Cmd::EndIf}, mark(v[2]), {Cmd::Else}, mark(v[3]), {Cmd::EndIf}, mark(v[4])});
    EXPECT_TRUE(h.stepOnce(record).finished);
    const int expected[] = {0, 0, 0, 1, 1};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(h.number(v[i]), expected[i]) << "v" << i + 1;
}

// An EndIf met while running is passed over, so a is set. An Else met while running means that the
// branch before it was done, so it skips to the next EndIf even with no If: b stays 0 and c is
// set.
TEST_F(InterpreterTest, ElseAndEndIfWithoutAnIf) {
    TDataRef a = h.value("a", 0);
    TDataRef b = h.value("b", 0);
    TDataRef c = h.value("c", 0);
    h.stepOnce(h.action("x", {{Cmd::EndIf}, mark(a), {Cmd::Else}, mark(b), {Cmd::EndIf}, mark(c)}));
    EXPECT_EQ(h.number(a), 1);
    EXPECT_EQ(h.number(b), 0);
    EXPECT_EQ(h.number(c), 1);
}

TEST_F(InterpreterTest, IfTypeCommandsSkipOnAFailedTest) {
    TDataRef person = h.person("P");
    TDataRef other = h.person("Q");
    TDataRef elsewhere = h.build.addScreen("S2", "s2.png", TPoint{640, 480});
    TDataRef object = h.build.addObject(h.screen, "O", "o.png", TRect{0, 0, 9, 9});
    TDataRef fixture = h.build.addObject(h.screen, "F", "f.png", TRect{0, 0, 9, 9});
    fixture.setBool(XmlId::ObjectIsFixture, true);
    TDataRef bag = h.build.addBag("B", false);
    TDataRef button = h.build.addButton(bag, "Look", 3);
    TDataRef language = h.build.language("L1");
    TDataRef seven = h.value("seven", 7);
    // The rows below read this state. The view and the person share one screen, so a test that
    // names no screen passes, while the one naming S2 fails.
    h.services.person = person;
    h.services.screen = h.screen;
    h.services.personScreen = h.screen;
    h.services.command = button;
    h.services.pointed = fixture;
    h.engine.setLanguage(language.getId());
    struct TRow {
        const char* name;
        TPartRow test;
        bool passes;
    };
    // For IfPointedElement the first number asks for anything (1) or nothing (2); when it is 0,
    // the second selects a kind, and the unknown kind 9 passes because something is pointed at. In
    // the AltLink row, 7 is compared with the linked 7 and fails, whereas the plain 0 beside it
    // would have let it pass. An unknown comparison also passes. An empty condition counts as
    // true, so IfNotCondition on it fails.
    const TRow rows[] = {
        {"current person", {Cmd::IfCurrentPerson, person}, true},
        {"other person", {Cmd::IfCurrentPerson, other}, false},
        {"empty person means the current", {Cmd::IfCurrentPerson}, true},
        {"person on the view's screen", {Cmd::IfPersonOnScreen, person}, true},
        {"person on a named screen", {Cmd::IfPersonOnScreen, person, 0, 0, h.screen}, true},
        {"person not on the other screen", {Cmd::IfPersonOnScreen, person, 0, 0, elsewhere}, false},
        {"selected command", {Cmd::IfCommand, button}, true},
        {"no such command", {Cmd::IfCommand, object}, false},
        {"language", {Cmd::IfLanguage, language}, true},
        {"pointed anything", {Cmd::IfPointedElement, TDataRef(), 1, 0}, true},
        {"pointed nothing", {Cmd::IfPointedElement, TDataRef(), 2, 0}, false},
        {"pointed fixture", {Cmd::IfPointedElement, TDataRef(), 0, 2}, true},
        {"pointed object", {Cmd::IfPointedElement, TDataRef(), 0, 1}, false},
        {"pointed person", {Cmd::IfPointedElement, TDataRef(), 0, 3}, false},
        {"pointed other kind", {Cmd::IfPointedElement, TDataRef(), 0, 9}, true},
        {"value equals AltInt", {Cmd::IfValue, seven, 0, 7}, true},
        {"value above AltLink", {Cmd::IfValue, seven, 5, 0, seven}, false},
        {"empty value reads -1", {Cmd::IfValue, TDataRef(), 0, -1}, true},
        {"unknown comparison", {Cmd::IfValue, seven, 6, 100}, true},
        {"condition", {Cmd::IfCondition, h.condition("on", true)}, true},
        {"empty condition is true", {Cmd::IfNotCondition}, false},
    };
    for (const TRow& row : rows) {
        // A fresh value for each row, so a mark from an earlier row cannot carry over.
        TDataRef ran = h.value("ran", 0);
        h.stepOnce(h.action(row.name, {row.test, mark(ran), {Cmd::EndIf}}));
        EXPECT_EQ(h.number(ran), row.passes ? 1 : 0) << row.name;
    }
}

// The services point at nothing here, so the kind test fails before the kind matters.
TEST_F(InterpreterTest, PointedElementAbsentFailsEveryKind) {
    for (const int kind : {1, 2, 3}) {
        TDataRef ran = h.value("ran", 0);
        h.stepOnce(h.action("k", {{Cmd::IfPointedElement, TDataRef(), 0, kind}, mark(ran), {Cmd::EndIf}}));
        EXPECT_EQ(h.number(ran), 0) << kind;
    }
}

// The first step starts the timer and stays on part 0. The second step finds the clock unmoved and
// still waits, because the wait ends only when more than the asked 0 has passed. One tick later
// the same entry goes on, finishes and clears its timer flag.
TEST_F(InterpreterTest, WaitZeroWaitsOneTickAndGoesOnOnceTimePassed) {
    TDataRef after = h.value("after", 0);
    TRunningAction entry(h.engine, h.action("w", {{Cmd::Wait, TDataRef(), 0}, mark(after)}));
    entry.step();
    EXPECT_EQ(entry.continuePart, 0);
    EXPECT_TRUE(entry.timerStarted);
    entry.step();
    EXPECT_EQ(h.number(after), 0);
    h.clock.advance(1);
    entry.step();
    EXPECT_EQ(h.number(after), 1);
    EXPECT_TRUE(entry.finished);
    EXPECT_FALSE(entry.timerStarted);
}

TEST_F(InterpreterTest, JumpToPartIsClampedAndEndsTheStep) {
    struct TRow {
        int intArg, altInt;
        int continuePart;
    };
    // The jump is the second of three parts; the first does nothing.
    const TRow rows[] = {{1, 1, 0}, {0, 0, 1}, {10, 0, 2}, {10, 1, 2}, {-10, 0, 0}, {-10, 1, 0}, {3, 1, 2}};
    for (const TRow& row : rows) {
        TDataRef after = h.value("after", 0);
        TRunningAction entry =
            h.stepOnce(h.action("j", {{7}, {Cmd::JumpToPart, TDataRef(), row.intArg, row.altInt},
                                      mark(after)}));
        EXPECT_EQ(entry.continuePart, row.continuePart) << row.intArg << " " << row.altInt;
        EXPECT_EQ(entry.skipDepth, 0);
        EXPECT_FALSE(entry.finished);
        // Even a jump straight to the marking part leaves it unrun, since the target is only taken
        // up by the next step.
        EXPECT_EQ(h.number(after), 0);
    }
}

TEST_F(InterpreterTest, ShowTextWaitsWhileTheTextShows) {
    TDataRef hello = h.text("hello");
    TDataRef person = h.person("P");
    h.services.person = person;
    TDataRef after = h.value("after", 0);
    TRunningAction entry(h.engine, h.action("t", {{Cmd::ShowText, hello}, mark(after)}));
    entry.step();
    // The second step finds the text still showing and must not show it again; the count of one
    // call checks this. P appears in the call because the command names no person and the current
    // one is used.
    entry.step();
    EXPECT_EQ(h.services.count("showMainText hello P -"), 1);
    EXPECT_TRUE(entry.textDisplayed);
    EXPECT_EQ(h.number(after), 0);
    // An empty main text is how the entry learns that its text has ended.
    h.services.mainText = TDataRef();
    entry.step();
    EXPECT_EQ(h.number(after), 1);
    EXPECT_FALSE(entry.textDisplayed);
}

TEST_F(InterpreterTest, ShowTextThatEndedAtOnceGoesOnInTheSameStep) {
    h.services.textsEndAtOnce = true;
    TDataRef after = h.value("after", 0);
    TDataRef font = h.build.addFont("font.png", TPoint{8, 8});
    font.setName("F");
    // If the text is already over when the show call returns, there is nothing to wait for, so the
    // mark runs in the same step.
    TRunningAction entry = h.stepOnce(h.action("t", {{Cmd::ShowTextAt, h.text("at"), 20, 30, font}, mark(after)}));
    EXPECT_EQ(h.services.calls.front(), "showMainText at - F (20,30)");
    EXPECT_EQ(h.number(after), 1);
    EXPECT_TRUE(entry.finished);
}

TEST_F(InterpreterTest, BackgroundTextsAndPagesDoNotWait) {
    // A main text is showing already, yet neither command waits for it.
    h.services.mainText = h.text("main");
    TDataRef after = h.value("after", 0);
    h.stepOnce(h.action("b", {{Cmd::ShowBackgroundText, h.text("aside")}, {Cmd::NextTextPage}, mark(after)}));
    EXPECT_EQ(h.services.calls, (std::vector<std::string>{"addBackgroundText aside - - (0,0)", "nextMainTextPage"}));
    EXPECT_EQ(h.number(after), 1);
    h.services.calls.clear();
    // While the cursor is hidden, NextTextPage asks for nothing.
    h.services.cursorHidden = true;
    h.stepOnce(h.action("p", {{Cmd::NextTextPage}}));
    EXPECT_TRUE(h.services.calls.empty());
}

// The entry counts as finished, yet the parts behind SaveGame still run in this step. The Wait
// ends that run, and late stays 0. SaveGame names no slot and passes -1.
TEST_F(InterpreterTest, SaveGameFinishesTheActionFirstAndRunsTheRestUntilAWait) {
    TDataRef after = h.value("after", 0);
    TDataRef late = h.value("late", 0);
    TRunningAction entry =
        h.stepOnce(h.action("s", {{Cmd::SaveGame}, mark(after), {Cmd::Wait, TDataRef(), 100}, mark(late)}));
    EXPECT_EQ(h.services.calls, std::vector<std::string>{"saveGame -1"});
    EXPECT_TRUE(entry.finished);
    EXPECT_EQ(h.number(after), 1);
    EXPECT_EQ(h.number(late), 0);
}

// Slot 99 is the highest one accepted; 100 and -1 are dropped without a call, and the action still
// finishes.
TEST_F(InterpreterTest, SlotsOutsideTheRangeSaveNothing) {
    for (const int slot : {100, -1}) {
        h.services.calls.clear();
        EXPECT_TRUE(h.stepOnce(h.action("s", {{Cmd::SaveGameToSlot, TDataRef(), slot}})).finished);
        EXPECT_TRUE(h.services.calls.empty()) << slot;
    }
    h.stepOnce(h.action("s", {{Cmd::SaveGameToSlot, TDataRef(), 99}}));
    EXPECT_EQ(h.services.calls, std::vector<std::string>{"saveGame 99"});
}

// QuitGame leaves the step at once: the next part does not run, and the entry is not even marked
// finished.
TEST_F(InterpreterTest, QuitGameSkipsTheEndOfStepWork) {
    TDataRef c = h.condition("c", false);
    TRunningAction entry = h.stepOnce(h.action("q", {{Cmd::QuitGame}, {Cmd::SetConditionTrue, c}}));
    EXPECT_EQ(h.services.calls, std::vector<std::string>{"requestQuit"});
    EXPECT_FALSE(c.getBool(XmlId::ConditionInitialValue));
    EXPECT_FALSE(entry.finished);
}

// Two conditions change in the first action, but the object update is asked for once, after the
// parts have run. Setting d to true first is no change, as it was true already. The second action
// sets c to the value it kept from the first, so no update follows.
TEST_F(InterpreterTest, AChangedConditionUpdatesTheObjectsOnceAtTheEnd) {
    TDataRef c = h.condition("c", false);
    TDataRef d = h.condition("d", true);
    h.stepOnce(h.action("c", {{Cmd::SetConditionTrue, c}, {Cmd::SetConditionTrue, d}, {Cmd::SetConditionFalse, d}}));
    EXPECT_EQ(h.services.calls, std::vector<std::string>{"updateObjectStates"});
    h.services.calls.clear();
    h.stepOnce(h.action("same", {{Cmd::SetConditionTrue, c}}));
    EXPECT_TRUE(h.services.calls.empty());
}

// The order matters only within one step: after EndDialog the start is dropped, while the same
// StartDialog in a step of its own goes through.
TEST_F(InterpreterTest, StartDialogAfterEndDialogInOneStepIsIgnored) {
    TDataRef dialog = h.build.addDialog(h.screen);
    dialog.setName("D");
    h.stepOnce(h.action("d", {{Cmd::EndDialog}, {Cmd::StartDialog, dialog}}));
    EXPECT_EQ(h.services.calls, std::vector<std::string>{"endDialog"});
    h.services.calls.clear();
    h.stepOnce(h.action("d", {{Cmd::StartDialog, dialog}}));
    EXPECT_EQ(h.services.calls, std::vector<std::string>{"startDialog D"});
}

TEST_F(InterpreterTest, SetValueOnAnEmptyValueIsLogged) {
    TLogCapture log;
    h.stepOnce(h.action("v", {{Cmd::SetValue, TDataRef(), 0, 5}}));
    EXPECT_TRUE(log.contains("Value cannot be set, because it is empty\n"));
}

TEST_F(InterpreterTest, SetValueTakesAltLinkOverAltInt) {
    TDataRef a = h.value("a", 6);
    TDataRef b = h.value("b", 4);
    // Operation 3 multiplies by the linked value: 6 * 4 = 24, not 6 * 100. The second part has an
    // empty link and AltInt 0, and leaves the 24 as it is.
    h.stepOnce(h.action("v", {{Cmd::SetValue, a, 3, 100, b}, {Cmd::SetValue, a, 4, 0, TDataRef()}}));
    EXPECT_EQ(h.number(a), 24);
    // Equal bounds leave one possible result, so the random command can be checked exactly.
    h.stepOnce(h.action("r", {{Cmd::SetRandomValue, b, 9, 9}}));
    EXPECT_EQ(h.number(b), 9);
}

// A record without parts and an empty record both count as done, so neither can keep an action
// running for ever.
TEST_F(InterpreterTest, AnActionWithoutPartsFinishesAtItsFirstStep) {
    EXPECT_TRUE(h.stepOnce(h.action("empty", {})).finished);
    EXPECT_TRUE(h.stepOnce(TDataRef()).finished);
}

TEST_F(InterpreterTest, LanguageChangesOnlyToARecord) {
    TDataRef language = h.build.addLanguage("L2");
    // The second command has no language and must leave the one just set in place.
    h.stepOnce(h.action("l", {{Cmd::ChangeLanguage, language}, {Cmd::ChangeLanguage}}));
    EXPECT_EQ(h.engine.language(), language.getId());
}

TEST_F(InterpreterTest, SkipModeStartsNothingAndEndsAtEndCutscene) {
    TDataRef after = h.value("after", 0);
    TDataRef late = h.value("late", 0);
    TRunningAction entry(h.engine, h.action("cut", {{Cmd::BeginCutscene},
                                                    {Cmd::ShowText, h.text("t")},
                                                    {Cmd::Wait, TDataRef(), 5000},
                                                    {Cmd::ShowBackgroundText, h.text("b")},
                                                    mark(after),
                                                    {Cmd::EndCutscene},
                                                    mark(late)}));
    // Set by hand to look like an action caught in the middle of a text and a wait; the skip has
    // to clear both.
    entry.textDisplayed = true;
    entry.timerStarted = true;
    TSkipTarget target;
    entry.step(true, &target);
    // The list holds only the cutscene's own switches: the text, the wait and the background text
    // were passed over without a call. Values are still set, so the game's state ends up as if the
    // scene had been watched.
    EXPECT_EQ(h.services.calls, (std::vector<std::string>{"cutscene on", "hideCursor", "hidePanels", "cutscene off",
                                                          "showCursor", "showPanels"}));
    EXPECT_FALSE(entry.textDisplayed);
    EXPECT_FALSE(entry.timerStarted);
    EXPECT_EQ(h.number(after), 1);
    EXPECT_EQ(h.number(late), 0);
    // The skip stops right behind EndCutscene, which is part 5, so the entry stands at part 6 and
    // an ordinary step runs the rest.
    EXPECT_EQ(entry.continuePart, 6);
    EXPECT_FALSE(entry.finished);
    entry.step();
    EXPECT_EQ(h.number(late), 1);
    EXPECT_TRUE(entry.finished);
}

// With no part left behind EndCutscene, the skipping step itself has to mark the entry finished.
TEST_F(InterpreterTest, EndCutsceneAsTheLastPartFinishesTheSkip) {
    TSkipTarget target;
    TRunningAction entry(h.engine, h.action("cut", {{Cmd::BeginCutscene}, {Cmd::EndCutscene}}));
    entry.step(true, &target);
    EXPECT_TRUE(entry.finished);
}

// Unused codes, negative and large ones included, are passed over without a log line or a call and
// do not stop the parts behind them.
TEST_F(InterpreterTest, CodesWithoutACommandDoNothingAndGoOn) {
    TLogCapture log;
    TDataRef after = h.value("after", 0);
    TRunningAction entry = h.stepOnce(h.action("s", {{0}, {200}, {-5}, {9}, {40}, mark(after)}));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(h.services.calls.empty());
    EXPECT_EQ(h.number(after), 1);
    EXPECT_TRUE(entry.finished);
}

}  // namespace
