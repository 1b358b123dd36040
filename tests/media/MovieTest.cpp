/*
 * Generates small movies with ffmpeg, plays them through TMovie and compares the pictures, sound
 * and log lines with what ffmpeg decodes or what the player should report. The fixture wires a
 * window, a message queue and a recording renderer to one movie, so a played frame lands in
 * renderer.frames and its onFrame hook can post messages in the middle of playback. Those messages
 * come back through TMovieProcedure, which offers them to the movie first and records what it
 * declines. The layout tests at the end need no playback and check only the arithmetic of
 * placement and frame timing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/RendererGuard.h"
#include "media/Movie.h"
#include "media/MovieFixtures.h"
#include "media/MovieProcedure.h"
#include "media/RecordingVideoGraphics.h"
#include "graphics/RendererVideoSurface.h"
#include "media/SoundPlayerFixture.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioResult.h"
#include "platform/media/WaveOut.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowMessages.h"
#include "support/LogCapture.h"

namespace {

// The movie's window and the recording renderer, the mixer on SDL's dummy driver.
class MovieTest : public SoundPlayerFixture {
protected:
    // The base fixture goes first because the device opened next plays its mixer. SetWindow comes
    // last, once the queue, id and surface are filled in; the id exists only after the procedure
    // has been added to the queue.
    void SetUp() override {
        SoundPlayerFixture::SetUp();
        ASSERT_EQ(device.open(), audio_result::kOk);
        window.queue = &queue;
        window.id = queue.addWindow(procedure);
        window.surface = &surface;
        movie.SetWindow(window);
    }

    std::string makeFile(const std::string& name, const TMovieSpec& spec) {
        const std::string path = temp.file(name);
        // EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a function that
        // returns a value; a failed ffmpeg run is reported and the test carries on with the path.
        EXPECT_TRUE(makeMovie(path, spec)) << name;
        return path;
    }
    // Only the sound gets this length. The picture keeps the default 0.4 s at 25 frames a second,
    // ten frames, so longer sound outlasts it.
    static TMovieSpec withSound(double seconds) {
        TMovieSpec spec;
        spec.audioSeconds = seconds;
        return spec;
    }
    // Posts a message to the movie's window when frame number at is drawn.
    void postAt(int at, uint32_t message, uintptr_t wParam) {
        // The new hook keeps the one set before it and calls it first, so several postAt calls add
        // up and their messages enter the queue in call order. Posting only queues the message;
        // the movie sees it when the queue is next served during playback.
        renderer.onFrame = [this, at, message, wParam, previous = renderer.onFrame](int frame) {
            if (previous) previous(frame);
            if (frame == at) queue.post(window.id, message, wParam, 0);
        };
    }
    size_t count(const std::string& text) const {
        size_t found = 0;
        // The search resumes one character after each hit. Callers end the text with a newline or
        // a closing bracket where a longer number could match as well.
        for (size_t at = log.text().find(text); at != std::string::npos; at = log.text().find(text, at + 1))
            ++found;
        return found;
    }

    TLogCapture log;
    TRecordingVideoGraphics renderer;
    // Members are built in the order of declaration and destroyed in reverse: the guard needs the
    // renderer before it, and the procedure below holds a reference to the movie and so must
    // follow it.
    TRendererGuard current{&renderer};
    TRendererVideoSurface surface{400, 240};
    TAudioDevice device{mixer};
    TMovie movie{mixer};
    TMovieProcedure procedure{movie};
    TMessageQueue queue;
    TMovieWindow window;
};

// With scaling on, 64x48 grows by 240 / 48 = 5 to 320x240 in the 400x240 surface, leaving (400 -
// 320) / 2 = 40 at the left. The rectangles name their last pixel, hence 359 and 239.
TEST_F(MovieTest, DrawsEveryFrameInOrderAtItsRectangleAndPlaysTheSoundOut) {
    const std::string path = makeFile("tone.avi", withSound(1.2));
    const std::vector<std::string> expected = ffmpegFrames(path, 64, 48);
    // Stops here if ffmpeg gave another number of frames, because the loop below indexes both
    // lists by the same i.
    ASSERT_EQ(expected.size(), 10u);
    bool playingDuringFrames = true;
    // The flag can only fall: one frame drawn while moviePlaying is not 1 leaves it false for
    // good.
    renderer.onFrame = [&](int) { playingDuringFrames = playingDuringFrames && moviePlaying == 1; };
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(movie.PlayLowLevel(path, 0, 1));
    const auto took = std::chrono::steady_clock::now() - started;

    ASSERT_EQ(renderer.frames.size(), 10u);
    for (size_t i = 0; i < expected.size(); ++i) {
        const TRecordingVideoGraphics::TVideoFrame& frame = renderer.frames[i];
        EXPECT_TRUE(frame.picture == expected[i]) << "frame " << i;
        EXPECT_TRUE(rectEquals(frame.destination, TRect{40, 0, 359, 239})) << "frame " << i;
        EXPECT_TRUE(rectEquals(frame.source, TRect{0, 0, 63, 47})) << "frame " << i;
    }
    EXPECT_EQ(renderer.opened, std::vector<std::string>{"64x48"});
    EXPECT_EQ(renderer.closed, 1);
    EXPECT_TRUE(playingDuringFrames);
    EXPECT_EQ(moviePlaying, 0);
    // 1.2 s of sound: two whole half seconds and the rest; the call returns after it played.
    for (const char* line : {"waveOutWrite(0)\n", "waveOutWrite(1)\n", "waveOutWrite(2)\n"})
        EXPECT_EQ(count(line), 1u);
    EXPECT_EQ(count("waveOutWrite(3)"), 0u);
    EXPECT_TRUE(log.contains("  Waiting for audio to complete...\nok\n"));
    // The pictures alone take about 0.4 s, so this bound holds only if the call waits for the 1.2
    // s of sound; 100 ms are left as tolerance.
    EXPECT_GE(took, std::chrono::milliseconds(1100));
    EXPECT_TRUE(log.contains("TMovie::PlayLowLevel('" + path + "',0,1)\n"));
    EXPECT_TRUE(log.contains("  Video: StreamFormatSize = 40\n"));
    EXPECT_TRUE(log.contains("  Audio: StreamFormatSize = 18\n"));
}

TEST_F(MovieTest, TheSoundReachesTheDeviceWholeAsFfmpegDecodesIt) {
    const std::string path = makeFile("tone.avi", withSound(2.3));  // refills after the first 2 s
    const std::string mono = ffmpegDecode(path, "-map 0:a:0 -f s16le -ac 1 -ar 44100");
    // The device is reopened on SDL's disk driver, which writes the mixed output to a file instead
    // of playing it. The variables must be set before open, which reads the driver name.
    device.close();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", temp.file("out.raw").c_str(), 1);
    ASSERT_EQ(device.open(), audio_result::kOk);
    // The environment outlives this test, so the dummy driver is put back as soon as the device is
    // open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(movie.PlayLowLevel(path, 0, 0));
    // Closing ends the writing, so the file can be read whole.
    device.close();

    std::string left;
    const std::string played = readWholeFile(temp.file("out.raw"));
    // The output is 16-bit stereo, 4 bytes a sample pair; the first 2 of each are kept as the left
    // channel to compare with ffmpeg's mono decoding.
    for (size_t at = 0; at + 4 <= played.size(); at += 4) left.append(played, at, 2);
    const size_t first = left.find_first_not_of('\0');
    ASSERT_NE(first, std::string::npos);
    // The start is found to the byte pair: the tone's first sample is 0.
    const size_t start = first - first % 2 - 2;
    ASSERT_GE(left.size(), start + mono.size());
    EXPECT_TRUE(left.compare(start, mono.size(), mono) == 0);
    // Four buffers of half a second hold the first 2 s, and the remaining 0.3 s go into buffer 0
    // again.
    EXPECT_EQ(count("waveOutWrite(0)\n"), 2u);  // buffer 0 refilled once
    EXPECT_EQ(count("waveOutWrite(3)\n"), 1u);
}

TEST_F(MovieTest, PlaysMjpegAviAndMpeg4Movies) {
    const struct {
        const char* name;
        const char* codec;
        const char* audioCodec;
    } rows[] = {{"mjpeg.avi", "mjpeg -q:v 3", "pcm_s16le"}, {"movie.mp4", "mpeg4 -q:v 3", "aac"}};
    for (const auto& row : rows) {
        TMovieSpec spec = withSound(0.3);
        spec.videoCodec = row.codec;
        spec.audioCodec = row.audioCodec;
        const std::string path = makeFile(row.name, spec);
        const std::vector<std::string> expected = ffmpegFrames(path, 64, 48);
        renderer.frames.clear();
        ASSERT_TRUE(movie.PlayLowLevel(path, 0, 0)) << row.name;
        ASSERT_EQ(renderer.frames.size(), expected.size()) << row.name;
        for (size_t i = 0; i < expected.size(); ++i) {
            // These codecs lose detail, and two decoders may round differently, so a mean
            // difference of up to 3 out of 255 a byte is accepted instead of equality.
            EXPECT_LE(meanDifference(renderer.frames[i].picture, expected[i]), 3)
                << row.name << " frame " << i;
            // Without scaling the movie keeps its size and is centred: (400 - 64) / 2 = 168 and
            // (240 - 48) / 2 = 96.
            EXPECT_TRUE(rectEquals(renderer.frames[i].destination, TRect{168, 96, 231, 143})) << row.name;
        }
    }
}

TEST_F(MovieTest, AKeyOrAButtonReleaseEndsTheMovieAtTheNextFrame) {
    const struct {
        uint32_t message;
        uintptr_t wParam;
        const char* line;
    } rows[] = {
        {kWmKeyUp, 32, "TMovie::MovieWndProc() Playback interrupted by key-event\n"},
        {kWmKeyUp, 27, "TMovie::MovieWndProc() Playback interrupted by key-event\n"},
        {kWmLButtonUp, 0, "TMovie::MovieWndProc() Playback interrupted by mouse-event\n"},
        {kWmRButtonUp, 0, "TMovie::MovieWndProc() Playback interrupted by mouse-event\n"},
    };
    const std::string path = makeFile("movie.avi", TMovieSpec());
    for (const auto& row : rows) {
        renderer.frames.clear();
        // Without this reset postAt would chain onto the hook of the previous row and post its
        // messages too.
        renderer.onFrame = nullptr;
        log.clear();
        postAt(3, row.message, row.wParam);
        postAt(3, kWmLButtonUp, 0);  // a second interruption logs nothing
        ASSERT_TRUE(movie.PlayLowLevel(path, 0, 1)) << row.line;
        // The movie does not stop on the spot: a message posted at frame 3 leaves 5 pictures, well
        // short of the full 10.
        EXPECT_EQ(renderer.frames.size(), 5u) << row.line;
        EXPECT_EQ(count("Playback interrupted"), 1u) << row.line;
        EXPECT_EQ(count(row.line), 1u);
        EXPECT_EQ(moviePlaying, 0);
    }
}

// The message is queued before playback starts, and the movie does not discard it: it stops after
// 2 pictures.
TEST_F(MovieTest, TheReleaseOfThePressThatStartedTheMovieEndsIt) {
    const std::string path = makeFile("movie.avi", TMovieSpec());
    queue.post(window.id, kWmLButtonUp, 0, 0);
    ASSERT_TRUE(movie.PlayLowLevel(path, 0, 1));
    EXPECT_EQ(renderer.frames.size(), 2u);
    EXPECT_TRUE(log.contains("TMovie::MovieWndProc() Playback interrupted by mouse-event\n"));
}

// By the interruption four half-second buffers are queued. Each is written exactly once, so
// nothing is refilled from the 3 s of sound, yet the queued part is still waited for.
TEST_F(MovieTest, AnInterruptedMoviePlaysOutTheSoundAlreadyQueued) {
    const std::string path = makeFile("tone.avi", withSound(3));
    postAt(1, kWmKeyUp, 32);
    ASSERT_TRUE(movie.PlayLowLevel(path, 0, 1));
    EXPECT_EQ(renderer.frames.size(), 3u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(count("waveOutWrite(" + std::to_string(i) + ")\n"), 1u) << i;
    EXPECT_TRUE(log.contains("  Waiting for audio to complete...\nok\n"));
}

TEST_F(MovieTest, OtherMessagesReachTheWindowWhileTheMoviePlays) {
    const std::string path = makeFile("movie.avi", TMovieSpec());
    postAt(1, kWmGraphEvent, 0);
    postAt(2, kWmKeyUp, 65);
    postAt(2, kWmKeyDown, 27);
    postAt(2, kWmLButtonDown, 0);
    ASSERT_TRUE(movie.PlayLowLevel(path, 0, 1));
    EXPECT_EQ(renderer.frames.size(), 10u);
    // None of these ends the movie, so all ten frames are drawn, and the window gets the messages
    // in the order they were posted.
    EXPECT_EQ(procedure.otherNumbers(), (std::vector<uint32_t>{kWmGraphEvent, kWmKeyUp, kWmKeyDown, kWmLButtonDown}));
}

TEST_F(MovieTest, OnlyTheInterruptingMessagesAreTakenByTheMovie) {
    const struct {
        uint32_t message;
        uintptr_t wParam;
        int32_t answer;
    } rows[] = {
        {kWmKeyUp, 32, 1},      {kWmKeyUp, 27, 1},     {kWmKeyUp, 13, 0},
        {kWmKeyDown, 27, 0},    {kWmLButtonUp, 0, 1},  {kWmRButtonUp, 0, 1},
        {kWmLButtonDown, 0, 0}, {kWmGraphEvent, 0, 0}, {kWmLButtonDblClk, 0, 0},
    };
    for (const auto& row : rows) {
        // A new movie for each row, because one that is already interrupted logs nothing the
        // second time.
        TMovie fresh(mixer);
        log.clear();
        EXPECT_EQ(fresh.MovieWndProc(window.id, row.message, row.wParam, 0), row.answer) << row.message;
        // The answer doubles as the expected number of log lines: 1 for a message taken, 0 for one
        // passed on.
        EXPECT_EQ(count("Playback interrupted"), size_t(row.answer)) << row.message;
    }
}

TEST_F(MovieTest, AMovieWithoutSoundPlaysSilentlyWithoutWaiting) {
    const std::string path = makeFile("movie.avi", TMovieSpec());
    ASSERT_TRUE(movie.PlayLowLevel(path, 1, 0));
    EXPECT_EQ(renderer.frames.size(), 10u);
    EXPECT_TRUE(log.contains("  Unable to open audio-stream from '" + path + "'\n"));
    EXPECT_FALSE(log.contains("Waiting for audio"));
    EXPECT_FALSE(log.contains("waveOutWrite"));
}

TEST_F(MovieTest, AMovieWhoseSoundCannotBePlayedPlaysSilently) {
    const std::string path = makeFile("tone.avi", withSound(1));
    TWaveOut::injectOpenFailure(true);
    const bool played = movie.PlayLowLevel(path, 0, 0);
    // The injected failure is static and would reach later tests. It is switched off before the
    // ASSERT, which leaves the test at once when it fails.
    TWaveOut::injectOpenFailure(false);
    ASSERT_TRUE(played);
    EXPECT_EQ(renderer.frames.size(), 10u);
    EXPECT_TRUE(log.contains("waveOutOpen() failed(wfx)\n"));
    EXPECT_FALSE(log.contains("Waiting for audio"));
}

TEST_F(MovieTest, SoundThatNoDevicePlaysIsDroppedAfterAWhile) {
    // With the device closed nothing consumes the queued buffers, so waiting for them would never
    // end; the player gives up and still reports success.
    device.close();
    const std::string path = makeFile("tone.avi", withSound(1));
    ASSERT_TRUE(movie.PlayLowLevel(path, 0, 0));
    EXPECT_TRUE(log.contains("  The audio output does not play; dropping the queued audio\nok\n"));
}

TEST_F(MovieTest, ATruncatedMovieEndsAfterItsLastFrameWithALogLine) {
    const std::string whole = readWholeFile(makeFile("movie.avi", TMovieSpec()));
    const std::string path = temp.write("cut.avi", whole.substr(0, whole.size() / 2));
    ASSERT_TRUE(movie.PlayLowLevel(path, 0, 0));
    EXPECT_GT(renderer.frames.size(), 0u);
    EXPECT_LT(renderer.frames.size(), 10u);
    EXPECT_EQ(count("  Failed to read video-sample "), 1u);
    // The number logged counts from 0, so the first sample that cannot be read has the same number
    // as the frames already drawn: after frames 0 to 4 it is 5.
    EXPECT_TRUE(
        log.contains("  Failed to read video-sample " + std::to_string(renderer.frames.size()) + "\n"));
}

TEST_F(MovieTest, WhatCannotBePlayedFailsEveryPlayerAndTheGameGoesOn) {
    const std::string sound = temp.file("tone.wav");
    ASSERT_TRUE(runQuietly("ffmpeg -y -f lavfi -i sine=duration=0.2 " + sound));
    const std::string whole = readWholeFile(makeFile("movie.avi", TMovieSpec()));
    std::string damaged = whole;
    // Overwriting the first 64 bytes destroys the container's header while the picture data stays
    // intact.
    std::fill(damaged.begin(), damaged.begin() + 64, '\x11');
    // The second field is the name the log shows for the file that was tried; it is empty when the
    // file does not exist. The sound file is valid but has no video stream.
    const struct {
        std::string name;
        std::string opened;
    } rows[] = {
        {temp.file("missing.avi"), ""},
        {temp.write("garbage.avi", std::string(5000, '\x33')), temp.file("garbage.avi")},
        {temp.write("damaged.avi", damaged), temp.file("damaged.avi")},
        {sound, sound},
    };
    for (const auto& row : rows) {
        log.clear();
        EXPECT_FALSE(movie.PlayCutScene(row.name, 0, 1)) << row.name;
        EXPECT_TRUE(log.contains("TMovie::PlayVMR9Renderless() Can only render under Direct3D\n"))
            << row.name;
        EXPECT_TRUE(log.contains("  Unable to open video-stream from '" + row.opened + "'\n")) << row.name;
        EXPECT_TRUE(log.contains("TMovie::PlayCutScene() All rendering methods failed\n")) << row.name;
    }
    EXPECT_TRUE(renderer.frames.empty());
    EXPECT_EQ(moviePlaying, 0);
}

TEST_F(MovieTest, PlayCutSceneFallsBackToTheLowLevelPlayer) {
    const std::string path = makeFile("movie.avi", TMovieSpec());
    movie.SetRendererMode(3);
    ASSERT_TRUE(movie.PlayCutScene(path, 2, 1));
    EXPECT_TRUE(log.contains("TMovie::PlayVMR9Renderless('" + path + "',2,1)\n"));
    // The recording renderer has no Direct3D device for the movie's surfaces.
    EXPECT_TRUE(log.contains("TMovie::PlayVMR9() Could not run graph\n"));
    EXPECT_FALSE(log.contains("All rendering methods failed"));
    EXPECT_EQ(renderer.frames.size(), 10u);
}

TEST_F(MovieTest, AMovieInTheGameArchiveIsExportedAndPlayed) {
    const std::string bytes = readWholeFile(makeFile("intro.avi", TMovieSpec()));
    // With the loose file gone, the picture data can only come from the archive entry.
    std::filesystem::remove(temp.file("intro.avi"));
    mountArchive({{"movies/intro.avi", bytes}});
    ASSERT_TRUE(movie.PlayCutScene(temp.file("movies/intro.avi"), 0, 1));
    EXPECT_EQ(renderer.frames.size(), 10u);
    EXPECT_EQ(temporaryFiles(), 1u);
}

TEST_F(MovieTest, WithoutAWindowNothingPlays) {
    TMovie lonely(mixer);
    EXPECT_FALSE(lonely.PlayLowLevel(makeFile("movie.avi", TMovieSpec()), 0, 0));
    EXPECT_TRUE(log.contains("  No window-handle\n"));
}

// The expected TRect is used as x, y, width and height here. Scaled, 640x480 in 1280x720 grows by
// 1.5 to 960x720 at x = 160. Unscaled, a movie larger than the window gets negative offsets, (1280
// - 1920) / 2 = -320, and a very narrow one may shrink to width 0.
TEST(MovieLayoutTest, PlacesTheMovieCentredOrScaledWithItsAspect) {
    const struct {
        int clientWidth, clientHeight, width, height, scale;
        TRect expected;  // x, y, width, height
    } rows[] = {
        {1280, 720, 640, 480, 1, {160, 0, 960, 720}},  {1280, 720, 640, 480, 0, {320, 120, 640, 480}},
        {1024, 768, 1280, 720, 1, {0, 96, 1024, 576}}, {1280, 720, 1920, 1080, 0, {-320, -180, 1920, 1080}},
        {640, 480, 640, 480, 1, {0, 0, 640, 480}},     {641, 481, 3, 3, 0, {319, 239, 3, 3}},
        {100, 100, 1, 100000, 1, {50, 0, 0, 100}},
    };
    TAudioMixer mixer;
    for (const auto& row : rows) {
        TRendererVideoSurface surface(row.clientWidth, row.clientHeight);
        TMovieWindow window;
        window.surface = &surface;
        TMovie movie(mixer);
        movie.SetWindow(window);
        movie.computeDestRect(row.width, row.height, row.scale);
        EXPECT_EQ(movie.getDestX(), row.expected.left) << row.width << "x" << row.height;
        EXPECT_EQ(movie.getDestY(), row.expected.top) << row.width << "x" << row.height;
        EXPECT_EQ(movie.getDestWidth(), row.expected.right) << row.width << "x" << row.height;
        EXPECT_EQ(movie.getDestHeight(), row.expected.bottom) << row.width << "x" << row.height;
    }
}

// The rate is first cut to whole frames a second: 30000 / 1001 gives 29, and 1000 / 29 gives 34
// ms, not 33. Less than one frame a second, or a zero rate or scale, gives 1000 ms, and the
// interval never drops below 1 ms, as 2000 frames a second shows.
TEST(MovieLayoutTest, TheFrameIntervalIsWholeMillisecondsOfWholeFrames) {
    const struct {
        uint32_t rate, scale, interval;
    } rows[] = {{25, 1, 40},  {30000, 1001, 34}, {1, 2, 1000}, {2000, 1, 1},
                {0, 1, 1000}, {25, 0, 1000},     {15, 1, 66}};
    for (const auto& row : rows) {
        TAviStreamInfo info;
        info.rate = row.rate;
        info.scale = row.scale;
        EXPECT_EQ(TMovie::frameInterval(info), row.interval) << row.rate << "/" << row.scale;
    }
}

}  // namespace
