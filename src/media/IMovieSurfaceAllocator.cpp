/*
 * Supplies the video mixing renderer with the Direct3D surfaces it draws movie frames into.
 * AdviseNotify has to come first, then InitializeDevice, which fills surfaces_ either through the
 * notify object's helper or by creating plain surfaces itself. GetSurface then hands them out by
 * index until TerminateDevice releases them. hasSurfaces_ guards this order: it is set only after
 * a complete allocation and refuses a second one until the surfaces are gone.
 */
#include "media/IMovieSurfaceAllocator.h"

#include "base/Log.h"
#include "media/IMovieImagePresenter.h"
#include "media/MovieRenderer.h"
#include "platform/d3d9/D3DDevice.h"
#include "platform/media/GraphResult.h"

// Releases nothing itself, so TerminateDevice must run before destruction.
IMovieSurfaceAllocator::~IMovieSurfaceAllocator() {
    if (hasSurfaces_) logPrintf("~IMovieSurfaceAllocator() Memory-leak: Unreleased surfaces\n");
}

int32_t IMovieSurfaceAllocator::InitializeDevice(TVmrAllocationInfo& info, int32_t& count) {
    if (!notify_) {
        logPrintf("IMovieSurfaceAllocator::InitializeDevice() Call AdviseNotify first\n");
        return D3DResult::kFail;
    }
    if (hasSurfaces_) {
        logPrintf("IMovieSurfaceAllocator::InitializeDevice() Call only once\n");
        return D3DResult::kFail;
    }
    device_ = renderer_ ? renderer_->getDevice() : nullptr;
    TD3DCreationParameters creation;
    // A missing renderer or device is turned into an error code here, so it shares the failure
    // path below.
    const TD3DResult created = device_ ? device_->getCreationParameters(creation) : D3DResult::kInvalidCall;
    if (d3dFailed(created)) {
        logPrintf("IMovieSurfaceAllocator::InitializeDevice() GetCreationParameters() failed\n");
        logDxError(created);
        return D3DResult::kFail;
    }
    // A failure here does not end the call: advised is kept and at the end selects
    // allocateOffscreen, which does without the helper.
    const int32_t advised = notify_->SetD3DDevice(device_);
    if (advised < 0) {
        logPrintf("IMovieSurfaceAllocator::InitializeDevice() SetD3DDevice() failed\n");
        logDxError(advised);
    }
    TD3DDisplayMode mode;
    device_->getDisplayMode(0, mode);
    // Written into the caller's info, and read from there by both allocation paths.
    info.format = mode.format;
    info.pool = TD3DPool::Default;
    // A negative count becomes 0, which both paths report as a failure.
    surfaceCount_ = count > 0 ? count : 0;
    return advised < 0 ? allocateOffscreen(info) : allocateThroughHelper(info);
}

int32_t IMovieSurfaceAllocator::allocateThroughHelper(const TVmrAllocationInfo& info) {
    // Sized beforehand, because the helper gets a bare pointer to the elements and cannot grow the
    // vector.
    surfaces_.assign(size_t(surfaceCount_), nullptr);
    const int32_t result = notify_->AllocateSurfaceHelper(info, surfaceCount_, surfaces_.data());
    if (result < 0 || surfaceCount_ == 0) {
        logPrintf("IMovieSurfaceAllocator::InitializeDevice() AllocateSurfaceHelper() failed\n");
        logDxError(result);
        surfaces_.clear();
        return D3DResult::kFail;
    }
    hasSurfaces_ = true;
    return result;
}

int32_t IMovieSurfaceAllocator::allocateOffscreen(const TVmrAllocationInfo& info) {
    logPrintf("IMovieSurfaceAllocator::InitializeDevice() VMR9SurfaceAllocationFlags: %s\n",
              allocFlagNames(info.flags).c_str());
    // Compared as whole values, not as bits: a request that combines the two flags is refused as
    // well.
    if (info.flags != vmr_alloc::kOffscreenSurface && info.flags != vmr_alloc::kTextureSurface) {
        logPrintf("IMovieSurfaceAllocator::InitializeDevice() Surface-format flags %d unsupported\n",
                  int(info.flags));
        return D3DResult::kFail;
    }
    surfaces_.assign(size_t(surfaceCount_), nullptr);
    TD3DResult failure = D3DResult::kOk;
    // The loop goes on after a failure, so that each surface that cannot be made is logged;
    // failure keeps the last error. With three surfaces of which the second fails, slot 1 is null
    // and the cleanup below releases 0 and 2.
    for (int32_t i = 0; i < surfaceCount_; ++i) {
        const TD3DResult result = device_->createOffscreenPlainSurface(info.width, info.height, info.format,
                                                                       info.pool, surfaces_[i]);
        if (d3dFailed(result)) {
            logPrintf("IMovieSurfaceAllocator::InitializeDevice() Could not create surface %d\n", i);
            surfaces_[i] = nullptr;
            failure = result;
        }
    }
    if (d3dFailed(failure) || surfaceCount_ == 0) {
        logDxError(failure);
        for (TD3DSurface* surface : surfaces_)
            if (surface) surface->release();
        surfaces_.clear();
        return D3DResult::kFail;
    }
    hasSurfaces_ = true;
    return graph_result::kOk;
}

int32_t IMovieSurfaceAllocator::TerminateDevice() {
    // A failed allocation leaves the list empty, so this is also valid after one, or when called
    // twice. notify_ is kept, and InitializeDevice can follow without a new AdviseNotify.
    for (TD3DSurface* surface : surfaces_) surface->release();
    surfaces_.clear();
    hasSurfaces_ = false;
    return graph_result::kOk;
}

int32_t IMovieSurfaceAllocator::GetSurface(int32_t index, TD3DSurface*& surface) {
    if (!hasSurfaces_) {
        logPrintf("IMovieSurfaceAllocator::GetSurface() Call InitializeDevice() first\n");
        return D3DResult::kFail;
    }
    if (index < 0 || index >= surfaceCount_) return D3DResult::kFail;
    surface = surfaces_[size_t(index)];
    // The caller gets a reference of its own and must release it; the one in surfaces_ lasts until
    // TerminateDevice.
    surface->addRef();
    return graph_result::kOk;
}

int32_t IMovieSurfaceAllocator::AdviseNotify(TVmrSurfaceAllocatorNotify* notify) {
    // Kept without a reference, so the object must stay alive while it is set. Null makes
    // InitializeDevice refuse.
    notify_ = notify;
    return graph_result::kOk;
}

TVmrImagePresenter* IMovieSurfaceAllocator::queryPresenter() {
    // The presenter is a member, so the pointer is valid only as long as this allocator.
    return &presenter_;
}

const char* IMovieSurfaceAllocator::allocFlagName(uint32_t flag) {
    switch (flag) {
        case vmr_alloc::k3DRenderTarget:
            return "VMR9AllocFlag_3DRenderTarget";
        case vmr_alloc::kDxvaTarget:
            return "VMR9AllocFlag_DXVATarget";
        case vmr_alloc::kTextureSurface:
            return "VMR9AllocFlag_TextureSurface";
        case vmr_alloc::kOffscreenSurface:
            return "VMR9AllocFlag_OffscreenSurface";
        case vmr_alloc::kUsageReserved:
            return "VMR9AllocFlag_UsageReserved";
        default:
            return "Unknown";
    }
}

// Names come in the order of the tests below, joined by commas. Bits that match none of them are
// left out, so flags of 0 give an empty string.
std::string IMovieSurfaceAllocator::allocFlagNames(uint32_t flags) {
    std::string names;
    const auto add = [&names](uint32_t flag) {
        if (!names.empty()) names += ", ";
        names += allocFlagName(flag);
    };
    for (uint32_t flag : {vmr_alloc::k3DRenderTarget, vmr_alloc::kDxvaTarget, vmr_alloc::kTextureSurface,
                          vmr_alloc::kOffscreenSurface})
        if (flags & flag) add(flag);
    if (flags & vmr_alloc::kUsageReserved) add(vmr_alloc::kUsageReserved);
    return names;
}
