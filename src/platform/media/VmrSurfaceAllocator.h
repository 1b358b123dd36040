#pragma once

#include <cstdint>

#include "platform/media/VmrSurfaceAllocatorNotify.h"

class TD3DSurface;
class TVmrImagePresenter;

// The surface allocator of the renderless video renderer: makes the surfaces frames are
// decoded into and hands them out by index. All its calls come on the game's thread.
class TVmrSurfaceAllocator {
public:
    virtual ~TVmrSurfaceAllocator() = default;
    // Makes the surfaces for info; count may be changed to the number made.
    virtual int32_t InitializeDevice(TVmrAllocationInfo& info, int32_t& count) = 0;
    virtual int32_t TerminateDevice() = 0;
    // The surface of index with an extra reference for the caller.
    virtual int32_t GetSurface(int32_t index, TD3DSurface*& surface) = 0;
    // The renderer's side (borrowed) for the allocator to call back.
    virtual int32_t AdviseNotify(TVmrSurfaceAllocatorNotify* notify) = 0;
    // The presenter that goes with the allocator (null: none), as the renderer finds it.
    virtual TVmrImagePresenter* queryPresenter() = 0;
};
