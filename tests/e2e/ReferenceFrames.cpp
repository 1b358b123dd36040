#include "e2e/ReferenceFrames.h"

#include <chrono>
#include <thread>

namespace {

// A shrunk pixel differs when one channel is off by more than this from every pixel near it
// in the other frame, so that a view scrolled a few pixels further or a text placed a little
// aside still matches.
constexpr int kChannelTolerance = 40;
constexpr int kReach = 1;
constexpr auto kPoll = std::chrono::milliseconds(150);
// Before a recording, the frame must hold still this long.
constexpr auto kStill = std::chrono::milliseconds(1200);

}  // namespace

TReferenceFrames::TReferenceFrames(std::string directory, bool recording, double differingShare)
    : directory_(std::move(directory)), recording_(recording), differingShare_(differingShare) {}

TFrame TReferenceFrames::shrunk(const TFrame& window) {
    return window.shrink(kShrink);
}

bool TReferenceFrames::alike(const TFrame& a, const TFrame& b, double differingShare) {
    return a.differingShare(b, kChannelTolerance, kReach) <= differingShare;
}

TFrame TReferenceFrames::record(const std::function<TFrame()>& grab, const std::string& name, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool changed = previous_.empty();
    TFrame last;
    auto stillSince = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
        const TFrame frame = grab();
        changed |= !alike(frame, previous_);
        if (last.empty() || !alike(frame, last)) stillSince = std::chrono::steady_clock::now();
        last = frame;
        if (changed && std::chrono::steady_clock::now() - stillSince >= kStill) break;
        std::this_thread::sleep_for(kPoll);
    }
    return last.write(fileOf(name)) ? last : TFrame();
}

TFrame TReferenceFrames::await(const std::function<TFrame()>& grab, const std::string& name, int seconds,
                               const std::string& failedFile) {
    if (recording_) return previous_ = record(grab, name, seconds);
    const TFrame reference = TFrame::read(fileOf(name));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    TFrame last;
    while (std::chrono::steady_clock::now() < deadline) {
        last = grab();
        if (!reference.empty() && alike(last, reference, differingShare_)) return previous_ = last;
        std::this_thread::sleep_for(kPoll);
    }
    last.write(failedFile);
    return TFrame();
}
