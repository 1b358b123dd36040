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
    std::string getSavePath() const override { return ""; }
    bool SaveGame(const TFilePath&) override { return false; }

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
    bool cursorHidden = false;
    // A main text that ends as soon as it is shown (a page of no time).
    bool textsEndAtOnce = false;
    // The animations started, in start order.
    std::deque<TFakeAnimation> animations;
    TPoint window{640, 480};
    // The persons personsOn answers.
    std::vector<TSceneElement*> personsOnScreen;
    std::vector<int> saves;
    TFontList fontList;
    // Runs inside loadGame, as the game's restore would.
    std::function<void()> onLoad;
    // Runs inside updateObjectStates, as the screen view's re-evaluation would.
    std::function<void()> onUpdateObjectStates;

    // The calls whose text begins with prefix.
    int count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& call : calls) n += call.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        return n;
    }

    void showMainText(const TDataRef& text, const TDataRef& speaker, const TDataRef& font, TPoint at) override {
        record("showMainText", {text, speaker, font}, at);
        if (!textsEndAtOnce) mainText = text;
        cursorHidden = true;
    }
    bool isMainTextOf(const TDataRef& text) const override { return !mainText.isNull() && mainText == text; }
    bool isMainTextShown() const override { return !mainText.isNull(); }
    void nextMainTextPage() override { record("nextMainTextPage"); }
    void addBackgroundText(const TDataRef& text, const TDataRef& speaker, const TDataRef& font, TPoint at) override {
        record("addBackgroundText", {text, speaker, font}, at);
    }
    void stopAllTexts() override {
        record("stopAllTexts");
        mainText = TDataRef();
    }

    TDataRef currentPerson() const override { return person; }
    TDataRef findPerson(const TDataRef& wanted) const override { return wanted.isNull() ? person : wanted; }
    TDataRef screenOf(const TDataRef&) const override { return personScreen; }
    void endCommandedAnimation(const TDataRef& who) override { record("endCommandedAnimation", {who}); }
    void finishAllWalking() override { record("finishAllWalking"); }
    void placeOnScreen(const TDataRef& who, TPoint point, int direction, const TDataRef& where) override {
        record("placeOnScreen " + std::to_string(direction), {who, where}, point);
    }

    void stopAnimation(const TDataRef& animation) override { record("stopAnimation", {animation}); }
    TAnimationInstance* startAnimation(const TDataRef& animation, TSceneElement&) override {
        record("startAnimation", {animation});
        animations.emplace_back();
        animations.back().animation = animation;
        return &animations.back();
    }

    // The first language's string.
    std::string textOf(const TDataRef& text) const override {
        TDataRefList strings;
        text.getLinkList(XmlId::TextAll, strings);
        return strings.at(0).getString(XmlId::TextLanguageText);
    }

    TDataRef elementUnderMouseRecord() const override { return pointed; }
    TDataRef selectedCommand() const override { return command; }
    void resetPointerState() override { record("resetPointerState"); }

    bool saveGame(int slot) override {
        record("saveGame " + std::to_string(slot));
        return true;
    }
    bool loadGame(int slot) override {
        record("loadGame " + std::to_string(slot));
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
        record("updateObjectStates");
        if (onUpdateObjectStates) onUpdateObjectStates();
    }
    void finishScrollToPoint() override { record("finishScrollToPoint"); }
    void switchPerson(const TDataRef& who, const TDataRef& where, bool fade) override {
        record(std::string("switchPerson") + (fade ? " fade" : ""), {who, where});
    }
    void setPendingScroll(TPoint scroll) override { record("setPendingScroll", {}, scroll); }

    TPoint windowSize() const override { return window; }
    void sceneSizeChanged(int width, int height) override { record("sceneSizeChanged", {}, TPoint{width, height}); }
    void centreOnCurrentPerson() override { record("centreOnCurrentPerson"); }
    void usePersonPanels(bool menu) override { record(menu ? "usePersonPanels menu" : "usePersonPanels"); }
    void setScreenCursor(const TDataRef& where, bool menu) override {
        record(menu ? "setScreenCursor menu" : "setScreenCursor", {where});
    }
    std::vector<std::string> walkingSoundsOn(const TDataRef&) const override { return {"/s/steps.wav"}; }
    std::vector<TSceneElement*> personsOn(const TDataRef& where, bool) override {
        record("personsOn", {where});
        return personsOnScreen;
    }
    void resumeTalking(const TDataRef& where) override { record("resumeTalking", {where}); }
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
    std::unique_ptr<TSaveSlot> makeSaveSlot(int number, int width, int height, bool withFont) override {
        record("makeSaveSlot " + std::to_string(number) + " " + std::to_string(width) + "x" + std::to_string(height) +
               (withFont ? " font" : ""));
        return std::make_unique<TFakeSaveSlot>(number);
    }

private:
    void record(const std::string& name, std::initializer_list<TDataRef> records = {},
                std::optional<TPoint> at = std::nullopt) {
        std::string call = name;
        for (const TDataRef& each : records) call += " " + (each.isNull() ? std::string("-") : each.getName());
        if (at) call += " (" + std::to_string(at->x) + "," + std::to_string(at->y) + ")";
        calls.push_back(call);
    }
};
