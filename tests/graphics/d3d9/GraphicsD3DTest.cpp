/*
 * Follows the renderer's device through creation, clean-up, loss and restoration, largely by the
 * lines it logs. Each test builds its own back end, sets faults on its platform before the call
 * they are meant to hit, and then checks return values, log and device state. Several tests
 * compare the log line by line, so a new wording or order of steps in the renderer has to be
 * repeated here.
 */
#include <gtest/gtest.h>

#include "graphics/d3d9/D3DTestSupport.h"
#include "platform/d3d9/D3DDevice.h"

namespace {

// Both the first creation and the restoration after a loss must log these lines in this order, so
// the two tests share them.
const std::vector<std::string> kCreatedBuffers = {
    "  (Re)Creating unmanaged resources",  "  Vertex-buffer created",
    "  Points vertex-buffer created",      "  Quads vertex-buffer created",
    "  Blended quads vertex-buffer created", "  Quads index-buffer created",
    "  Lines vertex-buffer created",
};

// The first list is taken by value, so the copy can be extended and returned while the caller's
// list stays as it was.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A frame whose presentation finds the device lost.
void loseDevice(TD3DBackEnd& d3d) {
    // The loss is reported by the presentation inside endScene, so the beginScene before it still
    // meets a working device. The next beginScene is the first to deal with the loss.
    d3d.platform.faults().presentResults = {D3DResult::kDeviceLost};
    d3d.graphics->beginScene();
    d3d.graphics->endScene(nullptr);
}

int countLines(const TLogCapture& log, const std::string& line) {
    int count = 0;
    // The comparison adds 1 for a line that matches as a whole; a longer line that merely contains
    // the text does not count.
    for (const std::string& logged : log.lines()) count += logged == line;
    return count;
}

}  // namespace

TEST(GraphicsD3DTest, InitializeAndCleanupLogTheirSteps) {
    TD3DBackEnd d3d;
    ASSERT_TRUE(d3d.initialize());
    EXPECT_EQ(d3d.log.lines(), concat({"TGraphicsD3D::initialize(32,16,fullscreen=0,...)", "  firstInit=1, deviceLost=0",
                                       "  sformat = D3DFMT_X8R8G8B8", "  vp=hw"},
                                      concat(kCreatedBuffers, {"  Device created"})));
    // Emptied so that the next comparison sees only what cleanup logs.
    d3d.log.clear();
    EXPECT_TRUE(d3d.graphics->cleanup());
    EXPECT_EQ(d3d.log.lines(), std::vector<std::string>{"TGraphicsD3D::cleanup()"});
    EXPECT_EQ(d3d.graphics->getDevice(), nullptr);
}

TEST(GraphicsD3DTest, MissingDirect3DCleansUpAndReportsNoDevice) {
    TD3DBackEnd d3d;
    d3d.platform.faults().unavailable = true;
    EXPECT_FALSE(d3d.initialize());
    // A failing initialize runs cleanup itself, between the error and the closing line, so the
    // caller has nothing to undo.
    EXPECT_EQ(d3d.log.lines(), (std::vector<std::string>{"TGraphicsD3D::initialize(32,16,fullscreen=0,...)",
                                                         "  ERROR: Direct3D 9 is not available", "TGraphicsD3D::cleanup()",
                                                         "  Device not created"}));
}

TEST(GraphicsD3DTest, FullScreenTakesTheFirstFormatTheAdapterAccepts) {
    TD3DBackEnd d3d;
    d3d.platform.faults().refusedFormats = {TD3DFormat::A8R8G8B8, TD3DFormat::X8R8G8B8};
    ASSERT_TRUE(d3d.initialize(true));
    // Each refused format is tried and logged once before the third, R5G6B5, is taken; the bits
    // per pixel then follow it, 5 + 6 + 5 = 16.
    EXPECT_EQ(countLines(d3d.log, "  CheckDeviceFormat(D3DFMT_A8R8G8B8) failed"), 1);
    EXPECT_EQ(countLines(d3d.log, "  CheckDeviceFormat(D3DFMT_X8R8G8B8) failed"), 1);
    EXPECT_TRUE(d3d.log.contains("  sformat = D3DFMT_R5G6B5\n"));
    EXPECT_EQ(d3d.graphics->getBitsPerPixel(), 16);
    EXPECT_EQ(d3d.graphics->getBackBufferFormat(), TD3DFormat::R5G6B5);
}

TEST(GraphicsD3DTest, NoFormatOrCapabilitiesMeansNoDevice) {
    // Each row pairs a fault with the error line it must produce, and gets a fresh back end so
    // that no fault reaches the next row.
    const struct {
        const char* line;
        std::function<void(TD3DFaults&)> fault;
    } rows[] = {
        {"  ERROR: Could not find a usable supported device-format",
         [](TD3DFaults& f) {
             f.refusedFormats = {TD3DFormat::A8R8G8B8, TD3DFormat::X8R8G8B8, TD3DFormat::R5G6B5, TD3DFormat::A1R5G5B5,
                                 TD3DFormat::X1R5G5B5};
         }},
        {"  ERROR: GetDeviceCaps() failed", [](TD3DFaults& f) { f.failCaps = true; }},
        {"  ERROR: GetAdapterDisplayMode() failed", [](TD3DFaults& f) { f.failDisplayMode = true; }},
        {"  ERROR: CreateDevice failed", [](TD3DFaults& f) { f.failCreateDevice = 2; }},
    };
    for (const auto& row : rows) {
        TD3DBackEnd d3d;
        row.fault(d3d.platform.faults());
        EXPECT_FALSE(d3d.initialize(true)) << row.line;
        // Creating the device is tried twice, and the fault count of 2 makes both tries fail, so
        // that error is logged twice and the others once. The std::string makes this a comparison
        // of text and not of pointers.
        EXPECT_EQ(countLines(d3d.log, row.line), row.line == std::string("  ERROR: CreateDevice failed") ? 2 : 1);
        EXPECT_EQ(d3d.log.lines().back(), "  Device not created");
    }
}

TEST(GraphicsD3DTest, APointSizeOfOneMeansSoftwareVertexProcessing) {
    TD3DBackEnd d3d;
    d3d.platform.faults().caps.maxPointSize = 1.0f;
    ASSERT_TRUE(d3d.initialize());
    // The trailing newline pins the end of the line, so a longer line starting the same way would
    // not pass.
    EXPECT_TRUE(d3d.log.contains("  vp=sw\n"));
    EXPECT_FALSE(d3d.log.contains("  vp=hw\n"));
    TD3DCreationParameters creation;
    d3d.device().getCreationParameters(creation);
    // Comparing the flags as a whole also proves that no hardware processing flag is set beside
    // the software one.
    EXPECT_EQ(creation.behaviourFlags, D3DCreate::kMultithreaded | D3DCreate::kSoftwareVertexProcessing);
}

TEST(GraphicsD3DTest, ALostDeviceIsLoggedOnceAndRestoredWhenItCanBeReset) {
    TD3DBackEnd d3d;
    ASSERT_TRUE(d3d.initialize());
    // Each of beginScene and endScene asks the device once.
    d3d.platform.faults().lostFrames = 6;
    loseDevice(d3d);
    EXPECT_EQ(d3d.log.lines().back(), "Direct3D: Device lost");
    d3d.log.clear();
    // Three rounds of two questions use up the six lost answers, so the beginScene after the loop
    // is the first that may reset the device.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(d3d.graphics->beginScene()) << frame;
        EXPECT_FALSE(d3d.graphics->endScene(nullptr)) << frame;
    }
    // The log was emptied after the loss, so empty text means that the lost frames added nothing.
    EXPECT_EQ(d3d.log.text(), "");
    ASSERT_TRUE(d3d.graphics->beginScene());
    EXPECT_EQ(countLines(d3d.log, "Direct3D: Trying to reset device"), 1);
    // Direct3D 9 refuses a Reset while resources of the default pool are still held, so the
    // releasing lines must stand before the reset and the creating lines after it.
    EXPECT_EQ(d3d.log.lines(),
              concat({"Direct3D: Trying to reset device", "TGraphicsD3D::initialize(32,16,fullscreen=0,...)",
                      "  firstInit=0, deviceLost=1", "  sformat = D3DFMT_X8R8G8B8", "  Freeing all unmanaged resources:",
                      "    Releasing vertex/index buffers", "    Releasing AVI-surface", "    Releasing default render-target",
                      "    Releasing query", "  Resetting device"},
                     concat(kCreatedBuffers, {"  Device restored"})));
    EXPECT_TRUE(d3d.graphics->endScene(nullptr));
}

TEST(GraphicsD3DTest, APresentThatLosesTheDeviceAgainIsLoggedOnce) {
    TD3DBackEnd d3d;
    ASSERT_TRUE(d3d.initialize());
    d3d.platform.faults().presentResults = {D3DResult::kDeviceLost};
    // Five frames ask far fewer than 100 times, so the device cannot become ready for a reset
    // within the loop.
    d3d.platform.faults().lostFrames = 100;
    for (int frame = 0; frame < 5; ++frame) {
        d3d.graphics->beginScene();
        d3d.graphics->endScene(nullptr);
    }
    EXPECT_EQ(countLines(d3d.log, "Direct3D: Device lost"), 1);
    EXPECT_TRUE(d3d.graphics->isDeviceLost());
}

TEST(GraphicsD3DTest, AFailedResetLeavesTheDeviceLostAndIsTriedAgain) {
    TD3DBackEnd d3d;
    ASSERT_TRUE(d3d.initialize());
    loseDevice(d3d);
    // Only one reset fails: the first beginScene below meets it, and the second tries again by
    // itself without any other call between.
    d3d.platform.faults().failResets = 1;
    d3d.log.clear();
    EXPECT_FALSE(d3d.graphics->beginScene());
    EXPECT_EQ(countLines(d3d.log, "  Reset failed"), 1);
    EXPECT_EQ(d3d.log.lines().back(), "  Device still lost");
    EXPECT_TRUE(d3d.graphics->isDeviceLost());
    EXPECT_TRUE(d3d.graphics->beginScene());
    EXPECT_EQ(d3d.log.lines().back(), "  Device restored");
}

// Resources that could not be made after a successful Reset are made on the next check, even
// though the device no longer asks for a Reset.
TEST(GraphicsD3DTest, ResourcesMissingAfterAResetAreMadeOnTheNextCheck) {
    TD3DBackEnd d3d;
    ASSERT_TRUE(d3d.initialize());
    loseDevice(d3d);
    // The Reset itself succeeds here, but one creation after it fails.
    d3d.platform.faults().failCreates = 1;
    EXPECT_FALSE(d3d.graphics->beginScene());
    EXPECT_TRUE(d3d.graphics->isDeviceLost());
    // The device is content while the renderer still counts it as lost. The renderer's flag also
    // covers missing resources, so a retry that waited for the device to ask for a Reset would
    // never come.
    EXPECT_EQ(d3d.device().testCooperativeLevel(), D3DResult::kOk);
    EXPECT_TRUE(d3d.graphics->beginScene());
    EXPECT_FALSE(d3d.graphics->isDeviceLost());
    EXPECT_NE(d3d.graphics->getQuadsBuffer(), nullptr);
}

TEST(GraphicsD3DTest, AnInvalidPresentAnswersFalseAndOtherFailuresTrue) {
    TD3DBackEnd d3d;
    ASSERT_TRUE(d3d.initialize());
    d3d.platform.faults().presentResults = {D3DResult::kInvalidCall};
    d3d.graphics->beginScene();
    EXPECT_FALSE(d3d.graphics->endScene(nullptr));
    EXPECT_TRUE(d3d.log.contains("Direct3D: Invalid call to Present()\n"));
    // A false from endScene does not stand for every failed presentation: running out of memory
    // still answers true.
    d3d.platform.faults().presentResults = {D3DResult::kOutOfMemory};
    d3d.graphics->beginScene();
    EXPECT_TRUE(d3d.graphics->endScene(nullptr));
}

// A second initialise of a working device makes its resources anew without keeping the old
// ones, so a later Reset still succeeds.
TEST(GraphicsD3DTest, ARepeatedInitializeHoldsEachResourceOnce) {
    TD3DBackEnd d3d;
    ASSERT_TRUE(d3d.initialize());
    ASSERT_TRUE(d3d.initialize());
    // A buffer left over from the first initialise would make the Reset fail, so reaching the
    // restored line proves that it was released.
    loseDevice(d3d);
    d3d.log.clear();
    EXPECT_TRUE(d3d.graphics->beginScene());
    EXPECT_EQ(d3d.log.lines().back(), "  Device restored");
}
