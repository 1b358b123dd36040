#pragma once

#include <functional>

// Runs rows [first, end) through work, in bands of rows on several threads when the rows hold
// enough pixels to pay for the threads, else on the calling thread. work(bandFirst, bandEnd)
// must touch only its own rows.
void forEachRowBand(int first, int end, int pixelsPerRow, const std::function<void(int, int)>& work);

// Runs work(band, bands) on as many threads as pixels pay for (bands of them, at least one,
// at most rows); each must touch only the rows y with y % bands == band. Interleaved rows share
// out work that gathers in part of the rows.
void forEachRowInterleave(int rows, long pixels, const std::function<void(int, int)>& work);
