/*
 * Stands in for a real sound player: the calls that act append a labelled line to a list the test
 * owns, and the answers come from public fields the test fills in. Players that share one list
 * record the order of calls across them, and the label tells them apart. isPlaying and contains
 * only look up the two sets and leave no line.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "base/IntToString.h"
#include "media/SoundPlayer.h"

// A sound player that records every call as a line ("play a.wav 10 50 1 1") and answers
// what the test scripted.
class TRecordingSoundPlayer : public TSoundPlayer {
public:
    // Keeps a reference to the list, so the list must outlive the player.
    explicit TRecordingSoundPlayer(std::vector<std::string>& calls, const std::string& label)
        : calls_(calls), label_(label) {}

    bool init(TSoundEventPoster*) override {
        record("init");
        return initResult;
    }
    bool play(const std::string& name, int32_t balance, int32_t volume, bool loop, int32_t mode) override {
        record("play " + name + " " + intToString(balance) + " " + intToString(volume) + " " +
               intToString(loop) + " " + intToString(mode));
        return playResult;
    }
    bool load(const std::string& name) override {
        record("load " + name);
        return loadResult;
    }
    bool stop(const std::string& name) override {
        record("stop " + name);
        // play does not add the name to this set, so a test that needs a running sound inserts it
        // by hand.
        playing.erase(name);
        return true;
    }
    bool isPlaying(const std::string& name) override { return playing.count(name) > 0; }
    bool contains(const std::string& name) const override { return held.count(name) > 0; }
    bool setVolumeBalance(const std::string& name, int32_t volume, int32_t balance) override {
        // Volume comes before balance here, the reverse of the order in a play line.
        record("volume " + name + " " + intToString(volume) + " " + intToString(balance));
        return held.count(name) > 0;
    }
    bool handleEvents(int32_t id) override {
        record("events " + intToString(id));
        return true;
    }
    void pauseAll() override { record("pauseAll"); }
    void resumeAll() override { record("resumeAll"); }
    void releaseAllExcept(const std::string& name) override { record("releaseAllExcept " + name); }

    bool initResult = true;
    bool playResult = true;
    bool loadResult = true;
    std::set<std::string> playing;  // names isPlaying answers true for
    std::set<std::string> held;     // names contains and setVolumeBalance know

private:
    void record(const std::string& call) { calls_.push_back(label_ + ": " + call); }

    std::vector<std::string>& calls_;
    std::string label_;
};
