/*
 * Plays a movie by decoding on one thread and presenting on the caller's. The decoder thread waits
 * until each frame is due, puts it into a one-frame mailbox and posts a notice; presentDue copies
 * it to a surface, presents it and empties the mailbox, which lets the decoder go on. The source
 * and the allocator must be set before rendering and running. The mutex guards the mailbox flags
 * and the quit flag, while the event queue is touched just by the caller's side.
 */
#include "platform/media/MovieGraph.h"

#include <algorithm>
#include <atomic>

extern "C" {
#include <libavformat/avformat.h>
}

#include "platform/audio/AudioMixer.h"
#include "platform/d3d9/D3DDevice.h"
#include "platform/media/AviVideoStream.h"
#include "platform/media/GraphResult.h"
#include "platform/media/MediaFile.h"
#include "platform/media/SoundEventPoster.h"
#include "platform/media/SoundGraph.h"
#include "platform/media/VmrImagePresenter.h"
#include "platform/media/VmrSurfaceAllocator.h"

namespace {

// Shared by all graphs in the process; it holds one step at a time, until another is set.
std::atomic<TMovieGraphStep> failingStep{TMovieGraphStep::kNone};

bool hasAudioStream(const std::string& path) {
    TMediaFile file;
    if (file.open(path) != graph_result::kOk) return false;
    const AVFormatContext* format = file.format();
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (format->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) return true;
    return false;
}

// When frame index is due after the start: index x scale / rate seconds.
std::chrono::steady_clock::duration frameTime(const TAviStreamInfo& info, int32_t index) {
    // A rate of 0 counts as 1 to avoid dividing by zero. At rate 30000 and scale 1001, frame 30
    // after the start is due at 1001000 microseconds.
    const uint32_t rate = info.rate == 0 ? 1 : info.rate;
    const int64_t microseconds = int64_t(index - info.start) * info.scale * 1000000 / rate;
    return std::chrono::microseconds(microseconds);
}

// Copies a bottom-up BGR frame into the top-down surface, as much as both hold. The
// display's usual 32-bit formats are written directly, the others pixel by pixel.
void copyFrame(const TDibFrame& frame, TD3DSurface& surface) {
    TPixelSurface& pixels = surface.pixels();
    const int width = std::min(frame.header.width, pixels.width());
    const int height = std::min(frame.header.height, pixels.height());
    const int32_t stride = dibRowBytes(frame.header.width);
    const bool direct = pixels.format() == TD3DFormat::X8R8G8B8 || pixels.format() == TD3DFormat::A8R8G8B8;
    for (int y = 0; y < height; ++y) {
        // Turns the picture over: with 4 rows, surface row 0 reads stored row 3. The stride comes
        // from the frame's own width, even when the surface is narrower.
        const uint8_t* from = frame.bits.data() + size_t(frame.header.height - 1 - y) * stride;
        uint8_t* to = pixels.row(y);
        for (int x = 0; x < width; ++x, from += 3) {
            if (direct) {
                to[4 * x] = from[0];
                to[4 * x + 1] = from[1];
                to[4 * x + 2] = from[2];
                to[4 * x + 3] = 0xFF;
            } else {
                pixels.writeArgb(x, y,
                                 0xFF000000u | uint32_t(from[2]) << 16 | uint32_t(from[1]) << 8 | from[0]);
            }
        }
    }
}

}  // namespace

// The graph holds its two renderers from the start; the source joins them.
TMovieGraph::TMovieGraph(TAudioMixer& mixer)
    : mixer_(mixer), filters_{"Video Mixing Renderer", "DirectSound-renderer"} {}

// The decoder thread is joined before presenting ends; destroying a thread that is still joinable
// would terminate the program.
TMovieGraph::~TMovieGraph() {
    stop();
    endPresenting();
}

void TMovieGraph::injectStepFailure(TMovieGraphStep step) {
    failingStep = step;
}

bool TMovieGraph::failsAt(TMovieGraphStep step) {
    return step != TMovieGraphStep::kNone && failingStep == step;
}

int32_t TMovieGraph::obtain(TMovieGraphStep step) const {
    return failsAt(step) ? graph_result::kUnexpected : graph_result::kOk;
}

int32_t TMovieGraph::setRenderingMode(int32_t mode) {
    if (failsAt(TMovieGraphStep::kRenderingMode)) return graph_result::kUnexpected;
    return mode == kRenderless ? graph_result::kOk : graph_result::kNotImplemented;
}

int32_t TMovieGraph::adviseSurfaceAllocator(TVmrSurfaceAllocator* allocator) {
    // The allocator cannot change while presenting, because endPresenting has to shut down the
    // same one that run started.
    if (!allocator || presenting_ || failsAt(TMovieGraphStep::kAdviseAllocator))
        return graph_result::kUnexpected;
    allocator_ = allocator;
    return graph_result::kOk;
}

int32_t TMovieGraph::addSourceFilter(const std::string& path) {
    if (failsAt(TMovieGraphStep::kAddSource)) return graph_result::kUnexpected;
    // Opened aside, so that a failure leaves the graph's present source as it was.
    auto video = std::make_unique<TAviVideoStream>();
    const int32_t result = video->open(path);
    if (result != graph_result::kOk) return result;
    video_ = std::move(video);
    info_ = video_->info();
    format_ = video_->format();
    path_ = path;
    filters_.push_back("Source-filter");
    return graph_result::kOk;
}

// Missing sound does not stop the movie. If no sound can be rendered, the file is looked at again:
// without an audio stream the result is kOk, with one it is kPartialRender, and in both cases the
// picture plays silently.
int32_t TMovieGraph::renderToExistingRenderers() {
    if (!video_ || !allocator_ || failsAt(TMovieGraphStep::kRender)) return graph_result::kCannotRender;
    auto sound = std::make_unique<TSoundGraph>(mixer_);
    const int32_t result = sound->renderFile(path_);
    if (result == graph_result::kOk || result == graph_result::kPartialRender) {
        sound_ = std::move(sound);
        return result;
    }
    return hasAudioStream(path_) ? graph_result::kPartialRender : graph_result::kOk;
}

int32_t TMovieGraph::run() {
    if (!video_ || !allocator_ || failsAt(TMovieGraphStep::kRun)) return graph_result::kUnexpected;
    // A second call while the decoder thread exists changes nothing and does not set up the
    // allocator again.
    if (decoderThread_.joinable()) return graph_result::kOk;
    // The allocator is given this graph before it is asked to initialise, so that it can already
    // call back for surfaces.
    allocator_->AdviseNotify(this);
    TVmrAllocationInfo info;
    info.flags = vmr_alloc::kOffscreenSurface;
    info.width = format_.width;
    info.height = format_.height;
    int32_t count = 1;
    int32_t result = allocator_->InitializeDevice(info, count);
    if (result < 0) return result;
    presenter_ = allocator_->queryPresenter();
    result = presenter_ ? presenter_->StartPresenting() : graph_result::kUnexpected;
    // Set even when presenting failed to start, so that endPresenting still terminates the
    // initialised device.
    presenting_ = true;
    if (result < 0) return result;
    if (sound_) sound_->run();
    decoderThread_ = std::thread(&TMovieGraph::decodeLoop, this);
    return graph_result::kOk;
}

int32_t TMovieGraph::stop() {
    stopDecoder();
    if (sound_) sound_->stop();
    return graph_result::kOk;
}

void TMovieGraph::setNotifyWindow(TSoundEventPoster* poster, int32_t id) {
    poster_ = poster;
    posterId_ = id;
}

// Runs on the decoder thread. Due times count from one fixed start, so delays do not add up: a
// late frame is delivered at once and the following ones catch up.
void TMovieGraph::decodeLoop() {
    const auto started = std::chrono::steady_clock::now();
    const int32_t end = info_.start + info_.length;
    for (int32_t index = info_.start; index < end; ++index) {
        const TDibFrame* frame = video_->getFrame(index);
        if (!frame) {
            // The length may promise more frames than the file holds, so the real end leaves the
            // loop early and still reports completion.
            if (video_->hasEnded()) break;
            continue;  // a damaged frame costs its slot
        }
        if (!waitUntil(started + frameTime(info_, index)) || !deliver(frame)) return;
    }
    // The end is announced only if stop did not interrupt the wait.
    if (deliver(nullptr)) post();
}

// Sleeps until the due time and answers false as soon as quit is set; other wake-ups go back to
// waiting.
bool TMovieGraph::waitUntil(std::chrono::steady_clock::time_point due) {
    std::unique_lock<std::mutex> lock(mailboxMutex_);
    return !mailboxChanged_.wait_until(lock, due, [this] { return quit_; });
}

// Waits for an empty mailbox, so a slow presenter holds the decoder back and no frame is
// overwritten. The null that marks the end waits as well, which puts it after the last frame has
// been presented. Notices are posted once the lock is released.
bool TMovieGraph::deliver(const TDibFrame* frame) {
    {
        std::unique_lock<std::mutex> lock(mailboxMutex_);
        mailboxChanged_.wait(lock, [this] { return quit_ || !mailboxFull_; });
        if (quit_) return false;
        if (frame) {
            mailbox_ = *frame;
            mailboxFull_ = true;
        } else {
            endOfVideo_ = true;
        }
    }
    if (frame) post();
    return true;
}

void TMovieGraph::post() {
    if (poster_) poster_->postSoundEvent(posterId_);
}

// The frame is presented before the mailbox is emptied, so that whatever the presenting
// posts (a key, say) comes before the next frame's notice.
void TMovieGraph::presentDue() {
    bool hasFrame = false;
    bool ended = false;
    {
        std::lock_guard<std::mutex> lock(mailboxMutex_);
        hasFrame = mailboxFull_;
        ended = endOfVideo_;
    }
    if (hasFrame) {
        present(mailbox_);  // the decoder leaves a full mailbox alone
        {
            std::lock_guard<std::mutex> lock(mailboxMutex_);
            mailboxFull_ = false;
        }
        mailboxChanged_.notify_all();
    }
    // endOfVideo_ stays set, so this flag keeps later calls from queueing completion again.
    if (ended && !completeQueued_) {
        completeQueued_ = true;
        events_.push_back(graph_event::kComplete);
    }
}

void TMovieGraph::present(const TDibFrame& frame) {
    TD3DSurface* surface = nullptr;
    // Without a surface the frame is skipped, yet presentDue still empties the mailbox and the
    // decoder carries on.
    if (!presenter_ || allocator_->GetSurface(0, surface) < 0 || !surface) return;
    copyFrame(frame, *surface);
    presenter_->PresentImage(surface);
    surface->release();
}

// Does not wait: an empty queue gives kAbort at once, whatever the second argument.
int32_t TMovieGraph::getEvent(int32_t& code, int32_t) {
    if (events_.empty()) return graph_result::kAbort;
    code = events_.front();
    events_.pop_front();
    return graph_result::kOk;
}

int32_t TMovieGraph::SetD3DDevice(TD3DDevice* device) {
    device_ = device;
    return device ? graph_result::kOk : graph_result::kUnexpected;
}

int32_t TMovieGraph::AllocateSurfaceHelper(const TVmrAllocationInfo& info, int32_t count,
                                           TD3DSurface** surfaces) {
    if (!device_ || count <= 0) return graph_result::kUnexpected;
    for (int32_t i = 0; i < count; ++i) {
        const TD3DResult result = device_->createOffscreenPlainSurface(info.width, info.height, info.format,
                                                                       info.pool, surfaces[i]);
        if (d3dFailed(result)) {
            // All or nothing: if the third surface fails, the first two are released.
            for (int32_t made = 0; made < i; ++made) surfaces[made]->release();
            return result;
        }
    }
    return graph_result::kOk;
}

void TMovieGraph::stopDecoder() {
    if (!decoderThread_.joinable()) return;
    {
        // Setting the flag under the mutex keeps the decoder from missing it between its check and
        // its sleep. The lock must be gone before the join, since the thread needs it to wake.
        std::lock_guard<std::mutex> lock(mailboxMutex_);
        quit_ = true;
    }
    mailboxChanged_.notify_all();
    decoderThread_.join();
}

// Presenting stops before the device is terminated. The allocator is told last to forget this
// graph, even if it never ran, so it keeps no pointer to a destroyed object.
void TMovieGraph::endPresenting() {
    if (presenting_ && presenter_) presenter_->StopPresenting();
    if (presenting_) allocator_->TerminateDevice();
    presenting_ = false;
    if (allocator_) allocator_->AdviseNotify(nullptr);
}
