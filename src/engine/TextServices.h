#pragma once

#include "engine/SpeechTextServices.h"

class TGame;
class TPerson;

// What the speech texts ask of the game, answered from the controller, its sound manager and
// its persons.
class TTextServices : public TSpeechTextServices {
public:
    explicit TTextServices(TGame& game) : game_(game) {}

    void playSpeech(const std::string& name) override;
    void stopSound(const std::string& name) override;
    bool isSoundPlaying(const std::string& name) const override;
    TFontList& textFonts() override;
    TDataRef shownScreen() const override;
    TDataRef speakerOf(const TDataRef& person) const override;
    TRect speakerRect(const TDataRef& person) const override;
    TDataRef speakerScreen(const TDataRef& person) const override;
    bool isSpeakerWalking(const TDataRef& person) const override;
    void stopSpeakerWalking(const TDataRef& person) override;
    void startTalking(const TDataRef& person) override;
    void endTalking(const TDataRef& person) override;

private:
    // The person of the record (the current one for none); null when the game has none.
    TPerson* speaker(const TDataRef& person) const;

    TGame& game_;
};
