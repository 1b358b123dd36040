/*
 * Plays WAV files from buffers that stay filled between requests, one per name in nodes_. play and
 * load go through loadNode, which reuses the node or has loadWave read the file with TWaveFile and
 * copy its samples into a new buffer; the other requests act only on nodes already there. init has
 * to succeed first, since loading and playing need directSound_.
 */
#include "media/SoundDirectSound.h"

#include "media/WaveFile.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioResult.h"
#include "platform/audio/SoundBuffer.h"

TSoundDirectSound::TSoundDirectSound(TAudioMixer& mixer) : mixer_(mixer) {}

TSoundDirectSound::~TSoundDirectSound() {
    releaseAllExcept("");
}

bool TSoundDirectSound::init(TSoundEventPoster* window) {
    common_.window = window;
    auto device = std::make_unique<TAudioDevice>(mixer_);
    if (device->open() != audio_result::kOk) return false;
    // Kept only once open has succeeded, so a non-null directSound_ means an open device for
    // loadWave and play.
    directSound_ = std::move(device);
    return true;
}

bool TSoundDirectSound::contains(const std::string& name) const {
    return nodes_.contains(name);
}

bool TSoundDirectSound::load(const std::string& name) {
    return loadNode(name) != nullptr;
}

// The node joins the list before its file is read and leaves it again on failure, so a kept node
// has a buffer and a failed name is tried afresh next time.
TDirectSoundNode* TSoundDirectSound::loadNode(const std::string& name) {
    if (TDirectSoundNode* node = nodes_.findByName(name)) return node;
    TDirectSoundNode& node = nodes_.add(common_.nextId(), name);
    if (loadWave(name, node)) return &node;
    nodes_.remove(node);
    return nullptr;
}

// The file's format and data go into a new buffer of exactly the data's size.
bool TSoundDirectSound::loadWave(const std::string& name, TDirectSoundNode& node) {
    TWaveFile wave;
    if (!directSound_ || !wave.load(name)) return false;
    auto buffer = std::make_unique<TSoundBuffer>(mixer_);
    if (buffer->create(wave.format(), wave.dataSize()) < 0) return false;
    if (buffer->write(0, wave.data().data(), wave.dataSize()) != audio_result::kOk) return false;
    wave.freeData();
    // Handed over only after the write succeeded; an earlier return leaves the node without a
    // buffer.
    node.buffer = std::move(buffer);
    return true;
}

bool TSoundDirectSound::play(const std::string& name, int32_t balance, int32_t volume, bool loop, int32_t) {
    if (!directSound_) return false;
    TDirectSoundNode* node = loadNode(name);
    if (!node) return false;
    node->loop = loop;
    // A sound already running is not rewound. Its new loop flag is only stored and takes effect
    // when the buffer is next started, for instance by resumeAll.
    if (!isRunning(*node)) {
        node->buffer->setCurrentPosition(0);
        node->buffer->play(node->loop);
    }
    setVolumePan(*node, volume, balance);
    return true;
}

bool TSoundDirectSound::stop(const std::string& name) {
    return nodes_.withNode(name, stopNode);
}

bool TSoundDirectSound::isPlaying(const std::string& name) {
    return nodes_.withNode(name, isRunning);
}

bool TSoundDirectSound::setVolumeBalance(const std::string& name, int32_t volume, int32_t balance) {
    return nodes_.withNode(name, [&](TDirectSoundNode& node) {
        setVolumePan(node, volume, balance);
        return true;
    });
}

bool TSoundDirectSound::handleEvents(int32_t) {
    return false;
}

void TSoundDirectSound::pauseAll() {
    for (TDirectSoundNode& node : nodes_) {
        // Sounds that have ended or were stopped earlier stay unmarked, so resumeAll does not
        // start them.
        if (!isRunning(node)) continue;
        stopNode(node);
        node.paused = true;
    }
}

void TSoundDirectSound::resumeAll() {
    for (TDirectSoundNode& node : nodes_) {
        if (!node.paused) continue;
        // No return to position 0 as in play, so the sound goes on from where it stopped.
        node.buffer->play(node.loop);
        node.paused = false;
    }
}

void TSoundDirectSound::releaseAllExcept(const std::string& name) {
    nodes_.releaseAllExcept(name, stopNode);
}

bool TSoundDirectSound::stopNode(TDirectSoundNode& node) {
    return node.buffer && node.buffer->stop() == audio_result::kOk;
}

bool TSoundDirectSound::isRunning(const TDirectSoundNode& node) {
    return node.buffer && (node.buffer->getStatus() & TSoundBuffer::kStatusPlaying) != 0;
}

// Expects a node with a buffer, as loadNode leaves it. A failed volume call is only logged and the
// balance is still set.
void TSoundDirectSound::setVolumePan(TDirectSoundNode& node, int32_t volume, int32_t balance) {
    TSoundCommon::logResult(node.buffer->setVolume(TSoundCommon::mapVolume(volume)));
    TSoundCommon::logResult(node.buffer->setPan(TSoundCommon::mapPan(balance)));
}
