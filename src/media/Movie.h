#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/IMovieImagePresenter.h"
#include "media/IMovieSurfaceAllocator.h"
#include "media/MovieWindow.h"
#include "platform/media/AviStreamInfo.h"
#include "platform/media/SoundEventPoster.h"
#include "platform/media/WaveOut.h"
#include "platform/time/PeriodicTimer.h"

class TAudioMixer;
class TAviAudioStream;
class TAviVideoStream;
class TDrawDib;
class TMovieGraph;
enum class TMovieGraphStep;
class TMovieRenderer;
struct TDibFrame;

// 1 while a movie plays and its player waits for the end; the window procedure then hands
// keys and mouse buttons to TMovie::MovieWndProc. Set and read on the game's thread.
extern std::atomic<int32_t> moviePlaying;

// Plays cutscene movies into the game window, modally: PlayCutScene returns once the movie
// has ended or the player interrupted it. The low-level player runs wholly on the calling
// (game) thread: it takes the frame timer's ticks, the completed audio buffers and the
// window's messages in turn, so the only other thread is the mixer's, which plays the
// queued samples. The Direct3D player presents on the calling thread too: its graph's
// decoder thread only hands decoded frames over.
class TMovie : private TSoundEventPoster {
public:
    // The mixer the movie's sound plays on (borrowed).
    explicit TMovie(TAudioMixer& mixer);
    ~TMovie() override;
    TMovie(const TMovie&) = delete;
    TMovie& operator=(const TMovie&) = delete;

    int32_t SetWindow(const TMovieWindow& window);
    // The renderer mode of the start settings (3: Direct3D); the VMR9 path plays only there.
    void SetRendererMode(int32_t mode) { rendererMode_ = mode; }
    // The current renderer (borrowed; null: none), whose Direct3D device the VMR9 path plays on.
    void SetRenderer(TMovieRenderer* renderer);

    // Exports the movie out of the game archive when needed and plays it with the first
    // player that can; false, logged, when none can.
    bool PlayCutScene(const std::string& name, int32_t flag, int32_t scaleToWindow);
    bool PlayLowLevel(const std::string& path, int32_t flag, int32_t scaleToWindow);
    bool PlayVMR9Renderless(const std::string& path, int32_t flag, int32_t scaleToWindow);

    // Interrupts the movie on the release of Escape, Space or a mouse button: 1 for those
    // (logged on the first), else 0.
    int32_t MovieWndProc(TWindowId window, uint32_t message, uintptr_t wParam, intptr_t lParam);

    // Places a movie of width x height in the window's client area: its own size centred, or
    // scaled to fill it one way with the aspect kept (scaleToWindow 1).
    void computeDestRect(int32_t width, int32_t height, int32_t scaleToWindow);
    int32_t getDestX() const { return destX_; }
    int32_t getDestY() const { return destY_; }
    int32_t getDestWidth() const { return destWidth_; }
    int32_t getDestHeight() const { return destHeight_; }

    // Milliseconds between frames: 1000 / whole frames a second, 1000 below one frame a
    // second, at least 1.
    static uint32_t frameInterval(const TAviStreamInfo& info);

private:
    static constexpr int kBuffers = 4;

    bool buildGraph(TMovieGraph& graph, const std::string& path, int32_t scaleToWindow);
    // The step's result: negative when it failed.
    int32_t takeGraphStep(TMovieGraph& graph, TMovieGraphStep step, const std::string& path,
                          int32_t scaleToWindow);
    static int32_t renderGraph(TMovieGraph& graph, const std::string& path);
    void playGraph(TMovieGraph& graph);
    bool takeGraphEvents(TMovieGraph& graph);
    static void dumpFilters(const TMovieGraph& graph);
    // Posts the graph's events to the movie's window (any thread).
    void postSoundEvent(int32_t soundId) override;

    bool openVideo(const std::string& path);
    void openAudio(const std::string& path);
    void queueFirstBuffers();
    void fillBuffer(int index);
    void writeBuffer(int index);
    void playVideo();
    void waitForAudio();
    void closeAudio();
    void dispatchMessages();
    void serviceAudio();
    void onFrameTimer();
    void onAudioDone();
    void fetchFrame();

    TAudioMixer& mixer_;
    TMovieWindow window_;
    IMovieImagePresenter presenter_;
    IMovieSurfaceAllocator allocator_{presenter_};
    int32_t rendererMode_ = 0;
    TPeriodicTimer timer_;
    uint32_t interval_ = 1000;
    bool done_ = false;
    bool interrupted_ = false;
    std::unique_ptr<TAviVideoStream> videoStream_;
    TAviStreamInfo videoInfo_;
    std::unique_ptr<TDrawDib> drawDib_;
    int32_t frameIndex_ = 0;
    const TDibFrame* currentFrame_ = nullptr;
    int32_t destX_ = 0;
    int32_t destY_ = 0;
    int32_t destWidth_ = 0;
    int32_t destHeight_ = 0;
    std::unique_ptr<TAviAudioStream> audioStream_;
    bool hasAudio_ = false;
    std::vector<uint8_t> buffers_[kBuffers];
    int32_t bufferLengths_[kBuffers] = {};
    int32_t bufferBytes_ = 0;
    int32_t halfSecond_ = 0;  // samples read into one buffer
    int32_t refillIndex_ = 0;
    int32_t lastIndex_ = -1;
    TWaveOut waveOut_;
    int32_t queued_ = 0;
    bool audioStartPending_ = false;
};
