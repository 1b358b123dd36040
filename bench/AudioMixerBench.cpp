// The mixer's cost for one second of output (44 100 frames, mixed in device periods of 1024)
// of 16 looping 16-bit stereo voices with volume and pan, beside a plain loop that sums the
// same samples with the same gains and clamps them. The "ratio" counter is mixer time over
// plain time (goal: within 2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/PcmFormat.h"
#include "platform/audio/SoundBuffer.h"
#include "platform/audio/VoiceGain.h"

namespace {

constexpr int kVoices = 16;
constexpr int kPeriod = 1024;
constexpr int kVoiceFrames = 30000;  // shorter than a second, so every voice loops

struct TVoiceData {
    std::vector<int16_t> samples;  // interleaved stereo
    TVoiceGain gain;
};

std::vector<TVoiceData> makeVoices() {
    std::vector<TVoiceData> voices(kVoices);
    for (int v = 0; v < kVoices; ++v) {
        voices[v].samples.resize(kVoiceFrames * 2);
        for (int i = 0; i < kVoiceFrames * 2; ++i) {
            voices[v].samples[i] = static_cast<int16_t>(2000 * std::sin(0.01 * (v + 1) * i));
        }
        voices[v].gain = TVoiceGain::fromMillibels(-100 * v, 300 * (v - 8));
    }
    return voices;
}

// The reference: sum each voice's samples with its gains, wrapping at its end, then clamp.
void plainSum(const std::vector<TVoiceData>& voices, std::vector<size_t>& positions, int16_t* out,
              std::vector<float>& sum) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    for (size_t v = 0; v < voices.size(); ++v) {
        const TVoiceData& voice = voices[v];
        for (int i = 0; i < kPeriod; ++i) {
            const size_t frame = positions[v];
            sum[2 * i] += voice.samples[2 * frame] * voice.gain.left;
            sum[2 * i + 1] += voice.samples[2 * frame + 1] * voice.gain.right;
            positions[v] = frame + 1 == kVoiceFrames ? 0 : frame + 1;
        }
    }
    for (int i = 0; i < 2 * kPeriod; ++i) out[i] = static_cast<int16_t>(std::lrintf(std::clamp(sum[i], -32768.0f, 32767.0f)));
}

void MixerBesidePlainSum(benchmark::State& state) {
    const std::vector<TVoiceData> voices = makeVoices();
    TAudioMixer mixer;
    std::vector<std::unique_ptr<TSoundBuffer>> buffers;
    for (int v = 0; v < kVoices; ++v) {
        buffers.push_back(std::make_unique<TSoundBuffer>(mixer));
        buffers.back()->create(pcmFormat(2, TAudioMixer::kRate, 16), kVoiceFrames * 4);
        buffers.back()->write(0, reinterpret_cast<const uint8_t*>(voices[v].samples.data()), kVoiceFrames * 4);
        buffers.back()->setVolume(-100 * v);
        buffers.back()->setPan(300 * (v - 8));
        buffers.back()->play(true);
    }
    std::vector<int16_t> out(kPeriod * 2);
    std::vector<float> sum(kPeriod * 2);
    std::vector<size_t> positions(kVoices, 0);
    using TClock = std::chrono::steady_clock;
    TClock::duration plain{};
    TClock::duration ours{};
    for (auto _ : state) {
        const auto start = TClock::now();
        for (int done = 0; done < TAudioMixer::kRate; done += kPeriod) plainSum(voices, positions, out.data(), sum);
        benchmark::DoNotOptimize(out.data());
        const auto middle = TClock::now();
        for (int done = 0; done < TAudioMixer::kRate; done += kPeriod) mixer.mix(out.data(), kPeriod);
        benchmark::DoNotOptimize(out.data());
        ours += TClock::now() - middle;
        plain += middle - start;
    }
    state.counters["ratio"] = double(ours.count()) / double(plain.count());
}

BENCHMARK(MixerBesidePlainSum)->Unit(benchmark::kMillisecond);

}  // namespace
