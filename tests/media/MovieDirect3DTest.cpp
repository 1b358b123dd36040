/*
 * Plays small movies, made on the spot, through TMovie and compares what reaches the present
 * target and the log with what is expected. PlayVMR9Renderless exercises the filter graph alone,
 * while PlayCutScene goes on to the low-level player when the graph fails, so a true result does
 * not tell which one played and the log has to. Frames arrive at the hooked target, whose callback
 * lets a test act in the middle of playback; window messages travel through the queue. The
 * target's frame count runs on over several movies in one test, so loops compare differences.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/RendererGuard.h"
#include "graphics/RendererVideoSurface.h"
#include "graphics/d3d9/D3DTestSupport.h"
#include "media/D3DMovieRenderer.h"
#include "media/HookedPresentTarget.h"
#include "media/Movie.h"
#include "media/MovieFixtures.h"
#include "media/MovieProcedure.h"
#include "media/SoundPlayerFixture.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioResult.h"
#include "platform/d3d9/D3DDevice.h"
#include "platform/media/MovieGraph.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowMessages.h"

namespace {

// The movies here are 64 x 48. Unscaled, a frame sits at x (200 - 64) / 2 = 68 and y (120 - 48) /
// 2 = 36; scaled, the ratios are 3.125 and 2.5, and the smaller one gives 160 x 120. Both cases
// therefore leave some black that can be checked.
constexpr int kClientWidth = 200;
constexpr int kClientHeight = 120;

// The Direct3D back end on the software device, headless, in a 200 x 120 window; the movie
// plays there in renderer mode 3, its sound on the mixer on SDL's dummy driver.
class MovieDirect3DTest : public SoundPlayerFixture {
protected:
    void SetUp() override {
        SoundPlayerFixture::SetUp();
        ASSERT_EQ(device.open(), audio_result::kOk);
        ASSERT_TRUE(graphics->initialize(kClientWidth, kClientHeight, false, &frame, &frame, nullptr));
        window.queue = &queue;
        window.id = queue.addWindow(procedure);
        window.surface = &surface;
        movie.SetWindow(window);
        movie.SetRendererMode(3);
        movie.SetRenderer(&renderer);
    }
    void TearDown() override {
        // The injected failure is static and outlives the movie, so it is cleared here as well, in
        // case an ASSERT left the test with a step still failing.
        TMovieGraph::injectStepFailure(TMovieGraphStep::kNone);
        graphics->cleanup();
        SoundPlayerFixture::TearDown();
    }

    std::string makeFile(const std::string& name, const TMovieSpec& spec) {
        const std::string path = temp.file(name);
        // This is EXPECT because ASSERT returns without a value, and this function has to return
        // the path.
        EXPECT_TRUE(makeMovie(path, spec)) << name;
        return path;
    }
    // The BGR bytes (top row first) of a presented frame's rectangle.
    static std::string pictureAt(const TPixelSurface& shown, int left, int top, int width, int height) {
        std::string bytes;
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) {
                // A pixel of 0xFF102030 becomes the bytes 30 20 10: alpha is dropped and blue
                // comes first, the layout in which the expected frames are compared.
                const uint32_t argb = shown.readArgb(x, y);
                bytes += char(argb & 0xFF);
                bytes += char(argb >> 8 & 0xFF);
                bytes += char(argb >> 16 & 0xFF);
            }
        }
        return bytes;
    }

    // The order matters: platform refers to target, graphics to platform and sleeper, renderer to
    // graphics. Members are destroyed in reverse, so the movie and its window go while the
    // graphics still exist, and log, being first, is there until the end.
    TLogCapture log;
    THookedTarget target{kClientWidth, kClientHeight};
    TD3DPlatform platform{target, 640, 480};
    TFakeWindow frame{0, 0, kClientWidth, kClientHeight};
    TRecordingSleeper sleeper;
    std::unique_ptr<TGraphicsD3D> graphics = std::make_unique<TGraphicsD3D>(platform, sleeper);
    TRendererGuard current{graphics.get()};
    TD3DMovieRenderer renderer{*graphics};
    TRendererVideoSurface surface{kClientWidth, kClientHeight};
    TAudioDevice device{mixer};
    TMovie movie{mixer};
    TMovieProcedure procedure{movie};
    TMessageQueue queue;
    TMovieWindow window;
};

TEST_F(MovieDirect3DTest, PresentsEveryFrameInOrderCentredAsFfmpegDecodesIt) {
    // Raw video has to match exactly; the lossy codecs are allowed a mean difference of 3.
    const struct {
        const char* name;
        const char* codec;
        const char* audioCodec;
        double tolerance;
    } rows[] = {{"raw.avi", "rawvideo -pix_fmt bgr24", "pcm_s16le", 0},
                {"mjpeg.avi", "mjpeg -q:v 3", "pcm_s16le", 3},
                {"movie.mp4", "mpeg4 -q:v 3", "aac", 3}};
    for (const auto& row : rows) {
        TMovieSpec spec;
        spec.audioSeconds = 0.4;
        spec.videoCodec = row.codec;
        spec.audioCodec = row.audioCodec;
        const std::string path = makeFile(row.name, spec);
        const std::vector<std::string> expected = ffmpegFrames(path, 64, 48);
        ASSERT_EQ(expected.size(), 10u) << row.name;
        const int before = target.getFrameCount();
        log.clear();
        ASSERT_TRUE(movie.PlayCutScene(path, 0, 0)) << row.name;

        ASSERT_EQ(target.getFrameCount() - before, 10) << row.name;
        for (size_t i = 0; i < expected.size(); ++i) {
            const TPixelSurface& shown = target.getFrames()[size_t(before) + i];
            EXPECT_LE(meanDifference(pictureAt(shown, 68, 36, 64, 48), expected[i]), row.tolerance)
                << row.name << " frame " << i;
            // Around the frame, the back buffer was cleared to black.
            EXPECT_EQ(shown.readArgb(67, 36) & 0xFFFFFF, 0u) << row.name;
            // The frame covers x 68 to 131 and y 36 to 83, so this pixel is just right of its
            // bottom-right corner, as (67, 36) is just left of its top-left one.
            EXPECT_EQ(shown.readArgb(132, 83) & 0xFFFFFF, 0u) << row.name;
        }
        EXPECT_TRUE(log.contains("Successfully built graph for \"renderless\" rendering\n")) << row.name;
        EXPECT_TRUE(log.contains("Video is not scaled\n")) << row.name;
        EXPECT_TRUE(log.contains("End of movie: EC_COMPLETE\n")) << row.name;
        // PlayCutScene returns true for the fallback player too; the absence of its line shows
        // that the graph played the movie itself.
        EXPECT_FALSE(log.contains("PlayLowLevel")) << row.name;
        EXPECT_FALSE(log.contains("Problem rendering")) << row.name;
        EXPECT_EQ(moviePlaying, 0);
    }
}

TEST_F(MovieDirect3DTest, AScaledMovieFillsTheWindowOneWayWithBlackBars) {
    const std::string path = makeFile("movie.avi", TMovieSpec());
    ASSERT_TRUE(movie.PlayVMR9Renderless(path, 0, 1));
    ASSERT_EQ(target.getFrameCount(), 10);
    EXPECT_TRUE(log.contains("Video is scaled, rendering video (64x48) into (160x120)\n"));
    const TPixelSurface& shown = target.getFrames().back();
    // 64 x 48 scaled into 200 x 120: 160 x 120 at x 20, black bars left and right.
    const auto litInColumn = [&shown](int x) {
        int lit = 0;
        for (int y = 0; y < kClientHeight; ++y) lit += (shown.readArgb(x, y) & 0xFFFFFF) != 0;
        return lit;
    };
    // The picture covers x 20 to 179, as 20 + 160 = 180, so 19 and 180 are the nearest columns of
    // the two bars.
    EXPECT_EQ(litInColumn(19), 0);
    EXPECT_EQ(litInColumn(180), 0);
    int lit = 0;
    for (int x = 20; x < 180; ++x) lit += litInColumn(x);
    // More than 9600 of the 19200 pixels have to be lit: the picture itself may hold black, so
    // half is asked for and not all.
    EXPECT_GT(lit, 160 * kClientHeight / 2);
    EXPECT_GT(litInColumn(20), 0);
    EXPECT_GT(litInColumn(179), 0);
}

TEST_F(MovieDirect3DTest, TheGraphsEventsReachTheWindowWithInstanceZero) {
    const std::string path = makeFile("movie.avi", TMovieSpec());
    ASSERT_TRUE(movie.PlayVMR9Renderless(path, 0, 0));
    size_t events = 0;
    for (const TMessage& message : procedure.others) {
        EXPECT_EQ(message.message, kWmGraphEvent);
        EXPECT_EQ(message.lParam, 0);
        ++events;
    }
    EXPECT_GE(events, 11u);  // a frame each, and the end
    EXPECT_TRUE(
        log.contains("EnumFilters():\nFilter name: Video Mixing Renderer\n"
                     "Filter name: DirectSound-renderer\nFilter name: Source-filter\n"));
    // Each event takes one turn of the playing loop, so the logged number has to equal the
    // messages counted above.
    EXPECT_TRUE(log.contains("Movie ended after " + std::to_string(events) + " loops\n"));
}

TEST_F(MovieDirect3DTest, AKeyOrAClickEndsTheMovieEarly) {
    const struct {
        uint32_t message;
        uintptr_t wParam;
        const char* line;
    } rows[] = {
        {kWmKeyUp, 27, "TMovie::MovieWndProc() Playback interrupted by key-event\n"},
        {kWmKeyUp, 32, "TMovie::MovieWndProc() Playback interrupted by key-event\n"},
        {kWmLButtonUp, 0, "TMovie::MovieWndProc() Playback interrupted by mouse-event\n"},
    };
    TMovieSpec spec;
    spec.audioSeconds = 0.4;
    const std::string path = makeFile("movie.avi", spec);
    for (const auto& row : rows) {
        log.clear();
        const int before = target.getFrameCount();
        // The target calls this inside showFrame, so the message is queued while the movie is
        // running. Frame numbers count from 0 over the target's life: with before = 3, number 5 is
        // this movie's third frame. The lambda refers to row and before, which last for one pass,
        // so each pass installs a new one.
        target.onFrame = [&](int shown) {
            if (shown == before + 2) queue.post(window.id, row.message, row.wParam, 0);
        };
        ASSERT_TRUE(movie.PlayCutScene(path, 0, 1)) << row.line;
        EXPECT_EQ(target.getFrameCount() - before, 3) << row.line;
        EXPECT_TRUE(log.contains(std::string(row.line) + "Canceling movie playback\n")) << row.line;
        EXPECT_FALSE(log.contains("EC_COMPLETE")) << row.line;
        // An interrupted movie still counts as played, so the fallback player does not start it
        // over again.
        EXPECT_FALSE(log.contains("PlayLowLevel")) << row.line;
        EXPECT_EQ(moviePlaying, 0);
    }
}

TEST_F(MovieDirect3DTest, TheReleaseOfThePressThatStartedTheMovieEndsIt) {
    const std::string path = makeFile("movie.avi", TMovieSpec());
    // The message is already waiting when the movie starts and is not discarded, so playback ends
    // before the first frame, and the call still returns true.
    queue.post(window.id, kWmLButtonUp, 0, 0);
    ASSERT_TRUE(movie.PlayVMR9Renderless(path, 0, 1));
    EXPECT_EQ(target.getFrameCount(), 0);
    EXPECT_TRUE(log.contains("Playback interrupted by mouse-event\nCanceling movie playback\n"));
}

TEST_F(MovieDirect3DTest, AMovieGoesOnToItsEndWhenTheDeviceIsLostAndTheGameResetsItAfter) {
    const std::string path = makeFile("movie.avi", TMovieSpec());
    target.onFrame = [&](int shown) {
        // Number 2 is the third frame. The other seven are not shown, hence the count of 3, yet
        // the graph still runs on to its end event.
        if (shown == 2) graphics->getDevice()->loseDevice();
    };
    ASSERT_TRUE(movie.PlayVMR9Renderless(path, 0, 0));
    EXPECT_EQ(target.getFrameCount(), 3);
    EXPECT_TRUE(log.contains("End of movie: EC_COMPLETE\n"));
    // The movie's surfaces are gone, so the game's next frames find the device lost and reset it.
    target.onFrame = nullptr;
    for (int i = 0; i < 3; ++i)
        if (graphics->beginScene()) graphics->endScene(nullptr);
    EXPECT_FALSE(graphics->isDeviceLost());
    EXPECT_TRUE(log.contains("Direct3D: Trying to reset device\n"));
    EXPECT_FALSE(log.contains("Reset failed"));
}

TEST_F(MovieDirect3DTest, WhatTheGraphCannotPlayFallsBackWithItsLine) {
    const std::string sound = temp.file("tone.wav");
    ASSERT_TRUE(runQuietly("ffmpeg -y -f lavfi -i sine=duration=0.2 " + sound));
    const std::string whole = readWholeFile(makeFile("movie.avi", TMovieSpec()));
    // The header is spoilt but the rest stays: the first 64 bytes include the RIFF signature by
    // which an AVI file is recognized.
    std::string damaged = whole;
    std::fill(damaged.begin(), damaged.begin() + 64, '\x11');
    // Four ways to fail at the source: no file, no movie in the file, a broken header, and sound
    // without pictures.
    const std::string rows[] = {
        temp.file("missing.avi"),
        temp.write("garbage.avi", std::string(5000, '\x33')),
        temp.write("damaged.avi", damaged),
        sound,
    };
    for (const std::string& path : rows) {
        log.clear();
        // Unlike with the injected failures of the next test, the fallback player cannot play
        // these files either, so the whole call returns false.
        EXPECT_FALSE(movie.PlayCutScene(path, 0, 1)) << path;
        EXPECT_TRUE(log.contains("TMovie::PlayVMR() Could not add source-filter\n")) << path;
        EXPECT_TRUE(log.contains("TMovie::PlayLowLevel(")) << path;
        EXPECT_TRUE(log.contains("TMovie::PlayCutScene() All rendering methods failed\n")) << path;
    }
    EXPECT_EQ(target.getFrameCount(), 0);
}

TEST_F(MovieDirect3DTest, AFailingGraphStepLogsItsLineAndTheLowLevelPlayerPlaysTheMovie) {
    const struct {
        TMovieGraphStep step;
        const char* line;
    } rows[] = {
        {TMovieGraphStep::kCreateGraph, "TMovie::PlayVMR9() Could not create filter graph manager\n"},
        {TMovieGraphStep::kFilterGraph2, "TMovie::PlayVMR9() Could not query IID_IFilterGraph2\n"},
        {TMovieGraphStep::kCreateVideoRenderer, "TMovie::PlayVMR9() Could not create VMR\n"},
        {TMovieGraphStep::kAddVideoRenderer, "TMovie::PlayVMR9() Could not add VMR to filter graph\n"},
        {TMovieGraphStep::kFilterConfig, "TMovie::PlayVMR9() Could not query IID_IVMRFilterConfig9\n"},
        {TMovieGraphStep::kRenderingMode, "TMovie::PlayVMR9() Could not set rendering-mode\n"},
        {TMovieGraphStep::kAllocatorNotify,
         "TMovie::PlayVMR9() Could not query IID_IVMRSurfaceAllocatorNotify9\n"},
        {TMovieGraphStep::kAdviseAllocator, "TMovie::PlayVMR9() Could not set custom allocator-presenter\n"},
        {TMovieGraphStep::kCreateSoundRenderer,
         "TMovie::PlayVMR9() Could not create default DirectSound-renderer\n"},
        {TMovieGraphStep::kAddSoundRenderer,
         "TMovie::PlayVMR9() Could not add DirectSound-renderer to filter graph\n"},
        {TMovieGraphStep::kMediaFilter, "TMovie::PlayVMR9() Could not query IID_IMediaFilter\n"},
        {TMovieGraphStep::kMediaControl, "TMovie::PlayVMR9() Could not query IMediaControl-interface\n"},
        {TMovieGraphStep::kMediaEvent, "TMovie::PlayVMR9() Could not query IMediaEvent-interface\n"},
        {TMovieGraphStep::kAddSource, "TMovie::PlayVMR() Could not add source-filter\n"},
        {TMovieGraphStep::kEnumPins, "TMovie::PlayVMR() Could not enum pins on source-filter\n"},
        {TMovieGraphStep::kFirstPin, "TMovie::PlayVMR() Could not find any pins on source-filter\n"},
        {TMovieGraphStep::kRender, "TMovie::PlayVMR9() Can not render output pin of source-filter\n"},
        {TMovieGraphStep::kRun, "TMovie::PlayVMR9() Could not run graph\n"},
    };
    const std::string path = makeFile("movie.avi", TMovieSpec());
    for (const auto& row : rows) {
        TMovieGraph::injectStepFailure(row.step);
        log.clear();
        const int before = target.getFrameCount();
        ASSERT_TRUE(movie.PlayCutScene(path, 0, 0)) << row.line;
        // The line, then the failure's code.
        EXPECT_TRUE(log.contains(std::string(row.line) + "  0x80")) << row.line;
        EXPECT_TRUE(log.contains("TMovie::PlayLowLevel('" + path + "',0,0)\n")) << row.line;
        EXPECT_FALSE(log.contains("Successfully built graph")) << row.line;
        EXPECT_EQ(target.getFrameCount() - before, 10) << row.line;
    }
    // With the graph whole again, the next movie takes it.
    TMovieGraph::injectStepFailure(TMovieGraphStep::kNone);
    log.clear();
    ASSERT_TRUE(movie.PlayCutScene(path, 0, 0));
    EXPECT_TRUE(log.contains("End of movie: EC_COMPLETE\n"));
}

TEST_F(MovieDirect3DTest, AMovieWhoseSoundNoDecoderTakesPlaysSilently) {
    TMovieSpec spec;
    spec.audioSeconds = 0.4;
    std::string bytes = readWholeFile(makeFile("tone.avi", spec));
    // The second stream format is the sound's: its format tag becomes one no decoder knows.
    const size_t video = bytes.find("strf");
    // The search starts past the first tag, or it would find the video's again.
    const size_t sound = bytes.find("strf", video + 4);
    ASSERT_NE(sound, std::string::npos);
    // A chunk's data begins 8 bytes after the start of its tag, four for the tag and four for the
    // size, and here it opens with the 16-bit format tag. Both bytes of that become 0x77, so their
    // order does not matter.
    bytes[sound + 8] = '\x77';
    bytes[sound + 9] = '\x77';
    const std::string path = temp.write("odd.avi", bytes);
    // A stream that cannot be rendered is not a failure of the graph: the call returns true and
    // all ten frames are shown.
    ASSERT_TRUE(movie.PlayVMR9Renderless(path, 0, 0));
    EXPECT_TRUE(log.contains("TMovie::PlayVMR9() Problem rendering file '" + path +
                             "', some streams may not be rendered correctly\n"));
    EXPECT_EQ(target.getFrameCount(), 10);
    EXPECT_TRUE(log.contains("End of movie: EC_COMPLETE\n"));
}

TEST_F(MovieDirect3DTest, ATruncatedMovieShowsWhatItHoldsAndEnds) {
    const std::string whole = readWholeFile(makeFile("movie.avi", TMovieSpec()));
    // Half of the bytes keep the headers at the front and some of the frames, so at least one
    // frame but fewer than ten should appear.
    const std::string path = temp.write("cut.avi", whole.substr(0, whole.size() / 2));
    ASSERT_TRUE(movie.PlayVMR9Renderless(path, 0, 0));
    EXPECT_GT(target.getFrameCount(), 0);
    EXPECT_LT(target.getFrameCount(), 10);
    EXPECT_TRUE(log.contains("End of movie: EC_COMPLETE\n"));
}

TEST_F(MovieDirect3DTest, WithoutADeviceTheGraphDoesNotRunAndTheLowLevelPlayerPlays) {
    movie.SetRenderer(nullptr);
    const std::string path = makeFile("movie.avi", TMovieSpec());
    ASSERT_TRUE(movie.PlayCutScene(path, 0, 0));
    EXPECT_TRUE(log.contains("IMovieSurfaceAllocator::InitializeDevice() GetCreationParameters() failed\n"));
    // The allocator's failure surfaces as a failure to run the graph, after which PlayCutScene
    // goes on to the low-level player.
    EXPECT_TRUE(log.contains("TMovie::PlayVMR9() Could not run graph\n"));
    EXPECT_TRUE(log.contains("TMovie::PlayLowLevel('" + path + "',0,0)\n"));
}

}  // namespace
