#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/AviStreamInfo.h"
#include "platform/media/BitmapHeader.h"
#include "platform/media/VmrSurfaceAllocatorNotify.h"

class TAudioMixer;
class TAviVideoStream;
class TD3DDevice;
class TSoundEventPoster;
class TSoundGraph;
class TVmrImagePresenter;
class TVmrSurfaceAllocator;

// The steps of building a movie graph, in order: the graph and its renderers with their
// interfaces, the renderless mode and the allocator, the source with its first pin, the
// rendering of that pin and the run.
enum class TMovieGraphStep {
    kNone,
    kCreateGraph,
    kFilterGraph2,
    kCreateVideoRenderer,
    kAddVideoRenderer,
    kFilterConfig,
    kRenderingMode,
    kAllocatorNotify,
    kAdviseAllocator,
    kCreateSoundRenderer,
    kAddSoundRenderer,
    kMediaFilter,
    kMediaControl,
    kMediaEvent,
    kAddSource,
    kEnumPins,
    kFirstPin,
    kRender,
    kRun,
};

// A filter graph that plays a movie file through a renderless video renderer, in the codes
// of the interface it replaces (GraphResult.h): the video goes into the surfaces of the
// allocator given to it and is handed to that allocator's presenter, the sound plays on the
// mixer. A decoder thread decodes the frames ahead and, when a frame's time has come, puts
// it into a one-frame mailbox and posts to the notify window; the game's thread then calls
// presentDue, which copies the frame into a surface and presents it on the game's thread, so
// the device is only ever used there. The end of the video queues graph_event::kComplete.
// Everything but the decoder thread runs on the game's thread.
class TMovieGraph : public TVmrSurfaceAllocatorNotify {
public:
    static constexpr int32_t kRenderless = 4;

    // The mixer is borrowed and must outlive the graph.
    explicit TMovieGraph(TAudioMixer& mixer);
    // Stops the graph and lets the allocator and presenter go.
    ~TMovieGraph() override;
    TMovieGraph(const TMovieGraph&) = delete;
    TMovieGraph& operator=(const TMovieGraph&) = delete;

    // The graph's parts that exist from its making (its renderers and interfaces, the source's
    // pins): obtaining one answers kOk unless a failure was injected at that step.
    int32_t obtain(TMovieGraphStep step) const;
    // Makes that step of every later graph fail with kUnexpected (kNone: no step), as on a
    // system whose graph parts are missing or broken.
    static void injectStepFailure(TMovieGraphStep step);

    // Only the renderless mode is known: kOk for it, kNotImplemented for others.
    int32_t setRenderingMode(int32_t mode);
    // The allocator (borrowed) whose surfaces and presenter play the video.
    int32_t adviseSurfaceAllocator(TVmrSurfaceAllocator* allocator);
    // Opens the movie file: TAviVideoStream::open's codes.
    int32_t addSourceFilter(const std::string& path);
    // Connects the source to the renderers: kOk; kPartialRender when the file's sound cannot
    // be decoded (the video plays silently); kCannotRender without a source or allocator.
    int32_t renderToExistingRenderers();
    // The names of the filters in the graph, in the order they were added.
    const std::vector<std::string>& filterNames() const { return filters_; }

    // Starts presenting and playing; kOk, or the allocator's or presenter's failure.
    int32_t run();
    int32_t stop();
    // Where queued events and ready frames are posted (borrowed; null: nowhere), with id.
    void setNotifyWindow(TSoundEventPoster* poster, int32_t id);
    // Presents the frame in the mailbox, if any, and notes the end of the video.
    void presentDue();
    // Takes the oldest queued event: kOk with its code, or kAbort when none is queued.
    int32_t getEvent(int32_t& code, int32_t timeoutMs);

    int32_t SetD3DDevice(TD3DDevice* device) override;
    int32_t AllocateSurfaceHelper(const TVmrAllocationInfo& info, int32_t count,
                                  TD3DSurface** surfaces) override;

private:
    static bool failsAt(TMovieGraphStep step);
    void decodeLoop();
    // Waits until the frame's time or a stop; false for a stop.
    bool waitUntil(std::chrono::steady_clock::time_point due);
    // Hands a frame to the mailbox once it is empty; false for a stop.
    bool deliver(const TDibFrame* frame);
    void post();
    void present(const TDibFrame& frame);
    void stopDecoder();
    void endPresenting();

    TAudioMixer& mixer_;
    std::vector<std::string> filters_;
    std::string path_;
    TVmrSurfaceAllocator* allocator_ = nullptr;
    TVmrImagePresenter* presenter_ = nullptr;
    TD3DDevice* device_ = nullptr;
    std::unique_ptr<TAviVideoStream> video_;  // the decoder thread's while it runs
    TAviStreamInfo info_;
    TBitmapHeader format_;
    std::unique_ptr<TSoundGraph> sound_;
    bool presenting_ = false;
    bool completeQueued_ = false;
    std::deque<int32_t> events_;

    // Written before the decoder thread starts, read by it.
    TSoundEventPoster* poster_ = nullptr;
    int32_t posterId_ = 0;

    // Guarded by mailboxMutex_: the frame handed over and the decoder's state.
    std::mutex mailboxMutex_;
    std::condition_variable mailboxChanged_;
    TDibFrame mailbox_;
    bool mailboxFull_ = false;
    bool endOfVideo_ = false;
    bool quit_ = false;

    std::thread decoderThread_;
};
