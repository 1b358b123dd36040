/*
 * Sends each request to one of two players by file name and remembers the current music's name,
 * base volume and balance. A WAV name is offered to directSound_ first and falls back to
 * directShow_ when that refuses, so its node may live in either player. init creates the players;
 * without them nothing is played.
 */
#include "media/SoundManager.h"

#include "media/SoundOutput.h"
#include "media/SoundPlayer.h"

namespace {

constexpr int32_t kModeMusic = 0;
constexpr int32_t kModeWalking = 2;

}  // namespace

TSoundManager::TSoundManager(std::unique_ptr<TSoundPlayerFactory> players)
    : players_(players ? std::move(players) : std::make_unique<TSoundOutput>()) {}

TSoundManager::~TSoundManager() {
    releasePlayers();
}

bool TSoundManager::isWav(const std::string& name) {
    // The match may be anywhere: "a.wav.mp3" counts as WAV, "A.WAV" does not.
    return name.find(".wav") != std::string::npos;
}

// A '.' after the first character.
bool TSoundManager::hasExtension(const std::string& name) {
    // "a.ogg" passes, ".ogg" and "ogg" do not; an empty name also finds nothing.
    return name.find('.', 1) != std::string::npos;
}

bool TSoundManager::init(TSoundEventPoster* window) {
    directShow_ = players_->makeDirectShow();
    directShow_->init(window);
    directSound_ = players_->makeDirectSound();
    return directSound_->init(window);
}

bool TSoundManager::play(const std::string& name, int32_t balance, int32_t volume, bool loop, int32_t mode) {
    if (locked_ == 1 || !hasExtension(name)) return false;
    // A sound already playing is neither restarted nor loaded again; its loop setting stays as it
    // was.
    if (isPlaying(name)) {
        setVolume(name, volume, balance);
        return true;
    }
    // A walking sound that already has a node in the graph player goes straight there, even with a
    // WAV name.
    if (mode == kModeWalking && directShow_ && directShow_->contains(name)) {
        directShow_->play(name, balance, volume, loop, mode);
        return true;
    }
    if (isWav(name) && directSound_ && directSound_->play(name, balance, volume, loop, mode)) return true;
    return directShow_ && directShow_->play(name, balance, volume, loop, mode);
}

bool TSoundManager::playMusic(const std::string& name, int32_t balance, int32_t volume,
                              int32_t volumeBeforeScaling) {
    if (locked_ == 1) return false;
    // Other music is stopped before the new name is checked, so a name without an extension still
    // ends the old music and leaves no music remembered.
    if (!musicName_.empty() && musicName_ != name) stopMusic();
    if (!hasExtension(name)) return false;
    // Remembered before play is tried, so the name and settings stay even if the start fails.
    musicName_ = name;
    musicBaseVolume_ = volumeBeforeScaling;
    musicBalance_ = balance;
    return play(name, balance, volume, true, kModeMusic);
}

void TSoundManager::stop(const std::string& name) {
    if (name.empty()) return;
    // Both players are asked for a WAV name, because play may have fallen back to the graph
    // player.
    if (isWav(name) && directSound_) directSound_->stop(name);
    if (directShow_) directShow_->stop(name);
}

void TSoundManager::stopMusic() {
    if (musicName_.empty()) return;
    // stop receives a reference to musicName_, so the name may be cleared only afterwards.
    stop(musicName_);
    musicName_.clear();
}

void TSoundManager::stopAllExcept(const std::string& name, bool keepMusic) {
    // With keepMusic set, name is ignored: only the node named by musicName_ survives, in either
    // player.
    const std::string kept = keepMusic ? musicName_ : name;
    if (directShow_) directShow_->releaseAllExcept(kept);
    if (directSound_) directSound_->releaseAllExcept(kept);
}

bool TSoundManager::isPlaying(const std::string& name) {
    if (isWav(name) && directSound_ && directSound_->isPlaying(name)) return true;
    return directShow_ && directShow_->isPlaying(name);
}

void TSoundManager::setVolume(const std::string& name, int32_t volume, int32_t balance) {
    // False from the WAV player means it has no node of that name, so the graph player is tried.
    if (isWav(name) && directSound_ && directSound_->setVolumeBalance(name, volume, balance)) return;
    if (directShow_) directShow_->setVolumeBalance(name, volume, balance);
}

void TSoundManager::setMusicVolume(int32_t volume, int32_t balance) {
    setVolume(musicName_, volume, balance);
}

void TSoundManager::preload(const std::vector<TFilePath>& paths) {
    for (const TFilePath& path : paths) {
        const std::string name = path.getFullName();
        if (isWav(name) && directSound_ && directSound_->load(name)) continue;
        if (directShow_) directShow_->load(name);
    }
}

void TSoundManager::pauseAll() {
    if (directSound_) directSound_->pauseAll();
    if (directShow_) directShow_->pauseAll();
}

void TSoundManager::resumeAll() {
    if (directSound_) directSound_->resumeAll();
    if (directShow_) directShow_->resumeAll();
}

void TSoundManager::onGraphEvent(int32_t lParam) {
    if (directShow_) directShow_->handleEvents(lParam);
}

void TSoundManager::releasePlayers() {
    directShow_.reset();
    directSound_.reset();
}
