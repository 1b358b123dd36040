#pragma once

#include <functional>

// Runs rows [first, end) through work, in bands of rows on several threads when the rows hold
// enough pixels to pay for the threads, else on the calling thread. work(bandFirst, bandEnd)
// must touch only its own rows.
void forEachRowBand(int first, int end, int pixelsPerRow, const std::function<void(int, int)>& work);
