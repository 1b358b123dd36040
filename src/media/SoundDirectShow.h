#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "media/SoundCommon.h"
#include "media/SoundNode.h"
#include "media/SoundNodeList.h"
#include "media/SoundPlayer.h"

class TAudioMixer;
class TSoundGraph;

// One sound file's graph, built once and kept between requests.
struct TDirectShowNode : TSoundNode {
    using TSoundNode::TSoundNode;
    bool stopped = false;  // stopped on request: its end does not restart it
    std::unique_ptr<TSoundGraph> graph;
};

// Plays sound files of every format the decoder knows, one graph per file name. A file
// inside the game archive is exported once to a temporary file, since the decoder reads only
// plain files. A graph that reaches its end stays running and posts its id to the window;
// handleEvents then restarts a looping node or stops the others.
class TSoundDirectShow : public TSoundPlayer {
public:
    // The mixer is borrowed and must outlive the player.
    explicit TSoundDirectShow(TAudioMixer& mixer);
    ~TSoundDirectShow() override;

    // Always true.
    bool init(TSoundEventPoster* window) override;
    bool play(const std::string& name, int32_t balance, int32_t volume, bool loop, int32_t mode) override;
    // False for a name shorter than 2 characters, a file that cannot be exported, or one
    // whose graph does not render fully (logged; the node and its partial graph stay).
    bool load(const std::string& name) override;
    bool stop(const std::string& name) override;
    bool isPlaying(const std::string& name) override;
    bool contains(const std::string& name) const override;
    bool setVolumeBalance(const std::string& name, int32_t volume, int32_t balance) override;
    bool handleEvents(int32_t id) override;
    void pauseAll() override;
    void resumeAll() override;
    void releaseAllExcept(const std::string& name) override;

private:
    std::string exportedPath(const std::string& name);
    static bool isRunning(const TDirectShowNode& node);
    static void waitForState(const TDirectShowNode& node, int32_t state);
    static void run(const TDirectShowNode& node);
    static void restart(TDirectShowNode& node);
    static bool stopNode(TDirectShowNode& node);
    static void setVolumeBalance(TDirectShowNode& node, int32_t volume, int32_t balance);

    TSoundCommon common_;
    TSoundNodeList<TDirectShowNode> nodes_;
    TAudioMixer& mixer_;
    std::map<std::string, std::string> exports_;  // archive member -> its temporary copy
};
