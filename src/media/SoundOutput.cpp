/*
 * Creates both players on the same mixer, either owned by this factory or borrowed.
 */
#include "media/SoundOutput.h"

#include "media/SoundDirectShow.h"
#include "media/SoundDirectSound.h"

// ownMixer_ is declared before mixer_, so the mixer exists when the reference is bound.
TSoundOutput::TSoundOutput() : ownMixer_(std::make_unique<TAudioMixer>()), mixer_(*ownMixer_) {}

TSoundOutput::TSoundOutput(TAudioMixer& mixer) : mixer_(mixer) {}

std::unique_ptr<TSoundPlayer> TSoundOutput::makeDirectShow() {
    return std::make_unique<TSoundDirectShow>(mixer_);
}

std::unique_ptr<TSoundPlayer> TSoundOutput::makeDirectSound() {
    return std::make_unique<TSoundDirectSound>(mixer_);
}
