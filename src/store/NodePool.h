#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "store/DataNode.h"

// The storage of one table's objects, in chunks: a game's tables hold many thousand objects,
// which so cost one allocation per chunk instead of one each, lie together in memory and give
// their memory back in a few frees when the table goes. A released slot is reused first.
class TNodePool {
public:
    TNodePool() = default;
    TNodePool(const TNodePool&) = delete;
    TNodePool& operator=(const TNodePool&) = delete;

    // Room for one object, to construct in place.
    void* allocate();
    // Takes back the room of a destroyed object.
    void release(void* slot);

private:
    struct TSlot {
        alignas(TDataNode) unsigned char bytes[sizeof(TDataNode)];
    };
    static constexpr size_t kChunkSlots = 256;

    std::vector<std::unique_ptr<TSlot[]>> chunks_;
    // Slots of the last chunk handed out so far.
    size_t used_ = kChunkSlots;
    // Released slots, each holding the next one's address.
    void* released_ = nullptr;
};
