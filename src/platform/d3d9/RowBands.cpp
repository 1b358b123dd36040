#include "platform/d3d9/RowBands.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// Below this many pixels one thread is quicker than starting others.
constexpr long kPixelsPerThread = 128 * 1024;
constexpr int kMostThreads = 4;

}  // namespace

void forEachRowBand(int first, int end, int pixelsPerRow, const std::function<void(int, int)>& work) {
    const int rows = end - first;
    const long pixels = long(rows) * pixelsPerRow;
    // Asked once: the C library reads the count from a file at every call.
    static const int hardware = int(std::max(1u, std::thread::hardware_concurrency()));
    const int bands = int(std::min<long>({long(kMostThreads), long(hardware), pixels / kPixelsPerThread, long(rows)}));
    if (bands <= 1) {
        work(first, end);
        return;
    }
    std::vector<std::thread> helpers;
    const int bandRows = (rows + bands - 1) / bands;
    for (int band = 1; band < bands; ++band) {
        const int bandFirst = first + band * bandRows;
        const int bandEnd = std::min(end, bandFirst + bandRows);
        if (bandFirst < bandEnd) helpers.emplace_back(work, bandFirst, bandEnd);
    }
    work(first, std::min(end, first + bandRows));
    for (std::thread& helper : helpers) helper.join();
}
