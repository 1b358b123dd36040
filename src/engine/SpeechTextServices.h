#pragma once

#include <string>

#include "base/Rect.h"
#include "store/DataRef.h"

class TFontList;

// What a speech text asks of the game: its sound, the fonts, and its speaker, a person named
// by its Person record. The game controller implements it.
class TSpeechTextServices {
public:
    virtual ~TSpeechTextServices() = default;

    // Plays the speech file once at balance 0 with the speech volume (sound mode 1).
    virtual void playSpeech(const std::string& name) = 0;
    virtual void stopSound(const std::string& name) = 0;
    virtual bool isSoundPlaying(const std::string& name) const = 0;
    virtual TFontList& textFonts() = 0;
    // The Screen record of the screen view; null when none is shown.
    virtual TDataRef shownScreen() const = 0;

    // The person element of the record, or the current person's when no element has it; null
    // when the game has no person.
    virtual TDataRef speakerOf(const TDataRef& person) const = 0;
    // The scene rectangle of the person's current frame.
    virtual TRect speakerRect(const TDataRef& person) const = 0;
    // The Screen record the person stands on.
    virtual TDataRef speakerScreen(const TDataRef& person) const = 0;
    virtual bool isSpeakerWalking(const TDataRef& person) const = 0;
    virtual void stopSpeakerWalking(const TDataRef& person) = 0;
    virtual void startTalking(const TDataRef& person) = 0;
    virtual void endTalking(const TDataRef& person) = 0;
};
