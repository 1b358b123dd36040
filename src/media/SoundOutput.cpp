#include "media/SoundOutput.h"

#include "media/SoundDirectShow.h"
#include "media/SoundDirectSound.h"

std::unique_ptr<TSoundPlayer> TSoundOutput::makeDirectShow() {
    return std::make_unique<TSoundDirectShow>(mixer_);
}

std::unique_ptr<TSoundPlayer> TSoundOutput::makeDirectSound() {
    return std::make_unique<TSoundDirectSound>(mixer_);
}
