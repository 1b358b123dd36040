#pragma once

#include <cstdint>
#include <string>

// The fields every node of either sound player begins with.
struct TSoundNode {
    explicit TSoundNode(int32_t nodeId) : id(nodeId) {}

    std::string name;     // the file name as requested; the lookup key, compared exactly
    int32_t id;           // from the owning player's TSoundCommon::nextId, 1 for the first
    bool paused = false;  // stopped by pauseAll, to be restarted by resumeAll
    bool loop = false;    // plays in a loop
};
