#pragma once

#include <cstdint>

#include "platform/d3d9/D3DTypes.h"

class TD3DDevice;
class TD3DSurface;

// What the renderless video renderer asks of the surfaces it draws into: the frame size, how
// the surfaces are to be made (allocation flags), their format and pool.
struct TVmrAllocationInfo {
    uint32_t flags = 0;
    int width = 0;
    int height = 0;
    TD3DFormat format = TD3DFormat::Unknown;
    TD3DPool pool = TD3DPool::Default;
};

// Allocation flags of the renderless video renderer.
namespace vmr_alloc {
constexpr uint32_t k3DRenderTarget = 0x1;
constexpr uint32_t kDxvaTarget = 0x2;
constexpr uint32_t kTextureSurface = 0x4;
constexpr uint32_t kOffscreenSurface = 0x8;
constexpr uint32_t kUsageReserved = 0xF0;
}  // namespace vmr_alloc

// The renderer's side that a surface allocator calls back: the device the surfaces live on,
// and the renderer's own way of making them.
class TVmrSurfaceAllocatorNotify {
public:
    virtual ~TVmrSurfaceAllocatorNotify() = default;
    // The device (borrowed) the surfaces are made on; a failure code when it cannot take it.
    virtual int32_t SetD3DDevice(TD3DDevice* device) = 0;
    // Makes count surfaces for info on the device given to SetD3DDevice into surfaces (each
    // holding one reference); on failure none is left made.
    virtual int32_t AllocateSurfaceHelper(const TVmrAllocationInfo& info, int32_t count,
                                          TD3DSurface** surfaces) = 0;
};
