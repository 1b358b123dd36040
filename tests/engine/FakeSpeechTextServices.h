/*
 * Lets speech texts run against sounds and speakers that exist only as names. Starting and
 * stopping a speech updates the set of playing sounds, so a test ends a sound naturally by erasing
 * its name. Speakers are described by maps keyed on the person's name.
 */
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/FontList.h"
#include "engine/SpeechTextServices.h"

// Stands in for the game under the speech texts: records sounds and speakers' calls, and
// answers from fields that tests set.
class TFakeSpeechTextServices : public TSpeechTextServices {
public:
    std::vector<std::string> calls;
    std::set<std::string> playing;
    TFontList fontList;
    TDataRef screen;
    TDataRef currentPerson;
    std::map<std::string, TRect> rects;
    std::map<std::string, TDataRef> screens;
    std::set<std::string> walking;

    void playSpeech(const std::string& name) override {
        calls.push_back("play " + name);
        playing.insert(name);
    }
    void stopSound(const std::string& name) override {
        calls.push_back("stop " + name);
        playing.erase(name);
    }
    bool isSoundPlaying(const std::string& name) const override { return playing.count(name) > 0; }
    TFontList& textFonts() override { return fontList; }
    TDataRef shownScreen() const override { return screen; }
    TDataRef speakerOf(const TDataRef& person) const override {
        // A person counts as a speaker only with an entry in rects; otherwise the current person
        // speaks instead.
        return rects.count(person.getName()) > 0 ? person : currentPerson;
    }
    TRect speakerRect(const TDataRef& person) const override {
        const auto found = rects.find(person.getName());
        // Corners of -1 stand for a person without a rectangle.
        return found == rects.end() ? TRect{-1, -1, -1, -1} : found->second;
    }
    TDataRef speakerScreen(const TDataRef& person) const override {
        const auto found = screens.find(person.getName());
        // Without an entry the speaker is on the shown screen, so only speakers elsewhere need
        // one.
        return found == screens.end() ? screen : found->second;
    }
    bool isSpeakerWalking(const TDataRef& person) const override {
        return walking.count(person.getName()) > 0;
    }
    void stopSpeakerWalking(const TDataRef& person) override {
        // Writes the line but leaves the name in walking, so the person still counts as walking
        // afterwards.
        calls.push_back("stopWalking " + person.getName());
    }
    void startTalking(const TDataRef& person) override { calls.push_back("talk " + person.getName()); }
    void endTalking(const TDataRef& person) override { calls.push_back("endTalk " + person.getName()); }
};
