#pragma once

#include <cstdint>
#include <vector>

// Orders records by a 32-bit float key in linear time, keeping the order of the last sort as
// ranks: word offsets (index x stride) into the records, so the records themselves never move.
// A sort that finds the previous order still valid stops after one walk.
class TRadixSort {
public:
    // Capacity 0: false. A larger capacity or another stride: new rank arrays (logged), ranks
    // reset to count, true. Otherwise true, with the ranks reset, only when count changed.
    bool resize(int capacity, int count, int stride);
    // count ranks in storage order: rank i := i x stride.
    void resetRanks(int count);
    // Sorts the first count ranks by the float at keys[rank], lowest first (n < 2: true). False,
    // ranks kept, when they were already in order, or when count is beyond the capacity.
    bool sort(const std::uint32_t* keys, int count);

    // The ranks of the last sort, lowest key first; null before the first resize.
    const int* getRanks() const { return ranks_.empty() ? nullptr : ranks_.data(); }
    int getCount() const { return count_; }
    int getCapacity() const { return capacity_; }

private:
    bool countUntilUnordered(const std::uint32_t* keys);
    void countBytes(std::uint32_t key);
    void distributeLowByte(const std::uint32_t* keys, int pass);
    void distributeSignByte(const std::uint32_t* keys);
    bool passIsTrivial(const std::uint32_t* keys, int pass) const;

    int capacity_ = 0;
    int count_ = 0;
    int stride_ = 0;
    std::vector<int> ranks_;
    std::vector<int> spare_;
    std::uint32_t histograms_[4][256] = {};
};
