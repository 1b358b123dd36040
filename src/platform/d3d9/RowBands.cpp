/*
 * Splits the rows of a draw among the calling thread and a pool of waiting helpers. The pixel
 * count decides the number of bands, and small jobs stay on the caller. Both entry points return
 * after all their bands have finished, so the work may refer to the caller's locals.
 */
#include "platform/d3d9/RowBands.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Below this many pixels one thread is quicker than starting others.
constexpr long kPixelsPerThread = 128 * 1024;
constexpr int kMostThreads = 8;

int bandCount(int rows, long pixels) {
    // Asked once: the C library reads the count from a file at every call.
    static const int hardware = int(std::max(1u, std::thread::hardware_concurrency()));
    // Division rounds down: 300000 pixels allow 2 bands, and fewer than 131072 give 0, which
    // callers treat as one.
    return int(std::min<long>({long(kMostThreads), long(hardware), pixels / kPixelsPerThread, long(rows)}));
}

// Helper threads kept waiting between draws: starting threads for every draw costs more than
// waking them. One draw at a time uses them.
class TBandPool {
public:
    explicit TBandPool(int helpers) {
        for (int band = 1; band <= helpers; ++band) threads_.emplace_back([this, band] { serve(band); });
    }

    ~TBandPool() {
        {
            // Setting the flag under the mutex keeps a helper from missing the wake between its
            // test and its sleep.
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    // Runs work(band) for every band, band 0 on the calling thread.
    void run(int bands, const std::function<void(int)>& work) {
        // Held until the draw ends, so work must not start another banded draw itself.
        const std::lock_guard<std::mutex> oneDraw(drawing_);
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            work_ = &work;
            bands_ = bands;
            pending_ = bands - 1;
            // A new number tells helpers that this is a new draw and not a spurious wake.
            ++generation_;
        }
        wake_.notify_all();
        work(0);
        std::unique_lock<std::mutex> lock(mutex_);
        // work_ points at the caller's function, so run may not return while a helper still uses
        // it.
        done_.wait(lock, [this] { return pending_ == 0; });
    }

private:
    void serve(int band) {
        long seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            // Helpers beyond the band count were not included in pending_, so they go back to
            // waiting without touching work_.
            if (band >= bands_) continue;
            const std::function<void(int)>& work = *work_;
            // Released during the work so that bands run in parallel.
            lock.unlock();
            work(band);
            lock.lock();
            if (--pending_ == 0) done_.notify_one();
        }
    }

    std::mutex drawing_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* work_ = nullptr;
    int bands_ = 0;
    int pending_ = 0;
    long generation_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

void runBands(int bands, const std::function<void(int)>& work) {
    if (bands <= 1) {
        work(0);
        return;
    }
    static TBandPool pool(kMostThreads - 1);
    pool.run(bands, work);
}

}  // namespace

void forEachRowBand(int first, int end, int pixelsPerRow, const std::function<void(int, int)>& work) {
    const int rows = end - first;
    const int bands = bandCount(rows, long(rows) * pixelsPerRow);
    if (bands <= 1) {
        work(first, end);
        return;
    }
    // Rounded up so that the bands cover all rows; 9 rows in 8 bands make 2 per band, leaving the
    // last three bands empty, hence the check below.
    const int bandRows = (rows + bands - 1) / bands;
    runBands(bands, [&](int band) {
        const int bandFirst = first + band * bandRows;
        const int bandEnd = std::min(end, bandFirst + bandRows);
        if (bandFirst < bandEnd) work(bandFirst, bandEnd);
    });
}

void forEachRowInterleave(int rows, long pixels, const std::function<void(int, int)>& work) {
    const int bands = std::max(1, bandCount(rows, pixels));
    runBands(bands, [&](int band) { work(band, bands); });
}
