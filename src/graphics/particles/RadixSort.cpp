#include "graphics/particles/RadixSort.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Log.h"
#include "graphics/particles/ParticleRecord.h"

namespace {

int keyByte(std::uint32_t key, int pass) {
    return static_cast<int>((key >> (8 * pass)) & 0xFF);
}

}  // namespace

bool TRadixSort::resize(int capacity, int count, int stride) {
    if (capacity <= 0) return false;
    if (capacity_ < capacity || stride != stride_) {
        capacity_ = std::max(capacity_, capacity);
        logPrintf("Resize %d\n", capacity_);
        ranks_.assign(capacity_, 0);
        spare_.assign(capacity_, 0);
        stride_ = stride;
        resetRanks(count);
        return true;
    }
    if (count == count_) return false;
    resetRanks(count);
    return true;
}

void TRadixSort::resetRanks(int count) {
    count_ = std::clamp(count, 0, static_cast<int>(ranks_.size()));
    for (int i = 0; i < count_; ++i) ranks_[i] = i * stride_;
}

bool TRadixSort::sort(const std::uint32_t* keys, int count) {
    if (count < 2) return true;
    if (count > capacity_) return false;
    if (count != count_) resetRanks(count);
    if (!countUntilUnordered(keys)) return false;
    for (int pass = 0; pass < 3; ++pass) {
        if (!passIsTrivial(keys, pass)) distributeLowByte(keys, pass);
    }
    distributeSignByte(keys);
    return true;
}

// Counts the key bytes into the histograms while the ranks still give non-decreasing keys; true
// (histograms complete) when an unordered key turned up.
bool TRadixSort::countUntilUnordered(const std::uint32_t* keys) {
    std::memset(histograms_, 0, sizeof histograms_);
    float previous = wordToFloat(keys[ranks_[0]]);
    int i = 0;
    for (; i < count_; ++i) {
        const float key = wordToFloat(keys[ranks_[i]]);
        if (key < previous || std::isnan(key)) break;
        countBytes(keys[ranks_[i]]);
        previous = key;
    }
    if (i == count_) return false;
    for (; i < count_; ++i) countBytes(keys[ranks_[i]]);
    return true;
}

void TRadixSort::countBytes(std::uint32_t key) {
    for (int pass = 0; pass < 4; ++pass) ++histograms_[pass][keyByte(key, pass)];
}

bool TRadixSort::passIsTrivial(const std::uint32_t* keys, int pass) const {
    return histograms_[pass][keyByte(keys[ranks_[0]], pass)] == static_cast<std::uint32_t>(count_);
}

// One stable pass over a lower byte: bins in increasing byte value.
void TRadixSort::distributeLowByte(const std::uint32_t* keys, int pass) {
    int offsets[256];
    int next = 0;
    for (int b = 0; b < 256; ++b) {
        offsets[b] = next;
        next += static_cast<int>(histograms_[pass][b]);
    }
    for (int i = 0; i < count_; ++i) spare_[offsets[keyByte(keys[ranks_[i]], pass)]++] = ranks_[i];
    ranks_.swap(spare_);
}

// The byte with the sign: negative keys first, their bins by decreasing byte and each bin
// filled backwards (a larger magnitude is a smaller value), then the others increasing.
void TRadixSort::distributeSignByte(const std::uint32_t* keys) {
    constexpr int kPass = 3;
    if (passIsTrivial(keys, kPass)) {
        if (keyByte(keys[ranks_[0]], kPass) >= 128) std::reverse(ranks_.begin(), ranks_.begin() + count_);
        return;
    }
    // Negative bins keep the end of their range, the others its start.
    int slots[256];
    int next = 0;
    for (int b = 255; b >= 128; --b) {
        next += static_cast<int>(histograms_[kPass][b]);
        slots[b] = next;
    }
    for (int b = 0; b < 128; ++b) {
        slots[b] = next;
        next += static_cast<int>(histograms_[kPass][b]);
    }
    for (int i = 0; i < count_; ++i) {
        const int b = keyByte(keys[ranks_[i]], kPass);
        spare_[b >= 128 ? --slots[b] : slots[b]++] = ranks_[i];
    }
    ranks_.swap(spare_);
}
