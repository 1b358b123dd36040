/*
 * Calls the movie's surface allocator and image presenter directly, in the right order and in
 * wrong ones, and checks return codes, log lines and surface reference counts. The fixture
 * supplies a Direct3D back end and a graph that serves as the notify side; a refusing notify takes
 * the graph's place where an error path is wanted. As with HRESULT, 0 is success and a negative
 * result a failure. The placement test at the end needs no device, since it checks arithmetic
 * alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "graphics/d3d9/D3DTestSupport.h"
#include "media/D3DMovieRenderer.h"
#include "media/IMovieImagePresenter.h"
#include "media/IMovieSurfaceAllocator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/d3d9/D3DDevice.h"
#include "platform/media/MovieGraph.h"

namespace {

// A renderer's side that refuses the device, or fails its own way of making surfaces.
class TRefusingNotify : public TVmrSurfaceAllocatorNotify {
public:
    int32_t SetD3DDevice(TD3DDevice*) override { return refuseDevice ? D3DResult::kFail : 0; }
    int32_t AllocateSurfaceHelper(const TVmrAllocationInfo&, int32_t, TD3DSurface**) override {
        return D3DResult::kOutOfVideoMemory;
    }
    // While this is true, the allocator is left to make its surfaces itself; when false, it gets
    // as far as AllocateSurfaceHelper, which fails every time.
    bool refuseDevice = true;
};

class MovieAllocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backEnd.initialize());
        allocator.setRenderer(&renderer);
        presenter.setRenderer(&renderer);
        info.flags = vmr_alloc::kOffscreenSurface;
        info.width = 8;
        info.height = 6;
    }
    void TearDown() override { backEnd.graphics->cleanup(); }

    // Declared in dependency order: renderer dereferences backEnd.graphics, allocator takes
    // presenter and graph takes mixer while they are constructed.
    TD3DBackEnd backEnd;
    TLogCapture& log = backEnd.log;
    TD3DMovieRenderer renderer{*backEnd.graphics};
    IMovieImagePresenter presenter;
    IMovieSurfaceAllocator allocator{presenter};
    TAudioMixer mixer;
    TMovieGraph graph{mixer};
    TVmrAllocationInfo info;
    int32_t count = 1;
};

TEST_F(MovieAllocatorTest, MakesTheSurfacesOnTheRenderersDeviceInTheDisplayFormat) {
    allocator.AdviseNotify(&graph);
    count = 2;
    ASSERT_EQ(allocator.InitializeDevice(info, count), 0);
    EXPECT_EQ(info.format, TD3DFormat::X8R8G8B8);
    EXPECT_EQ(info.pool, TD3DPool::Default);
    for (int32_t i = 0; i < 2; ++i) {
        TD3DSurface* surface = nullptr;
        ASSERT_EQ(allocator.GetSurface(i, surface), 0);
        TD3DSurfaceDesc desc;
        surface->getDesc(desc);
        EXPECT_EQ(desc.width, 8);
        EXPECT_EQ(desc.height, 6);
        EXPECT_EQ(surface->getReferenceCount(), 2);  // the allocator's and the caller's
        // GetSurface added a reference for the caller, which has to go before TerminateDevice
        // gives up the allocator's own.
        surface->release();
    }
    TD3DSurface* surface = nullptr;
    // With two surfaces the valid indices are 0 and 1, so 2 is the first one out of range.
    EXPECT_LT(allocator.GetSurface(2, surface), 0);
    EXPECT_EQ(allocator.TerminateDevice(), 0);
    EXPECT_FALSE(allocator.hasSurfaces());
    EXPECT_EQ(allocator.queryPresenter(), &presenter);
}

TEST_F(MovieAllocatorTest, RefusesCallsOutOfOrder) {
    TD3DSurface* surface = nullptr;
    EXPECT_LT(allocator.GetSurface(0, surface), 0);
    EXPECT_TRUE(log.contains("IMovieSurfaceAllocator::GetSurface() Call InitializeDevice() first\n"));
    EXPECT_LT(allocator.InitializeDevice(info, count), 0);
    EXPECT_TRUE(log.contains("IMovieSurfaceAllocator::InitializeDevice() Call AdviseNotify first\n"));
    allocator.AdviseNotify(&graph);
    ASSERT_EQ(allocator.InitializeDevice(info, count), 0);
    EXPECT_LT(allocator.InitializeDevice(info, count), 0);
    EXPECT_TRUE(log.contains("IMovieSurfaceAllocator::InitializeDevice() Call only once\n"));
    // Terminating lifts the once-only rule, so the same allocator can be initialized again.
    allocator.TerminateDevice();
    EXPECT_EQ(allocator.InitializeDevice(info, count), 0);
    allocator.TerminateDevice();
}

TEST_F(MovieAllocatorTest, MakesOffscreenSurfacesItselfWhenTheRendererRefusesTheDevice) {
    TRefusingNotify notify;
    allocator.AdviseNotify(&notify);
    // The two flags are accepted one at a time; 12 is 8 + 4, and that combination is refused.
    const struct {
        uint32_t flags;
        int32_t result;
        const char* line;
    } rows[] = {
        {8, 0, "VMR9SurfaceAllocationFlags: VMR9AllocFlag_OffscreenSurface\n"},
        {4, 0, "VMR9SurfaceAllocationFlags: VMR9AllocFlag_TextureSurface\n"},
        {12, D3DResult::kFail, "Surface-format flags 12 unsupported\n"},
    };
    for (const auto& row : rows) {
        log.clear();
        info.flags = row.flags;
        EXPECT_EQ(allocator.InitializeDevice(info, count), row.result) << row.flags;
        EXPECT_TRUE(log.contains("IMovieSurfaceAllocator::InitializeDevice() SetD3DDevice() failed\n"));
        EXPECT_TRUE(log.contains(row.line)) << row.flags;
        EXPECT_EQ(allocator.hasSurfaces(), row.result == 0) << row.flags;
        allocator.TerminateDevice();
    }
}

TEST_F(MovieAllocatorTest, FailedAllocationsLeaveNoSurfaceBehind) {
    TRefusingNotify notify;
    allocator.AdviseNotify(&notify);
    count = 2;
    backEnd.platform.faults().failCreates = 1;
    EXPECT_LT(allocator.InitializeDevice(info, count), 0);
    EXPECT_TRUE(log.contains("IMovieSurfaceAllocator::InitializeDevice() Could not create surface 0\n"));
    EXPECT_FALSE(allocator.hasSurfaces());
    notify.refuseDevice = false;
    // There is no TerminateDevice in between: a failed call does not count as the one permitted
    // initialization, otherwise the log would show the once-only line instead.
    EXPECT_LT(allocator.InitializeDevice(info, count), 0);
    EXPECT_TRUE(log.contains("IMovieSurfaceAllocator::InitializeDevice() AllocateSurfaceHelper() failed\n"));
    EXPECT_FALSE(allocator.hasSurfaces());
    // Nothing of the movie's is held, so the device can be reset.
    backEnd.device().loseDevice();
    for (int i = 0; i < 3; ++i)
        if (backEnd.graphics->beginScene()) backEnd.graphics->endScene(nullptr);
    EXPECT_FALSE(backEnd.graphics->isDeviceLost());
    EXPECT_FALSE(log.contains("Reset failed"));
}

TEST_F(MovieAllocatorTest, NamesTheAllocationFlags) {
    // Names come out from the lowest bit up: 0x0C is 4 + 8, so the texture name precedes the
    // offscreen one. 0x31 is 1 plus 0x30, and those two bits of the 0xF0 group are enough for
    // UsageReserved to be listed, once.
    const struct {
        uint32_t flags;
        const char* names;
    } rows[] = {
        {0x0C, "VMR9AllocFlag_TextureSurface, VMR9AllocFlag_OffscreenSurface"},
        {0x31, "VMR9AllocFlag_3DRenderTarget, VMR9AllocFlag_UsageReserved"},
        {0x02, "VMR9AllocFlag_DXVATarget"},
        {0, ""},
    };
    for (const auto& row : rows) EXPECT_EQ(IMovieSurfaceAllocator::allocFlagNames(row.flags), row.names);
    // The lookup of a single name wants the exact value: 240 is the whole 0xF0 group, while 16 is
    // just one bit of it and has no name.
    EXPECT_STREQ(IMovieSurfaceAllocator::allocFlagName(240), "VMR9AllocFlag_UsageReserved");
    EXPECT_STREQ(IMovieSurfaceAllocator::allocFlagName(16), "Unknown");
}

TEST_F(MovieAllocatorTest, LogsWhatIsStillHeldAtTheEnd) {
    {
        // Neither TerminateDevice nor StopPresenting is called, and the block ends both objects
        // before the log is read, as their destructors write the lines. The presenter is declared
        // first, so it outlives the allocator that was built on it.
        IMovieImagePresenter held;
        IMovieSurfaceAllocator holding(held);
        holding.setRenderer(&renderer);
        held.setRenderer(&renderer);
        holding.AdviseNotify(&graph);
        ASSERT_EQ(holding.InitializeDevice(info, count), 0);
        ASSERT_EQ(held.StartPresenting(), 0);
    }
    EXPECT_TRUE(log.contains("~IMovieSurfaceAllocator() Memory-leak: Unreleased surfaces\n"));
    EXPECT_TRUE(log.contains("~IMovieImagePresenter() Memory-leak: Back-buffer still referenced\n"));
}

TEST_F(MovieAllocatorTest, ThePresenterWantsToBeStartedFirst) {
    // A call that comes too early is logged but still returns 0, unlike the allocator's refusals,
    // which are negative.
    EXPECT_EQ(presenter.PresentImage(nullptr), 0);
    EXPECT_TRUE(log.contains("IMovieImagePresenter::PresentImage() Call StartPresenting first\n"));
    IMovieImagePresenter lonely;
    EXPECT_LT(lonely.StartPresenting(), 0);
    EXPECT_EQ(presenter.StartPresenting(), 0);
    EXPECT_EQ(presenter.StopPresenting(), 0);
}

TEST(MoviePlacementTest, PlacesTheFrameCentredOrScaledWithItsAspect) {
    // Scaling takes the smaller of the two ratios: 640 x 480 in 1280 x 720 has 2 and 1.5, giving
    // 960 x 720 with (1280 - 960) / 2 = 160 left on each side. Unscaled, a frame larger than the
    // window gets negative edges: (1280 - 1920) / 2 = -320. The 1 x 100000 frame shrinks to no
    // width, so left and right are both 50, and this still counts as placed.
    const struct {
        int clientWidth, clientHeight, width, height;
        bool scale;
        TD3DRect expected;
    } rows[] = {
        {1280, 720, 640, 480, true, {160, 0, 1120, 720}},
        {1280, 720, 640, 480, false, {320, 120, 960, 600}},
        {1024, 768, 1280, 720, true, {0, 96, 1024, 672}},
        {1280, 720, 1920, 1080, false, {-320, -180, 1600, 900}},
        {640, 480, 640, 480, true, {0, 0, 640, 480}},
        {100, 100, 1, 100000, true, {50, 0, 50, 100}},
    };
    for (const auto& row : rows) {
        TD3DRect dest;
        ASSERT_TRUE(IMovieImagePresenter::placeFrame(
            row.width, row.height, {0, 0, row.clientWidth, row.clientHeight}, row.scale, dest));
        EXPECT_EQ(dest.left, row.expected.left) << row.width << "x" << row.height;
        EXPECT_EQ(dest.top, row.expected.top) << row.width << "x" << row.height;
        EXPECT_EQ(dest.right, row.expected.right) << row.width << "x" << row.height;
        EXPECT_EQ(dest.bottom, row.expected.bottom) << row.width << "x" << row.height;
    }
    TD3DRect dest;
    for (const TD3DRect& client : {TD3DRect{0, 0, 0, 100}, TD3DRect{0, 0, 100, 0}}) {
        EXPECT_FALSE(IMovieImagePresenter::placeFrame(64, 48, client, true, dest));
    }
    EXPECT_FALSE(IMovieImagePresenter::placeFrame(0, 48, {0, 0, 100, 100}, false, dest));
    EXPECT_FALSE(IMovieImagePresenter::placeFrame(64, 0, {0, 0, 100, 100}, true, dest));
}

}  // namespace
