#pragma once

#include <cstdint>
#include <vector>

#include "base/Stopwatch.h"
#include "store/DataRef.h"

class TSpeechText;

// Every background speech text alive, which a menu screen pauses together; the main text is
// not among them.
class TLiveTexts {
public:
    void add(TSpeechText* text) { texts_.push_back(text); }
    void remove(TSpeechText* text);
    const std::vector<TSpeechText*>& texts() const { return texts_; }

    // Pauses every text and starts timing the pause.
    void pauseAllTexts();
    // Unpauses the paused texts; their page times do not count the pause.
    void resumeAllTexts();
    // The standing speakers on screen talk again.
    void resumeTalkingOnScreen(const TDataRef& screen);
    // Milliseconds since the texts were last paused.
    int32_t pauseLength() const { return pauseStopwatch_.elapsed(); }

private:
    std::vector<TSpeechText*> texts_;
    TStopwatch pauseStopwatch_;
};
