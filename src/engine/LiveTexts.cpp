/*
 * Keeps pointers to speech texts it does not own and passes pause, resume and talk calls on to
 * them; one stopwatch, restarted when pausing, gives each resumed text the pause's length.
 */
#include "engine/LiveTexts.h"

#include <algorithm>

#include "engine/SpeechText.h"

void TLiveTexts::remove(TSpeechText* text) {
    texts_.erase(std::remove(texts_.begin(), texts_.end(), text), texts_.end());
}

void TLiveTexts::pauseAllTexts() {
    for (TSpeechText* text : texts_) text->pause();
    pauseStopwatch_.restart();
}

void TLiveTexts::resumeAllTexts() {
    for (TSpeechText* text : texts_)
        if (text->isPaused()) text->resume(pauseLength());
}

void TLiveTexts::resumeTalkingOnScreen(const TDataRef& screen) {
    for (TSpeechText* text : texts_) text->resumeTalkingOn(screen);
}
