#pragma once

#include <cstdint>
#include <string>

class TSoundEventPoster;

// One way of playing sound files, kept as one node per file name (names compared exactly).
// The sound manager routes every request to one of two: the WAV player and the player for
// every other format. Volume is 0..100 (negative: 100), balance -100 (left)..100 (right).
// Everything is called from the game's thread.
class TSoundPlayer {
public:
    virtual ~TSoundPlayer() = default;

    // Takes the window that receives graph events (borrowed, may be null). False when this
    // player cannot work at all (no sound device).
    virtual bool init(TSoundEventPoster* window) = 0;
    // Loads the file when no node has the name, then starts it from the start, or, when it
    // plays already, only sets volume and balance. False when it cannot be loaded or started.
    // mode: 0 music, 1 sounds and speech, 2 walking sounds (not used by the players).
    virtual bool play(const std::string& name, int32_t balance, int32_t volume, bool loop, int32_t mode) = 0;
    // Makes the node of the name ready and stopped (nothing plays); false when it cannot.
    virtual bool load(const std::string& name) = 0;
    // Stops the node of the name; false when there is none.
    virtual bool stop(const std::string& name) = 0;
    virtual bool isPlaying(const std::string& name) = 0;
    // Whether a node of the name exists.
    virtual bool contains(const std::string& name) const = 0;
    // Sets volume, then balance, of the node of the name; false when there is none.
    virtual bool setVolumeBalance(const std::string& name, int32_t volume, int32_t balance) = 0;
    // Takes the queued graph events of the node with that id (message 32769's lParam);
    // false when no node has it.
    virtual bool handleEvents(int32_t id) = 0;
    // Stops every playing node, remembering it; resumeAll restarts those where they stopped.
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    // Stops and frees every node of another name.
    virtual void releaseAllExcept(const std::string& name) = 0;
};
