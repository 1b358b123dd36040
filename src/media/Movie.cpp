/*
 * Plays a cutscene modally with one of two players: a DirectShow graph that shows its frames
 * through allocator_ and presenter_, or, when that refuses, a low-level player that draws AVI
 * frames on a timer and feeds the sound through a ring of buffers. Both run their own message loop
 * on window_. A key or mouse release reaches them only as interrupted_, which they read to finish.
 * SetWindow must come before playing, and the graph player also needs the Direct3D renderer mode.
 */
#include "media/Movie.h"

#include <chrono>
#include <thread>

#include "base/Log.h"
#include "files/File.h"
#include "files/FilePath.h"
#include "platform/media/AviAudioStream.h"
#include "platform/media/AviVideoStream.h"
#include "platform/media/DrawDib.h"
#include "platform/media/GraphResult.h"
#include "platform/media/MovieGraph.h"
#include "platform/media/VideoSurface.h"
#include "platform/time/Clock.h"
#include "platform/window/WindowMessages.h"

std::atomic<int32_t> moviePlaying{0};

namespace {

constexpr int32_t kRendererDirect3D = 3;
constexpr uintptr_t kKeyEscape = 27;
constexpr uintptr_t kKeySpace = 32;
// The filter graph's class is not registered: there is no DirectShow graph to build.
constexpr long kClassNotRegistered = static_cast<long>(0x80040154L);
// The graph's event of a stream that failed while playing.
constexpr int32_t kErrorAbort = 3;
// Not handed to the window by the Direct3D player's loop, as it draws nothing itself.
constexpr uint32_t kWmEraseBackground = 0x0014;
constexpr int32_t kBitmapHeaderBytes = 40;
constexpr int32_t kWaveFormatRecordBytes = 18;
// How often the final wait looks at the audio, and how long it waits for a buffer that never
// finishes (an output nobody plays) before it drops the rest.
constexpr auto kAudioPollSlice = std::chrono::milliseconds(20);
constexpr uint32_t kAudioStallMs = 3000;

// The graph's steps in order, each with the text logged when it fails.
const struct {
    // buildGraph takes the rows from the top and stops at the first failure, so a step may count
    // on everything above it, and moving a row changes what its step finds ready.
    TMovieGraphStep step;
    const char* text;
} kGraphSteps[] = {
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

}  // namespace

TMovie::TMovie(TAudioMixer& mixer) : mixer_(mixer), waveOut_(mixer) {}

TMovie::~TMovie() = default;

int32_t TMovie::SetWindow(const TMovieWindow& window) {
    window_ = window;
    return 1;
}

// Both players open the exported copy by its path. The low-level one is tried only if the graph
// player returned false, which it does before its play loop starts, so a movie is not shown twice.
// A movie the player interrupts counts as played.
bool TMovie::PlayCutScene(const std::string& name, int32_t flag, int32_t scaleToWindow) {
    logPrintf("PlayCutScene()\n");
    const std::string path = TFile::ExportFile(TFilePath(name)).getFullName();
    if (PlayVMR9Renderless(path, flag, scaleToWindow)) return true;
    if (PlayLowLevel(path, flag, scaleToWindow)) return true;
    logPrintf("TMovie::PlayCutScene() All rendering methods failed\n");
    return false;
}

bool TMovie::PlayVMR9Renderless(const std::string& path, int32_t flag, int32_t scaleToWindow) {
    if (rendererMode_ != kRendererDirect3D) {
        logPrintf("TMovie::PlayVMR9Renderless() Can only render under Direct3D\n");
        return false;
    }
    logPrintf("TMovie::PlayVMR9Renderless('%s',%d,%d)\n", path.c_str(), flag, scaleToWindow);
    if (!window_.queue || !window_.surface) {
        logPrintf("%s", kGraphSteps[0].text);
        logDxError(kClassNotRegistered);
        return false;
    }
    TMovieGraph graph(mixer_);
    if (!buildGraph(graph, path, scaleToWindow)) return false;
    playGraph(graph);
    return true;
}

bool TMovie::buildGraph(TMovieGraph& graph, const std::string& path, int32_t scaleToWindow) {
    for (const auto& step : kGraphSteps) {
        const int32_t result = takeGraphStep(graph, step.step, path, scaleToWindow);
        // Zero and positive results both pass: a partial render is positive and must not end the
        // build.
        if (result >= 0) continue;
        logPrintf("%s", step.text);
        logDxError(result);
        return false;
    }
    return true;
}

int32_t TMovie::takeGraphStep(TMovieGraph& graph, TMovieGraphStep step, const std::string& path,
                              int32_t scaleToWindow) {
    switch (step) {
        case TMovieGraphStep::kRenderingMode:
            return graph.setRenderingMode(TMovieGraph::kRenderless);
        case TMovieGraphStep::kAdviseAllocator:
            // The presenter gets its scaling and its window before the allocator is handed to the
            // graph, since the presenter is found through the allocator.
            presenter_.setScaleToWindow(scaleToWindow != 0);
            presenter_.setWindow(window_.surface);
            return graph.adviseSurfaceAllocator(&allocator_);
        case TMovieGraphStep::kAddSource:
            return graph.addSourceFilter(path);
        case TMovieGraphStep::kRender:
            return renderGraph(graph, path);
        case TMovieGraphStep::kRun:
            // Set before run so that events from the very start are posted to the window; the loop
            // in playGraph waits on that queue.
            graph.setNotifyWindow(this, 0);
            return graph.run();
        default:
            return graph.obtain(step);
    }
}

// A partial render (the sound cannot be played) is logged, and the movie plays on.
int32_t TMovie::renderGraph(TMovieGraph& graph, const std::string& path) {
    const int32_t rendered = graph.renderToExistingRenderers();
    if (rendered > graph_result::kOk) {
        logPrintf(
            "TMovie::PlayVMR9() Problem rendering file '%s', some streams may not be rendered correctly\n",
            path.c_str());
        logDxError(rendered);
    }
    return rendered;
}

// The movie's own message loop: frames and the end arrive as graph events; a key or a click
// stops the graph.
void TMovie::playGraph(TMovieGraph& graph) {
    logPrintf("Successfully built graph for \"renderless\" rendering\n");
    dumpFilters(graph);
    // Both flags are members and keep their values from the last movie; a leftover interrupted_
    // would stop this one at its first message.
    interrupted_ = false;
    done_ = false;
    moviePlaying = 1;
    logPrintf("Entering play-loop\n");
    int32_t loops = 0;
    while (!done_) {
        TMessage message;
        const int got = window_.queue->get(message, window_.id);
        if (got < 0) break;  // the window is gone
        ++loops;
        if (got > 0 && message.message != kWmEraseBackground) window_.queue->dispatch(message);
        // The dispatch can run the window procedure, which sets interrupted_ through MovieWndProc,
        // so testing it afterwards stops the graph in the same pass.
        if (interrupted_) {
            logPrintf("Canceling movie playback\n");
            if (graph.stop() < 0) logPrintf("TMovie::PlayVMR9() Stop failed\n");
            done_ = true;
        }
        if (got > 0 && message.message == kWmGraphEvent && takeGraphEvents(graph)) done_ = true;
    }
    logPrintf("Movie ended after %d loops\n", loops);
    moviePlaying = 0;
}

// Presents a frame that is due and takes the queued events; true at the end of the movie.
bool TMovie::takeGraphEvents(TMovieGraph& graph) {
    graph.presentDue();
    bool ended = false;
    int32_t code = 0;
    while (graph.getEvent(code, 0) == graph_result::kOk) {
        const char* line = code == graph_event::kComplete    ? "End of movie: EC_COMPLETE\n"
                           : code == graph_event::kUserAbort ? "End of movie: EC_USERABORT\n"
                           : code == kErrorAbort             ? "End of movie: EC_ERRORABORT\n"
                                                             : nullptr;
        if (!line) continue;
        logPrintf("%s", line);
        ended = true;
    }
    return ended;
}

void TMovie::dumpFilters(const TMovieGraph& graph) {
    logPrintf("EnumFilters():\n");
    for (const std::string& name : graph.filterNames()) logPrintf("Filter name: %s\n", name.c_str());
}

// Needs no null test on the queue: the graph is given this object only in the run step, and
// PlayVMR9Renderless tests the queue before building.
void TMovie::postSoundEvent(int32_t soundId) {
    window_.queue->post(window_.id, kWmGraphEvent, 0, soundId);
}

void TMovie::SetRenderer(TMovieRenderer* renderer) {
    presenter_.setRenderer(renderer);
    allocator_.setRenderer(renderer);
}

// Only a missing window or video stream makes this fail; without sound hasAudio_ is false and the
// movie goes on. The order matters: the destination needs the opened video's size, the first
// buffers must be queued before the first tick restarts the output, and waitForAudio comes last
// because sound may still be queued after the last frame.
bool TMovie::PlayLowLevel(const std::string& path, int32_t flag, int32_t scaleToWindow) {
    logPrintf("TMovie::PlayLowLevel('%s',%d,%d)\n", path.c_str(), flag, scaleToWindow);
    if (!window_.queue || !window_.surface) {
        logPrintf("  No window-handle\n");
        return false;
    }
    if (!openVideo(path)) return false;
    openAudio(path);
    computeDestRect(videoStream_->format().width, videoStream_->format().height, scaleToWindow);
    if (hasAudio_) queueFirstBuffers();
    playVideo();
    if (hasAudio_) waitForAudio();
    return true;
}

bool TMovie::openVideo(const std::string& path) {
    videoStream_ = std::make_unique<TAviVideoStream>();
    if (videoStream_->open(path) != graph_result::kOk) {
        logPrintf("  Unable to open video-stream from '%s'\n", path.c_str());
        videoStream_.reset();
        return false;
    }
    videoInfo_ = videoStream_->info();
    logMoviePrintf("  Video: StreamFormatSize = %d\n", kBitmapHeaderBytes);
    return true;
}

// Opens the sound; a movie whose sound cannot be opened or played plays silently.
void TMovie::openAudio(const std::string& path) {
    audioStream_ = std::make_unique<TAviAudioStream>();
    const int32_t opened = audioStream_->open(path);
    hasAudio_ = opened == graph_result::kOk || opened == graph_result::kPartialRender;
    if (!hasAudio_) {
        logPrintf("  Unable to open audio-stream from '%s'\n", path.c_str());
        audioStream_.reset();
        return;
    }
    logMoviePrintf("  Audio: StreamFormatSize = %d\n", kWaveFormatRecordBytes);
    const TWaveFormat format = TAviAudioStream::format();
    // Each buffer gets room for one second but is filled with half a second of samples. For 22050
    // Hz with 4-byte blocks and 88200 bytes a second, 11025 samples take 44100 bytes, half the
    // room.
    bufferBytes_ = static_cast<int32_t>(format.avgBytesPerSec);
    halfSecond_ = static_cast<int32_t>(format.samplesPerSec / 2);
    if (!waveOut_.open(format)) {
        logMoviePrintf("waveOutOpen() failed(wfx)\n");
        hasAudio_ = false;
        audioStream_.reset();
    }
}

void TMovie::queueFirstBuffers() {
    lastIndex_ = -1;
    // Stops at the first short read. If the sound ends in buffer 1, lastIndex_ becomes 1, filled
    // is 2, and buffers 2 and 3 are neither read nor queued.
    for (int i = 0; i < kBuffers && lastIndex_ < 0; ++i) {
        buffers_[i].resize(static_cast<size_t>(bufferBytes_));
        fillBuffer(i);
    }
    refillIndex_ = 0;
    queued_ = 0;
    audioStartPending_ = true;
    // Paused before the first write, so nothing sounds until onFrameTimer restarts the output with
    // the first picture.
    waveOut_.pause();
    const int filled = lastIndex_ < 0 ? kBuffers : lastIndex_ + 1;
    for (int i = 0; i < filled; ++i) writeBuffer(i);
}

// Reads the next half second into a buffer; a short read (0 samples too) is the end.
void TMovie::fillBuffer(int index) {
    const int32_t samples = audioStream_->read(halfSecond_, buffers_[index].data(), bufferBytes_);
    bufferLengths_[index] = samples * TAviAudioStream::format().blockAlign;
    if (samples < halfSecond_) lastIndex_ = index;
}

void TMovie::writeBuffer(int index) {
    logMoviePrintf("waveOutWrite(%d)\n", index);
    // Counts only the writes the output accepted, so waitForAudio does not wait for a buffer that
    // was refused.
    if (waveOut_.write(buffers_[index].data(), bufferLengths_[index])) ++queued_;
}

void TMovie::playVideo() {
    drawDib_ = std::make_unique<TDrawDib>(*window_.surface);
    frameIndex_ = videoInfo_.start;
    // Fetched ahead of the first tick, which draws it; from then on each tick draws the frame
    // fetched by the one before.
    fetchFrame();
    done_ = false;
    interrupted_ = false;
    interval_ = frameInterval(videoInfo_);
    timer_.start(interval_);
    moviePlaying = 1;
    while (!done_) {
        if (timer_.waitForTick(interval_)) onFrameTimer();
        dispatchMessages();
        serviceAudio();
    }
    moviePlaying = 0;
    drawDib_.reset();
    currentFrame_ = nullptr;
    videoStream_.reset();
}

void TMovie::waitForAudio() {
    logPrintf("  Waiting for audio to complete...\n");
    uint32_t lastProgress = currentClock().milliseconds();
    while (queued_ > 0) {
        const int32_t before = queued_;
        serviceAudio();
        const uint32_t now = currentClock().milliseconds();
        if (queued_ != before) lastProgress = now;
        // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFF00 to
        // 0x00000100 it gives 512.
        if (queued_ > 0 && now - lastProgress >= kAudioStallMs) {
            logPrintf("  The audio output does not play; dropping the queued audio\n");
            break;
        }
        if (queued_ > 0) std::this_thread::sleep_for(kAudioPollSlice);
    }
    logPrintf("ok\n");
    closeAudio();
}

void TMovie::closeAudio() {
    // The output is closed before the buffers go, since it was given pointers into them.
    waveOut_.close();
    audioStream_.reset();
    // Swapping with an empty vector gives the memory back, which clear would not.
    for (std::vector<uint8_t>& buffer : buffers_) std::vector<uint8_t>().swap(buffer);
    queued_ = 0;
    hasAudio_ = false;
}

void TMovie::dispatchMessages() {
    TMessage message;
    while (window_.queue->peek(message, window_.id, true)) window_.queue->dispatch(message);
}

void TMovie::serviceAudio() {
    if (!hasAudio_) return;
    // takeDone gives a count, not which buffers; onAudioDone works out the buffer itself from the
    // order of writing.
    for (int32_t done = waveOut_.takeDone(); done > 0; --done) onAudioDone();
}

void TMovie::onFrameTimer() {
    if (audioStartPending_) {
        waveOut_.restart();
        audioStartPending_ = false;
    }
    if (currentFrame_) {
        const TBitmapHeader& header = currentFrame_->header;
        drawDib_->draw(destX_, destY_, destWidth_, destHeight_, *currentFrame_, 0, 0, header.width,
                       header.height);
    } else {
        logMoviePrintf("  Failed to read video-sample %d\n", frameIndex_);
    }
    // The index moves on even when the frame could not be read, so one bad frame costs its
    // interval and no more. With start 0 and length 3, the ticks draw frames 0, 1 and 2, and the
    // third raises the index to 3 and ends the movie.
    ++frameIndex_;
    // A damaged file may claim far more frames than it holds: past its last one, the movie ends.
    const bool pastTheFile = !currentFrame_ && videoStream_->hasEnded();
    if (frameIndex_ >= videoInfo_.start + videoInfo_.length || interrupted_ || pastTheFile) {
        timer_.stop();
        done_ = true;
    } else {
        fetchFrame();
    }
}

// Buffers finish in the order they were written, so refillIndex_ is the one just done. Once the
// end is read nothing is refilled, but the index still walks round: with lastIndex_ 1 set by a
// refill, buffers 2, 3 and 0 finish first, then 1.
void TMovie::onAudioDone() {
    const int i = refillIndex_;
    --queued_;
    if (i == lastIndex_) return;
    refillIndex_ = (i + 1) % kBuffers;
    if (interrupted_ || lastIndex_ >= 0) return;
    fillBuffer(i);
    writeBuffer(i);
}

void TMovie::fetchFrame() {
    currentFrame_ = videoStream_->getFrame(frameIndex_);
}

// Only raises the flag: playGraph sees it right after the dispatch, onFrameTimer at the next tick.
// A repeated release still returns 1 but logs nothing.
int32_t TMovie::MovieWndProc(TWindowId, uint32_t message, uintptr_t wParam, intptr_t) {
    const char* text = nullptr;
    if (message == kWmKeyUp && (wParam == kKeyEscape || wParam == kKeySpace)) {
        text = "TMovie::MovieWndProc() Playback interrupted by key-event\n";
    } else if (message == kWmLButtonUp || message == kWmRButtonUp) {
        text = "TMovie::MovieWndProc() Playback interrupted by mouse-event\n";
    }
    if (!text) return 0;
    if (!interrupted_) {
        logPrintf("%s", text);
        interrupted_ = true;
    }
    return 1;
}

// Compares the two aspect ratios by cross-multiplying, in 64 bits so that large sizes do not
// overflow. For 640x480 in a 1920x1080 client area, 640 x 1080 = 691200 is less than 1920 x 480 =
// 921600, so the height is filled: 1080 high, 640 x 1080 / 480 = 1440 wide, at x = 960 - 720 = 240
// and y = 0.
void TMovie::computeDestRect(int32_t width, int32_t height, int32_t scaleToWindow) {
    const TRect client = window_.surface->getClientRect();
    const int32_t clientWidth = client.right - client.left;
    const int32_t clientHeight = client.bottom - client.top;
    if (scaleToWindow == 0) {
        destWidth_ = width;
        destHeight_ = height;
    } else if (int64_t(width) * clientHeight >= int64_t(clientWidth) * height) {
        destWidth_ = clientWidth;
        destHeight_ = static_cast<int32_t>(int64_t(height) * clientWidth / width);
    } else {
        destHeight_ = clientHeight;
        destWidth_ = static_cast<int32_t>(int64_t(width) * clientHeight / height);
    }
    destX_ = (client.left + client.right) / 2 - destWidth_ / 2;
    destY_ = (client.top + client.bottom) / 2 - destHeight_ / 2;
}

uint32_t TMovie::frameInterval(const TAviStreamInfo& info) {
    // Integer division drops the fraction: 2997 / 100 gives 29 frames a second, hence 34 ms. A
    // scale of 0 counts as no rate and avoids the division.
    const uint32_t fps = info.scale == 0 ? 0 : info.rate / info.scale;
    if (fps == 0) return 1000;
    const uint32_t interval = 1000 / fps;
    return interval == 0 ? 1 : interval;
}
