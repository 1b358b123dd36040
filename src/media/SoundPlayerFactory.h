#pragma once

#include <memory>

class TSoundPlayer;

// Makes the two players that the sound manager's init creates. A factory must outlive the
// players it made.
class TSoundPlayerFactory {
public:
    virtual ~TSoundPlayerFactory() = default;
    // The player for every format the decoder knows (graphs).
    virtual std::unique_ptr<TSoundPlayer> makeDirectShow() = 0;
    // The player of WAV files in static buffers.
    virtual std::unique_ptr<TSoundPlayer> makeDirectSound() = 0;
};
