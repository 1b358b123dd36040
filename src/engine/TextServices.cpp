/*
 * Answers the speech texts' questions by passing them on to the game, its sound manager and its
 * persons, keeping nothing but the game reference. Each question about a person goes through
 * speaker, which looks the person up anew, so a fallback means whoever is current at that moment.
 * Absent managers or persons give neutral answers.
 */
#include "engine/TextServices.h"

#include "engine/Game.h"
#include "engine/PersonAdapter.h"

namespace {
// Speech plays once in this sound-manager mode.
constexpr int kSpeechMode = 1;
}  // namespace

void TTextServices::playSpeech(const std::string& name) {
    if (TSoundManager* sounds = game_.getSoundManager()) sounds->play(name, 0, game_.getSpeechVolume(), false, kSpeechMode);
}

void TTextServices::stopSound(const std::string& name) {
    if (TSoundManager* sounds = game_.getSoundManager()) sounds->stop(name);
}

bool TTextServices::isSoundPlaying(const std::string& name) const {
    TSoundManager* sounds = game_.getSoundManager();
    // Without a sound manager the answer is false, so a text waiting for its sound is not held up
    // by one that was never played.
    return sounds && sounds->isPlaying(name);
}

TFontList& TTextServices::textFonts() { return game_.fonts(); }

TDataRef TTextServices::shownScreen() const { return game_.currentScreen(); }

TPerson* TTextServices::speaker(const TDataRef& person) const {
    // A record that no person element has still gets a speaker, the current person, so its text
    // can be placed and the talking shown.
    TGamePerson* found = game_.findPersonOrNone(person);
    return TPersonAdapter::personOf(found ? found : game_.getCurrentPerson());
}

TDataRef TTextServices::speakerOf(const TDataRef& person) const {
    const TPerson* found = speaker(person);
    return found ? found->getObject() : TDataRef();
}

TRect TTextServices::speakerRect(const TDataRef& person) const {
    const TPerson* found = speaker(person);
    // Callers get an empty rectangle at the origin, not an error, when the game has no person.
    return found ? found->getScreenRect() : TRect{0, 0, 0, 0};
}

TDataRef TTextServices::speakerScreen(const TDataRef& person) const {
    const TPerson* found = speaker(person);
    return found ? found->getScreen() : TDataRef();
}

bool TTextServices::isSpeakerWalking(const TDataRef& person) const {
    const TPerson* found = speaker(person);
    return found && found->isWalking();
}

void TTextServices::stopSpeakerWalking(const TDataRef& person) {
    if (TPerson* found = speaker(person)) found->stopWalking();
}

void TTextServices::startTalking(const TDataRef& person) {
    if (TPerson* found = speaker(person)) found->startTalking();
}

void TTextServices::endTalking(const TDataRef& person) {
    if (TPerson* found = speaker(person)) found->stopTalking();
}
