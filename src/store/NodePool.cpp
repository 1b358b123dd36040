#include "store/NodePool.h"

#include <sanitizer/asan_interface.h>

#include <cstring>

// Under the address sanitizer a released slot reads as freed memory, as a freed object would.

void* TNodePool::allocate() {
    if (released_) {
        void* slot = released_;
        ASAN_UNPOISON_MEMORY_REGION(slot, sizeof(TSlot));
        std::memcpy(&released_, slot, sizeof(released_));
        return slot;
    }
    if (used_ == kChunkSlots) {
        // Left uninitialised: each slot is constructed in when handed out.
        chunks_.push_back(std::unique_ptr<TSlot[]>(new TSlot[kChunkSlots]));
        used_ = 0;
    }
    return chunks_.back()[used_++].bytes;
}

void TNodePool::release(void* slot) {
    std::memcpy(slot, &released_, sizeof(released_));
    ASAN_POISON_MEMORY_REGION(slot, sizeof(TSlot));
    released_ = slot;
}
