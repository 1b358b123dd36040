/*
 * Lets engine code run with no game behind it: calls that act on the game are written as lines of
 * text, and questions are answered from public fields that a test sets beforehand. The lines go
 * through one private helper, which fixes the format that tests compare against. A few calls also
 * change the fields behind later answers, such as the main text, the cursor and the volumes, so
 * the engine sees the effect of what it did. Optional hooks run inside loading, re-evaluation and
 * screen changes, after the line is written, which lets a test act in the middle of an engine
 * step.
 */
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeAnimation.h"
#include "engine/FontList.h"
#include "engine/SaveSlot.h"
#include "engine/GameServices.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

// A save slot that remembers where it was shown.
class TFakeSaveSlot : public TSaveSlot {
public:
    explicit TFakeSaveSlot(int number) : number_(number) {}
    int getNumber() const override { return number_; }
    void setRect(const TRect& rect) override { shownAt = rect; }
    void draw() override { ++draws; }
    // The path is empty and SaveGame reports failure, so a slot made here writes nothing to disk.
    std::string getSavePath() const override { return ""; }
    bool SaveGame(const TFilePath&) override { return false; }

    // Corners of -1 mean that setRect has not run yet, which keeps an unplaced slot apart from one
    // placed at 0,0.
    TRect shownAt{-1, -1, -1, -1};
    int draws = 0;

private:
    int number_;
};

// Stands in for the game: records every call by name (with the record names of its
// arguments), and answers from fields that tests set.
class TFakeGameServices : public TGameServices {
public:
    // "name" or "name arg1 arg2"; an argument record is written by its name, null as "-".
    std::vector<std::string> calls;

    TDataRef root;          // the game's root record
    TDataRef person;        // the current person
    TDataRef screen;        // the screen view's screen
    TDataRef personScreen;  // the screen every person is on
    TDataRef pointed;       // the record under the mouse
    TDataRef command;       // the selected command
    TDataRef mainText;      // the text the main text shows; null: none
    // Follows showCursor and hideCursor, and is also set by showMainText.
    bool cursorHidden = false;
    // A main text that ends as soon as it is shown (a page of no time).
    bool textsEndAtOnce = false;
    // The animations started, in start order.
    std::deque<TFakeAnimation> animations;
    // The same numbers as the harness gives its screen. A test of scrolling or of a small scene
    // changes one of the two.
    TPoint window{640, 480};
    // The persons personsOn answers.
    std::vector<TSceneElement*> personsOnScreen;
    // Answers saveNumbers. A call of saveGame does not add to it.
    std::vector<int> saves;
    TFontList fontList;
    // Runs inside loadGame, as the game's restore would.
    std::function<void()> onLoad;
    // Runs inside updateObjectStates, as the screen view's re-evaluation would.
    std::function<void()> onUpdateObjectStates;
    // Runs inside enterScreen and changeScreenToObject, as a change into a menu would.
    std::function<void()> onScreenChange;
    // Independent of mainText: showing or stopping a text leaves it as it is, so a test that needs
    // a busy text sets it to false.
    bool mainTextIdle = true;
    bool soundManager = true;
    // One answer for all persons. The walk and stop calls do not change it, so a test ends a walk
    // by clearing it.
    bool walking = false;
    // The animation every person plays on command; null: none.
    TDataRef commanded;
    // Indexed by TVolume, whose values must therefore stay within 0 to 2.
    int volumes[3] = {100, 100, 100};
    // The elements findElement answers, by record.
    std::vector<std::pair<TDataRef, TSceneElement*>> elements;

    // The calls whose text begins with prefix.
    int count(const std::string& prefix) const {
        // The match is on text, not on whole names: "showCursor" also counts the lines of
        // showCursorRecord, and "enterScreen" counts those with and without a fade. A call shorter
        // than the prefix does not match.
        int n = 0;
        for (const std::string& call : calls) n += call.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        return n;
    }

    void showMainText(const TDataRef& text, const TDataRef& speaker, const TDataRef& font, TPoint at) override {
        record("showMainText", {text, speaker, font}, at);
        // With textsEndAtOnce the old value stays, so right after this call the engine finds the
        // new text already over, unless that same text was showing before.
        if (!textsEndAtOnce) mainText = text;
        // Set directly and not through hideCursor, so no "hideCursor" line appears. It happens
        // even when the text ends at once.
        cursorHidden = true;
    }
    // The null check comes first so that a null text is not taken for the main text while nothing
    // is shown.
    bool isMainTextOf(const TDataRef& text) const override { return !mainText.isNull() && mainText == text; }
    bool isMainTextShown() const override { return !mainText.isNull(); }
    void nextMainTextPage() override { record("nextMainTextPage"); }
    void addBackgroundText(const TDataRef& text, const TDataRef& speaker, const TDataRef& font, TPoint at) override {
        record("addBackgroundText", {text, speaker, font}, at);
    }
    // Clears the main text but leaves the cursor hidden. Whoever stops the texts must call
    // showCursor to get it back.
    void stopAllTexts() override {
        record("stopAllTexts");
        mainText = TDataRef();
    }

    TDataRef currentPerson() const override { return person; }
    // A null record stands for the current person, and any other record is answered unchanged,
    // without a check that it is a person.
    TDataRef findPerson(const TDataRef& wanted) const override { return wanted.isNull() ? person : wanted; }
    TDataRef screenOf(const TDataRef&) const override { return personScreen; }
    void endCommandedAnimation(const TDataRef& who) override { record("endCommandedAnimation", {who}); }
    void finishAllWalking() override { record("finishAllWalking"); }
    // The direction is part of the name, so it comes before the records: "placeOnScreen 90 Ann S1
    // (10,20)".
    void placeOnScreen(const TDataRef& who, TPoint point, int direction, const TDataRef& where) override {
        record("placeOnScreen " + std::to_string(direction), {who, where}, point);
    }

    // Writes the line only. The entry in animations keeps its stopped flag, which changes when its
    // own stop is called.
    void stopAnimation(const TDataRef& animation) override { record("stopAnimation", {animation}); }
    TAnimationInstance* startAnimation(const TDataRef& animation, TSceneElement&) override {
        record("startAnimation", {animation});
        // A deque does not move its elements when it grows at the end, so pointers returned by
        // earlier starts stay valid. A vector could leave them dangling. The engine gets a
        // borrowed pointer; the deque owns the instance.
        animations.emplace_back();
        animations.back().animation = animation;
        return &animations.back();
    }

    // The first language's string.
    std::string textOf(const TDataRef& text) const override {
        // The text must have at least one language string, as the first entry is read without a
        // check. The current language plays no part.
        TDataRefList strings;
        text.getLinkList(XmlId::TextAll, strings);
        return strings.at(0).getString(XmlId::TextLanguageText);
    }

    TDataRef elementUnderMouseRecord() const override { return pointed; }
    TDataRef selectedCommand() const override { return command; }
    void resetPointerState() override { record("resetPointerState"); }

    // Reports success for whatever slot number it gets, so a failed save cannot be played through
    // with this fake.
    bool saveGame(int slot) override {
        record("saveGame " + std::to_string(slot));
        return true;
    }
    bool loadGame(int slot) override {
        record("loadGame " + std::to_string(slot));
        // The hook runs before the call returns, so the caller goes on with whatever state the
        // hook has left. An unset hook is skipped.
        if (onLoad) onLoad();
        return true;
    }

    void setCutsceneRunning(bool running) override { record(running ? "cutscene on" : "cutscene off"); }
    void showCursor() override {
        record("showCursor");
        cursorHidden = false;
    }
    void hideCursor() override {
        record("hideCursor");
        cursorHidden = true;
    }
    bool isCursorHidden() const override { return cursorHidden; }
    void showPanels() override { record("showPanels"); }
    void hidePanels() override { record("hidePanels"); }
    void startDialog(const TDataRef& dialog) override { record("startDialog", {dialog}); }
    void endDialog() override { record("endDialog"); }
    void requestQuit() override { record("requestQuit"); }
    TDataRef gameRoot() const override { return root; }
    TDataRef currentScreen() const override { return screen; }
    void updateObjectStates() override {
        // Written before the hook runs, so that lines caused by the hook follow this one in calls.
        record("updateObjectStates");
        if (onUpdateObjectStates) onUpdateObjectStates();
    }
    void finishScrollToPoint() override { record("finishScrollToPoint"); }
    void switchPerson(const TDataRef& who, const TDataRef& where, bool fade) override {
        // The fade word stands between the name and the records, as in "switchPerson fade Ann S1".
        // Counting "switchPerson" takes in both forms.
        record(std::string("switchPerson") + (fade ? " fade" : ""), {who, where});
    }
    // The empty record list is needed to reach the point parameter. The line reads
    // "setPendingScroll (x,y)".
    void setPendingScroll(TPoint scroll) override { record("setPendingScroll", {}, scroll); }

    TPoint windowSize() const override { return window; }
    void sceneSizeChanged(int width, int height) override { record("sceneSizeChanged", {}, TPoint{width, height}); }
    void centreOnCurrentPerson() override { record("centreOnCurrentPerson"); }
    void usePersonPanels(bool menu) override { record(menu ? "usePersonPanels menu" : "usePersonPanels"); }
    void setScreenCursor(const TDataRef& where, bool menu) override {
        record(menu ? "setScreenCursor menu" : "setScreenCursor", {where});
    }
    // The same single path for whatever screen is asked, so a test can expect it by name in the
    // sound lines.
    std::vector<std::string> walkingSoundsOn(const TDataRef&) const override { return {"/s/steps.wav"}; }
    // A question that is recorded as well, unlike most others here. The flag is neither used nor
    // written.
    std::vector<TSceneElement*> personsOn(const TDataRef& where, bool) override {
        record("personsOn", {where});
        return personsOnScreen;
    }
    void resumeTalking(const TDataRef& where) override { record("resumeTalking", {where}); }
    // Leaves no line, so a test cannot tell from calls whether it ran.
    void attachAnimationsTo(TSceneElement&) override {}
    void dropScreenAnimations() override { record("dropScreenAnimations"); }
    void advanceAnimations() override { record("advanceAnimations"); }
    void pauseAnimationsAndTexts() override { record("pauseAnimationsAndTexts"); }
    void resumeAnimationsAndTexts() override { record("resumeAnimationsAndTexts"); }
    void refreshCommandState() override { record("refreshCommandState"); }
    void rereadElementUnderMouse() override { record("rereadElementUnderMouse"); }
    void stopAllSoundsExcept(const std::string& name, bool keepMusic) override {
        record("stopAllSoundsExcept " + name + (keepMusic ? " keepMusic" : ""));
    }
    void preloadSounds(const std::vector<std::string>& names) override {
        // Two names give "preloadSounds a.wav b.wav"; an empty list gives the bare name, so the
        // call is still seen.
        std::string call = "preloadSounds";
        for (const std::string& name : names) call += " " + name;
        record(call);
    }
    void playMusic(const std::string& name, int balance, int volume) override {
        record("playMusic " + name + " " + std::to_string(balance) + " " + std::to_string(volume));
    }
    void stopMusic() override { record("stopMusic"); }
    TFontList& fonts() override { return fontList; }
    std::vector<int> saveNumbers() const override { return saves; }
    // The caller owns the slot. Slot 3 at 100 by 80 with a font is written as "makeSaveSlot 3
    // 100x80 font".
    std::unique_ptr<TSaveSlot> makeSaveSlot(int number, int width, int height, bool withFont) override {
        record("makeSaveSlot " + std::to_string(number) + " " + std::to_string(width) + "x" + std::to_string(height) +
               (withFont ? " font" : ""));
        return std::make_unique<TFakeSaveSlot>(number);
    }

    TSceneElement* findElement(const TDataRef& wanted) override {
        // The first pair with an equal record wins. Inside the loop, record is the pair's key and
        // hides the method of that name. The elements belong to the test and must outlive their
        // use here.
        for (const auto& [record, element] : elements)
            if (record == wanted) return element;
        return nullptr;
    }
    bool isMainTextIdle() const override { return mainTextIdle; }
    void giveItem(const TDataRef& who, const TDataRef& object) override { record("giveItem", {who, object}); }
    void removeItem(const TDataRef& who, const TDataRef& object) override { record("removeItem", {who, object}); }
    void removeAllItems(const TDataRef& who) override { record("removeAllItems", {who}); }
    // The receiver comes before the giver, in the parameters and in the line.
    void moveAllItems(const TDataRef& to, const TDataRef& from) override { record("moveAllItems", {to, from}); }
    void walkToObject(const TDataRef& who, const TDataRef& object, bool quiet) override {
        record(quiet ? "walkToObject quiet" : "walkToObject", {who, object});
    }
    void walkToPoint(const TDataRef& who, TPoint point, bool quiet) override {
        record(quiet ? "walkToPoint quiet" : "walkToPoint", {who}, point);
    }
    bool isWalking(const TDataRef&) const override { return walking; }
    void stopWalking(const TDataRef& who) override { record("stopWalking", {who}); }
    // The value goes next to the name and a null record keeps its place, as in "follow 30 Ann Bob
    // -".
    void follow(const TDataRef& who, const TDataRef& target, const TDataRef& then, int value) override {
        record("follow " + std::to_string(value), {who, target, then});
    }
    void stopFollowing(const TDataRef& who) override { record("stopFollowing", {who}); }
    void setOutfit(const TDataRef& who, const TDataRef& outfit) override { record("setOutfit", {who, outfit}); }
    void setPersonDirection(const TDataRef& who, int degrees) override {
        record("setPersonDirection " + std::to_string(degrees), {who});
    }
    void setPersonSpeed(const TDataRef& who, int speed) override {
        record("setPersonSpeed " + std::to_string(speed), {who});
    }
    void setWalkingSound(const TDataRef& who, const std::string& path) override {
        record("setWalkingSound " + path, {who});
    }
    void setCurrentFont(const TDataRef& font) override { record("setCurrentFont", {font}); }
    void setPersonBag(const TDataRef& who, const TDataRef& bag, bool inventory) override {
        record(inventory ? "setPersonBag inventory" : "setPersonBag interface", {who, bag});
    }
    // Comes from the field alone: playPersonAnimation and endCommandedAnimation do not change it.
    TDataRef commandedAnimation(const TDataRef&) const override { return commanded; }
    void playPersonAnimation(const TDataRef& who, const TDataRef& animation, bool opposite) override {
        record(opposite ? "playPersonAnimation opposite" : "playPersonAnimation", {who, animation});
    }
    void changeScreenToObject(const TDataRef& who, const TDataRef& object, bool fade) override {
        record(fade ? "changeScreenToObject fade" : "changeScreenToObject", {who, object});
        // The screen field is not changed by the call, so a hook that stands for a real change has
        // to set it.
        if (onScreenChange) onScreenChange();
    }
    void enterScreen(const TDataRef& where, bool fade) override {
        record(fade ? "enterScreen fade" : "enterScreen", {where});
        if (onScreenChange) onScreenChange();
    }
    void movePersonToObject(const TDataRef& who, const TDataRef& object) override {
        record("movePersonToObject", {who, object});
    }
    void startScrollToPoint(TPoint point, bool centred) override {
        record(centred ? "startScrollToPoint centred" : "startScrollToPoint", {}, point);
    }
    void setScrollEnabled(bool enabled) override { record(enabled ? "setScrollEnabled on" : "setScrollEnabled off"); }
    void setFollowedPerson(const TDataRef& who) override { record("setFollowedPerson", {who}); }
    void setFollowPerson(bool on) override { record(on ? "setFollowPerson on" : "setFollowPerson off"); }
    void scrollSaveList(bool up) override { record(up ? "scrollSaveList up" : "scrollSaveList down"); }
    void showCursorRecord(const TDataRef& cursor) override { record("showCursorRecord", {cursor}); }
    void selectCommand(const TDataRef& button) override { record("selectCommand", {button}); }
    void setPanelVisible(bool inventory, int mode) override {
        record(std::string(inventory ? "setPanelVisible inventory " : "setPanelVisible interface ") +
               std::to_string(mode));
    }
    void rememberElement() override { record("rememberElement"); }
    void clickRememberedElement() override { record("clickRememberedElement"); }
    void forgetRememberedElement() override { record("forgetRememberedElement"); }
    bool hasSoundManager() const override { return soundManager; }
    int volume(TVolume which) const override { return volumes[which]; }
    // Stores the level as given, with no limit on its range, so that volume answers it from then
    // on.
    void setVolume(TVolume which, int level) override {
        volumes[which] = level;
        record("setVolume " + std::to_string(which) + " " + std::to_string(level));
    }
    void applyMusicVolume() override { record("applyMusicVolume"); }
    void playSound(const std::string& name, int balance, int level, bool loop) override {
        record("playSound " + name + " " + std::to_string(balance) + " " + std::to_string(level) +
               (loop ? " loop" : ""));
    }
    void stopSound(const std::string& name) override { record("stopSound " + name); }
    // The level comes before the balance, the reverse of playSound, and each line keeps its own
    // parameter order: "playSound a.wav -20 80" against "setSoundVolume a.wav 80 -20".
    void setSoundVolume(const std::string& name, int level, int balance) override {
        record("setSoundVolume " + name + " " + std::to_string(level) + " " + std::to_string(balance));
    }
    void pauseAllSounds() override { record("pauseAllSounds"); }
    void resumeAllSounds() override { record("resumeAllSounds"); }
    void playMovie(const std::string& path, bool scaled) override {
        record("playMovie " + path + (scaled ? " scaled" : ""));
    }

private:
    // Joins the name, the record names and the point with single spaces, so one person and the
    // point 3,4 give "walkToPoint Ann (3,4)". Tests compare these strings, so a change of format
    // here touches all of them.
    void record(const std::string& name, std::initializer_list<TDataRef> records = {},
                std::optional<TPoint> at = std::nullopt) {
        std::string call = name;
        // The dash keeps the later arguments in their places when one is null.
        for (const TDataRef& each : records) call += " " + (each.isNull() ? std::string("-") : each.getName());
        // The point is optional so that a call at 0,0 still shows "(0,0)" while a call without a
        // point shows nothing.
        if (at) call += " (" + std::to_string(at->x) + "," + std::to_string(at->y) + ")";
        calls.push_back(call);
    }
};
