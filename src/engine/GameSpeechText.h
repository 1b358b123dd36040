#pragma once

#include "base/Point.h"
#include "store/DataRef.h"

// One speech text as the controller keeps it: the main text or a background text. The speech
// texts implement it.
class TGameSpeechText {
public:
    virtual ~TGameSpeechText() = default;

    virtual void start(const TDataRef& text, const TDataRef& speaker, const TDataRef& font, TPoint position) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // Advances the text by the time gone and draws it.
    virtual void update() = 0;
    virtual void nextPage() = 0;
    // The Text record shown; null when none.
    virtual TDataRef text() const = 0;
    // The Person record speaking; null when none.
    virtual TDataRef speaker() const = 0;
    virtual void pause() = 0;
    // Its timers do not count a pause of pauseLength ms.
    virtual void resume(int pauseLength) = 0;
    // Writes its TextsSave record; nothing when it shows no text.
    virtual void store() const = 0;
    // Takes the text and its state from the text's TextsSave record.
    virtual void restore(const TDataRef& text) = 0;
};
