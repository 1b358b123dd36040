#pragma once

#include <memory>

#include "media/SoundPlayerFactory.h"
#include "platform/audio/AudioMixer.h"

// The real players: both mix into one mixer, which the WAV player's init connects to the
// sound device.
class TSoundOutput : public TSoundPlayerFactory {
public:
    // The players mix into a mixer of their own.
    TSoundOutput();
    // They mix into mixer (borrowed; it must outlive the players), which the movies share.
    explicit TSoundOutput(TAudioMixer& mixer);

    std::unique_ptr<TSoundPlayer> makeDirectShow() override;
    std::unique_ptr<TSoundPlayer> makeDirectSound() override;

private:
    std::unique_ptr<TAudioMixer> ownMixer_;
    TAudioMixer& mixer_;
};
