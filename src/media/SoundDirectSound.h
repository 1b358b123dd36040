#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "media/SoundCommon.h"
#include "media/SoundNode.h"
#include "media/SoundNodeList.h"
#include "media/SoundPlayer.h"

class TAudioDevice;
class TAudioMixer;
class TSoundBuffer;

// A WAV file loaded whole into one static sound buffer, kept for later requests.
struct TDirectSoundNode : TSoundNode {
    using TSoundNode::TSoundNode;
    std::unique_ptr<TSoundBuffer> buffer;
};

// Plays WAV files from static sound buffers: each file (on disk, or an archive member read
// in place without a temporary copy) is parsed into one buffer per name, which later
// requests restart from its start. init opens the sound device; without one the player
// refuses everything and the manager turns to the other player.
class TSoundDirectSound : public TSoundPlayer {
public:
    // The mixer is borrowed and must outlive the player.
    explicit TSoundDirectSound(TAudioMixer& mixer);
    ~TSoundDirectSound() override;

    bool init(TSoundEventPoster* window) override;
    bool play(const std::string& name, int32_t balance, int32_t volume, bool loop, int32_t mode) override;
    bool load(const std::string& name) override;
    bool stop(const std::string& name) override;
    bool isPlaying(const std::string& name) override;
    bool contains(const std::string& name) const override;
    bool setVolumeBalance(const std::string& name, int32_t volume, int32_t balance) override;
    // Buffers send no events: always false.
    bool handleEvents(int32_t id) override;
    void pauseAll() override;
    void resumeAll() override;
    void releaseAllExcept(const std::string& name) override;

private:
    TDirectSoundNode* loadNode(const std::string& name);
    bool loadWave(const std::string& name, TDirectSoundNode& node);
    static bool stopNode(TDirectSoundNode& node);
    static bool isRunning(const TDirectSoundNode& node);
    static void setVolumePan(TDirectSoundNode& node, int32_t volume, int32_t balance);

    TSoundCommon common_;
    TSoundNodeList<TDirectSoundNode> nodes_;
    TAudioMixer& mixer_;
    std::unique_ptr<TAudioDevice> directSound_;
};
