#include "platform/d3d9/RowBands.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// Below this many pixels one thread is quicker than starting others.
constexpr long kPixelsPerThread = 128 * 1024;
constexpr int kMostThreads = 8;

int bandCount(int rows, long pixels) {
    // Asked once: the C library reads the count from a file at every call.
    static const int hardware = int(std::max(1u, std::thread::hardware_concurrency()));
    return int(std::min<long>({long(kMostThreads), long(hardware), pixels / kPixelsPerThread, long(rows)}));
}

// Runs work(band) for every band, band 0 on the calling thread.
void runBands(int bands, const std::function<void(int)>& work) {
    std::vector<std::thread> helpers;
    for (int band = 1; band < bands; ++band) helpers.emplace_back(work, band);
    work(0);
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace

void forEachRowBand(int first, int end, int pixelsPerRow, const std::function<void(int, int)>& work) {
    const int rows = end - first;
    const int bands = bandCount(rows, long(rows) * pixelsPerRow);
    if (bands <= 1) {
        work(first, end);
        return;
    }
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
