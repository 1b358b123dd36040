#pragma once

#include <memory>

#include "media/SoundPlayerFactory.h"
#include "platform/audio/AudioMixer.h"

// The real players: both mix into one mixer, which the WAV player's init connects to the
// sound device.
class TSoundOutput : public TSoundPlayerFactory {
public:
    std::unique_ptr<TSoundPlayer> makeDirectShow() override;
    std::unique_ptr<TSoundPlayer> makeDirectSound() override;

private:
    TAudioMixer mixer_;
};
