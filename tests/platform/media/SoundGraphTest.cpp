/*
 * Renders sound files into a graph, runs it and pulls the mixer by hand in place of a sound
 * device, then checks the samples, the state and the posted completion id. A test sets the notify
 * target, renders a file, calls run() and then mixes, since the sound moves on only as the mixer
 * is pulled. Decoding goes on alongside, so the mixer can give silence before samples are ready.
 * The loops therefore count frames that carry sound and give up after ten seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "media/RecordingEventPoster.h"
#include "media/SoundFixtures.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/VoiceGain.h"
#include "platform/media/GraphResult.h"
#include "platform/media/SoundGraph.h"
#include "support/TempDir.h"

namespace {

// Frames in one mix() call. A frame is a left and a right sample, so the buffers hold twice as
// many values.
constexpr int32_t kPeriod = 1024;
constexpr int32_t kSoundId = 7;

class SoundGraphTest : public ::testing::Test {
protected:
    // Pulls the mixer a period at a time, faster than real time, until count ids were
    // posted (or 10 s passed); answers the frames that carried sound.
    int64_t pullUntilPosted(size_t count) {
        int64_t sounding = 0;
        std::vector<int16_t> out(kPeriod * 2);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (poster.ids().size() < count && std::chrono::steady_clock::now() < until) {
            mixer.mix(out.data(), kPeriod);
            // A frame counts when either channel is not zero. Silence is left out, and so is a
            // frame within a tone where both samples happen to be 0.
            for (int32_t i = 0; i < kPeriod; ++i) sounding += out[2 * i] != 0 || out[2 * i + 1] != 0;
            // Leaves time for decoding between the periods.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return sounding;
    }
    std::vector<int16_t> pull(int32_t frames) {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        mixer.mix(out.data(), frames);
        return out;
    }
    // Pulls one frame at a time until count frames carried sound (or 10 s passed); answers
    // the last of them (left, right).
    std::vector<int16_t> pullSounding(int32_t count) {
        std::vector<int16_t> last(2, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (count > 0 && std::chrono::steady_clock::now() < until) {
            const std::vector<int16_t> frame = pull(1);
            // Looks at the left sample only, so this suits sound whose left channel is never 0.
            // Silent frames do not lower count.
            if (frame[0] == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            last = frame;
            --count;
        }
        // After a timeout this is the last sounding frame so far, or 0, 0 if there was none.
        return last;
    }

    int32_t state(const TSoundGraph& graph) {
        // The result of getState is dropped; -1 comes back if it left the value unset.
        int32_t value = -1;
        graph.getState(15, value);
        return value;
    }
    // Makes 0.3 s of a 440 Hz sine and converts it to the format that the name's extension asks
    // for. The answer is empty when a tool fails, so callers check it. The name must not be
    // tone.wav, which is the source of the conversion.
    std::string tone(const std::string& name) {
        const std::string wav = temp.file("tone.wav");
        if (!runQuietly("sox -n -r 44100 -c 2 -b 16 " + wav + " synth 0.3 sine 440")) return "";
        const std::string made = temp.file(name);
        if (name.size() > 4 && name.substr(name.size() - 4) == ".mp3") {
            return runQuietly("ffmpeg -y -i " + wav + " " + made) ? made : "";
        }
        return runQuietly("sox " + wav + " " + made) ? made : "";
    }

    // Graphs are local to the test bodies, so they are gone before the mixer they play into and
    // the poster they notify.
    TTempDir temp;
    TAudioMixer mixer;
    TRecordingEventPoster poster;
};

TEST_F(SoundGraphTest, PlaysEachFormatAndStaysRunningAfterPostingItsCompletion) {
    for (const std::string name : {"a.wav", "a.ogg", "a.mp3", "a.flac"}) {
        // A new poster for each format, so an id posted in one round cannot end the next round's
        // loop early. It is declared before the graph and so outlives it.
        TRecordingEventPoster posted;
        TSoundGraph graph(mixer);
        graph.setNotify(&posted, kSoundId);
        const std::string path = tone(name);
        ASSERT_FALSE(path.empty()) << name;
        ASSERT_EQ(graph.renderFile(path), graph_result::kOk) << name;
        EXPECT_EQ(state(graph), TSoundGraph::kStopped);
        ASSERT_EQ(graph.run(), graph_result::kOk);
        std::vector<int16_t> out(kPeriod * 2);
        int64_t sounding = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (posted.ids().empty() && std::chrono::steady_clock::now() < until) {
            mixer.mix(out.data(), kPeriod);
            for (int32_t i = 0; i < kPeriod; ++i) sounding += out[2 * i] != 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(posted.ids(), std::vector<int32_t>{kSoundId}) << name;
        // 0.3 s of tone; lossy coders add some padding.
        EXPECT_NEAR(sounding, 13230, 2500) << name;
        EXPECT_EQ(state(graph), TSoundGraph::kRunning) << name;
        int32_t code = 0;
        // The completion also waits as an event that can be fetched once: the second getEvent
        // finds none and answers kAbort.
        EXPECT_EQ(graph.getEvent(code, 0), graph_result::kOk);
        EXPECT_EQ(code, graph_event::kComplete);
        EXPECT_EQ(graph.getEvent(code, 0), graph_result::kAbort);
    }
}

TEST_F(SoundGraphTest, LosslessFileGivesTheSamplesSoxDecodes) {
    const std::string flac = tone("exact.flac");
    ASSERT_FALSE(flac.empty());
    ASSERT_TRUE(runQuietly("sox " + flac + " -t raw -e signed -b 16 " + temp.file("exact.raw")));
    const std::vector<int16_t> reference = samplesOf(readWholeFile(temp.file("exact.raw")));
    TSoundGraph graph(mixer);
    graph.setNotify(&poster, kSoundId);
    ASSERT_EQ(graph.renderFile(flac), graph_result::kOk);
    // The whole 0.3 s fit in the graph's queue, so nothing is pulled before it was decoded.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    graph.run();
    // Pulls one period more than the file holds, 13230 + 1024 frames. That keeps the comparison
    // inside played and leaves a sample after the end to check for silence.
    const std::vector<int16_t> played = pull(static_cast<int32_t>(reference.size() / 2) + kPeriod);
    EXPECT_TRUE(std::equal(reference.begin(), reference.end(), played.begin()));
    EXPECT_EQ(played[reference.size()], 0);
    EXPECT_EQ(poster.waitFor(1), std::vector<int32_t>{kSoundId});
}

TEST_F(SoundGraphTest, StopKeepsThePositionAndOnlyRewindStartsAgain) {
    // 0.1 s of a constant value that is not zero, so each frame played is counted and the counts
    // below can be exact.
    temp.write("steps.wav", pcmWave(1, 44100, std::vector<int16_t>(4410, 1000)));
    TSoundGraph graph(mixer);
    graph.setNotify(&poster, kSoundId);
    ASSERT_EQ(graph.renderFile(temp.file("steps.wav")), graph_result::kOk);
    graph.run();
    EXPECT_EQ(pullSounding(3000)[0], 1000);
    graph.stop();
    EXPECT_EQ(state(graph), TSoundGraph::kStopped);
    // These 5000 frames would more than cover the rest of the file, but a stopped graph gives
    // silence and uses up nothing: 4410 - 3000 = 1410 frames are left for the next run.
    EXPECT_EQ(pull(5000)[0], 0);
    graph.run();
    EXPECT_EQ(pullUntilPosted(1), 1410);

    graph.stop();
    graph.rewind();
    graph.run();
    // The poster keeps the id from the first run, so the wait is for two in all. After the rewind
    // the whole 4410 frames play again.
    EXPECT_EQ(pullUntilPosted(2), 4410);
    EXPECT_EQ(poster.ids(), (std::vector<int32_t>{kSoundId, kSoundId}));
}

TEST_F(SoundGraphTest, VolumeAndBalanceAttenuateTheStream) {
    temp.write("flat.wav", pcmWave(2, 44100, std::vector<int16_t>(2000, 8000)));
    TSoundGraph graph(mixer);
    ASSERT_EQ(graph.renderFile(temp.file("flat.wav")), graph_result::kOk);
    // Volume and balance are in millibels, hundredths of a decibel, so -1750 is 17.5 dB down. Both
    // are set before run(), so the first sounding frame already shows them.
    EXPECT_EQ(graph.putVolume(-1750), graph_result::kOk);
    EXPECT_EQ(graph.putBalance(2000), graph_result::kOk);
    graph.run();
    const std::vector<int16_t> out = pullSounding(1);
    // The expected gains come from TVoiceGain itself: this checks that the graph applies them, not
    // how they are worked out. The tolerance of 1 leaves room for rounding.
    const TVoiceGain gain = TVoiceGain::fromMillibels(-1750, 2000);
    EXPECT_NEAR(out[0], 8000 * gain.left, 1);
    EXPECT_NEAR(out[1], 8000 * gain.right, 1);
}

TEST_F(SoundGraphTest, FilesItCannotRenderGiveTheirCodes) {
    // A real sound for the two list files to refer to, so that they are refused for being lists
    // and not for a missing entry.
    const std::string wav = temp.write("inner.wav", pcmWave(1, 8000, std::vector<int16_t>(800, 5)));
    struct TCase {
        std::string path;
        int32_t expected;
    };
    const std::vector<TCase> cases = {
        {temp.file("missing.ogg"), graph_result::kFileNotFound},
        {temp.path(), graph_result::kFileNotFound},
        {temp.write("text.mp3", "just some words, no sound in them at all\n"), graph_result::kUnknownFileType},
        {temp.write("list.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + wav + "\n#EXT-X-ENDLIST\n"),
         graph_result::kUnknownFileType},
        {temp.write("list.ffconcat", "ffconcat version 1.0\nfile " + wav + "\n"), graph_result::kUnknownFileType},
        // A damaged header's rate would take the resampler seconds to prepare.
        {temp.write("fast.wav", pcmWave(1, 671096640, std::vector<int16_t>(800, 5))), graph_result::kCannotRender},
    };
    for (const TCase& c : cases) {
        TSoundGraph graph(mixer);
        EXPECT_EQ(graph.renderFile(c.path), c.expected) << c.path;
    }
}

TEST_F(SoundGraphTest, AGraphThatRendersNothingCompletesAtOnceOnRun) {
    const std::string video = temp.file("video.avi");
    ASSERT_TRUE(runQuietly("ffmpeg -y -f lavfi -i testsrc=duration=0.2:size=32x32:rate=10 -c:v mpeg4 " + video));
    TSoundGraph graph(mixer);
    graph.setNotify(&poster, kSoundId);
    EXPECT_EQ(graph.renderFile(video), graph_result::kCannotRender);
    // With no sound rendered there is no volume to set.
    EXPECT_EQ(graph.putVolume(0), graph_result::kNotImplemented);
    EXPECT_TRUE(poster.ids().empty());
    // run() posts the completion itself here, without a single mix() call, so a caller waiting for
    // the end of the sound is not left waiting.
    EXPECT_EQ(graph.run(), graph_result::kOk);
    EXPECT_EQ(poster.ids(), std::vector<int32_t>{kSoundId});
    EXPECT_EQ(state(graph), TSoundGraph::kRunning);
    int32_t code = 0;
    EXPECT_EQ(graph.getEvent(code, 0), graph_result::kOk);
    EXPECT_EQ(code, graph_event::kComplete);
}

TEST_F(SoundGraphTest, DamagedSoundFilesEndWithoutHanging) {
    const std::string whole = readWholeFile(tone("whole.ogg"));
    // Keeps the shorter cut at 500 bytes or more, so the damage that starts at byte 200 falls
    // inside it.
    ASSERT_GT(whole.size(), 1000u);
    for (size_t cut : {whole.size() / 2, whole.size() - 7}) {
        std::string damaged = whole.substr(0, cut);
        // Flips bits in every 97th byte from 200 on. The first 200 bytes stay as they were.
        for (size_t i = 200; i < damaged.size(); i += 97) damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
        TRecordingEventPoster posted;
        TSoundGraph graph(mixer);
        graph.setNotify(&posted, kSoundId);
        // Not asserted, only shown on failure: a damaged file may be rendered or refused. In both
        // cases run() has to lead to exactly one completion.
        const int32_t result = graph.renderFile(temp.write("damaged.ogg", damaged));
        graph.run();
        std::vector<int16_t> out(kPeriod * 2);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (posted.ids().empty() && std::chrono::steady_clock::now() < until) {
            mixer.mix(out.data(), kPeriod);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(posted.ids().size(), 1u) << cut << " " << result;
    }
}

}  // namespace
