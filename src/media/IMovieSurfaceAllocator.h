#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/VmrSurfaceAllocator.h"

class IMovieImagePresenter;
class TMovieRenderer;

// Makes the surfaces movie frames are decoded into on the renderer's Direct3D device: through
// the renderer's own helper, or as offscreen plain surfaces when the renderer cannot take the
// device. Runs on the game's thread only.
class IMovieSurfaceAllocator : public TVmrSurfaceAllocator {
public:
    // The presenter found through this allocator (borrowed).
    explicit IMovieSurfaceAllocator(IMovieImagePresenter& presenter) : presenter_(presenter) {}
    // Logs surfaces still held.
    ~IMovieSurfaceAllocator() override;
    IMovieSurfaceAllocator(const IMovieSurfaceAllocator&) = delete;
    IMovieSurfaceAllocator& operator=(const IMovieSurfaceAllocator&) = delete;

    // The renderer whose device the surfaces are made on (borrowed; null: none).
    void setRenderer(TMovieRenderer* renderer) { renderer_ = renderer; }
    bool hasSurfaces() const { return hasSurfaces_; }

    int32_t InitializeDevice(TVmrAllocationInfo& info, int32_t& count) override;
    int32_t TerminateDevice() override;
    int32_t GetSurface(int32_t index, TD3DSurface*& surface) override;
    int32_t AdviseNotify(TVmrSurfaceAllocatorNotify* notify) override;
    TVmrImagePresenter* queryPresenter() override;

    // The name of one allocation flag, and the names of the flags set, joined by ", ".
    static const char* allocFlagName(uint32_t flag);
    static std::string allocFlagNames(uint32_t flags);

private:
    int32_t allocateThroughHelper(const TVmrAllocationInfo& info);
    int32_t allocateOffscreen(const TVmrAllocationInfo& info);

    IMovieImagePresenter& presenter_;
    TMovieRenderer* renderer_ = nullptr;
    TD3DDevice* device_ = nullptr;
    TVmrSurfaceAllocatorNotify* notify_ = nullptr;
    bool hasSurfaces_ = false;
    std::vector<TD3DSurface*> surfaces_;
    int32_t surfaceCount_ = 0;
};
