#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/FilePath.h"
#include "media/SoundPlayerFactory.h"

class TSoundEventPoster;
class TSoundPlayer;

// The game's one entry point for sounds, speech and music. Sounds are named by file name,
// compared exactly; a name containing ".wav" goes to the WAV player first, any other to the
// graph player. Volume 0..100 (negative: 100), balance -100 (left)..100 (right). It also
// remembers the background music and has a lock that keeps the loading music alone.
// Everything runs on the game's thread.
class TSoundManager {
public:
    // players makes the two players at init; null: the real ones on the sound device.
    explicit TSoundManager(std::unique_ptr<TSoundPlayerFactory> players = nullptr);
    virtual ~TSoundManager();
    TSoundManager(const TSoundManager&) = delete;
    TSoundManager& operator=(const TSoundManager&) = delete;

    // Creates both players on the window that receives graph events (borrowed). False when
    // the WAV player cannot start (no sound at all): the caller then drops the manager.
    bool init(TSoundEventPoster* window);
    // 1: play and playMusic refuse every request.
    void setLocked(int32_t flag) { locked_ = flag; }
    // mode: 0 music, 1 sounds and speech, 2 walking sounds. True when the sound plays.
    bool play(const std::string& name, int32_t balance, int32_t volume, bool loop, int32_t mode);
    // volume is already scaled by the music factor; volumeBeforeScaling is remembered.
    bool playMusic(const std::string& name, int32_t balance, int32_t volume, int32_t volumeBeforeScaling);
    void stop(const std::string& name);
    void stopMusic();
    // Stops and frees every sound but the music (keepMusic) or name.
    void stopAllExcept(const std::string& name, bool keepMusic);
    bool isPlaying(const std::string& name);
    void setVolume(const std::string& name, int32_t volume, int32_t balance);
    void setMusicVolume(int32_t volume, int32_t balance);
    // Loads each file ready and stopped for a later play.
    void preload(const std::vector<TFilePath>& paths);
    void pauseAll();
    void resumeAll();
    // Message 32769: lParam is the id of the sound whose graph has queued events.
    void onGraphEvent(int32_t lParam);
    void releasePlayers();

    const std::string& musicName() const { return musicName_; }
    int32_t musicBaseVolume() const { return musicBaseVolume_; }
    int32_t musicBalance() const { return musicBalance_; }

    // Whether name contains ".wav" (case counts).
    static bool isWav(const std::string& name);

private:
    static bool hasExtension(const std::string& name);

    std::unique_ptr<TSoundPlayerFactory> players_;  // outlives the players it made
    int32_t locked_ = 0;
    std::unique_ptr<TSoundPlayer> directShow_;
    std::unique_ptr<TSoundPlayer> directSound_;
    std::string musicName_;
    int32_t musicBaseVolume_ = 0;
    int32_t musicBalance_ = 0;
};
