/*
 * Exercises a radix sort that orders float keys inside fixed-size records without moving the
 * records. The sorter is first sized for a capacity, a count and a stride, then sorts and exposes
 * ranks, which are word offsets (record index x stride) and not record indices. Ranks survive from
 * one sort to the next, so a repeated sort starts from the previous order. The results are checked
 * by following the ranks back into the records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "graphics/particles/ParticleRecord.h"
#include "graphics/particles/RadixSort.h"
#include "support/LogCapture.h"

namespace {

constexpr int kStride = 2;

// Records of two words, the key first.
std::vector<std::uint32_t> recordsOf(const std::vector<float>& keys) {
    std::vector<std::uint32_t> records;
    for (float key : keys) {
        records.push_back(floatToWord(key));
        // The second word is filler with its sign bit set. Read as a key by mistake, it would
        // appear as a large negative number and spoil the comparison.
        records.push_back(0xDEADBEEF);
    }
    return records;
}

std::vector<float> sortedKeys(const TRadixSort& sorter, const std::vector<std::uint32_t>& records) {
    std::vector<float> keys;
    // A rank indexes the word array directly; multiplying it by the stride again would read the
    // wrong record.
    for (int i = 0; i < sorter.getCount(); ++i) keys.push_back(wordToFloat(records[sorter.getRanks()[i]]));
    return keys;
}

// As unsigned words, negative floats lie above positive ones and run backwards, so the sign byte
// needs its own treatment. Every row starts out of order, which is why sort must answer true.
TEST(ParticleSortTest, SortsFloatKeysAscending) {
    const struct {
        std::vector<float> keys;
        std::vector<float> expected;
    } cases[] = {
        {{0.5f, -1.0f, 2.0f, -3.0f}, {-3.0f, -1.0f, 0.5f, 2.0f}},
        // All negative: one sign byte of 128 or more, so the order of the lower passes is reversed.
        {{-0.5f, -2.0f, -1.0f, -0.25f}, {-2.0f, -1.0f, -0.5f, -0.25f}},
        // All positive and sharing every byte but the lowest.
        {{1.0000003f, 1.0000001f, 1.0000002f}, {1.0000001f, 1.0000002f, 1.0000003f}},
        // Negative keys in several sign-byte bins, positive keys in several too.
        {{-300.0f, 5.0f, -0.001f, 1.0e6f, -7.0f, 0.0f}, {-300.0f, -7.0f, -0.001f, 0.0f, 5.0f, 1.0e6f}},
        {{2.0f, 2.0f, 1.0f}, {1.0f, 2.0f, 2.0f}},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint32_t> records = recordsOf(c.keys);
        const int count = int(c.keys.size());
        TRadixSort sorter;
        // Capacity 8 exceeds every count here, so the sort must stop at the count and not at the
        // capacity.
        ASSERT_TRUE(sorter.resize(8, count, kStride));
        EXPECT_TRUE(sorter.sort(records.data(), count));
        EXPECT_EQ(sortedKeys(sorter, records), c.expected) << c.keys[0];
    }
}

TEST(ParticleSortTest, MatchesAComparisonSortOnRandomKeysAndAfterMoves) {
    std::mt19937 generator(11);
    std::uniform_real_distribution<float> spread(-50.0f, 50.0f);
    std::vector<float> keys(1000);
    for (float& key : keys) key = spread(generator);
    std::vector<std::uint32_t> records = recordsOf(keys);
    TRadixSort sorter;
    sorter.resize(1000, 1000, kStride);
    // The same sorter serves all rounds. Round 0 starts from the ranks set by resize, later rounds
    // from an order that is nearly right, with keys moved by at most about 0.5.
    for (int round = 0; round < 3; ++round) {
        sorter.sort(records.data(), 1000);
        std::vector<float> expected = keys;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sortedKeys(sorter, records), expected) << round;
        // The records move a little, as particles do between steps; the ranks stay.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            keys[i] += spread(generator) * 0.01f;
            records[i * kStride] = floatToWord(keys[i]);
        }
    }
}

TEST(ParticleSortTest, SortingAnOrderThatStillHoldsAnswersFalseAndKeepsTheRanks) {
    const std::vector<std::uint32_t> records = recordsOf({0.5f, -1.0f, 2.0f, -3.0f});
    TRadixSort sorter;
    sorter.resize(4, 4, kStride);
    ASSERT_TRUE(sorter.sort(records.data(), 4));
    const std::vector<int> first(sorter.getRanks(), sorter.getRanks() + 4);
    EXPECT_FALSE(sorter.sort(records.data(), 4));
    EXPECT_EQ(std::vector<int>(sorter.getRanks(), sorter.getRanks() + 4), first);
    // The key -3 is in record 3, at word 3 x 2 = 6, followed by -1 at 2, 0.5 at 0 and 2 at 4.
    EXPECT_EQ(first, (std::vector<int>{6, 2, 0, 4}));
}

TEST(ParticleSortTest, ResizeAnswersWhetherTheRanksWereReset) {
    TLogCapture log;
    TRadixSort sorter;
    EXPECT_FALSE(sorter.resize(0, 0, kStride));
    EXPECT_TRUE(sorter.resize(10, 3, kStride));
    EXPECT_EQ(log.text(), "Resize 10\n");
    EXPECT_FALSE(sorter.resize(10, 3, kStride));
    // The new count resets the ranks, hence true, but no new arrays are made and nothing is
    // logged.
    EXPECT_TRUE(sorter.resize(5, 4, kStride));  // a smaller capacity keeps the arrays
    EXPECT_EQ(sorter.getCapacity(), 10);
    EXPECT_TRUE(sorter.resize(5, 4, 7));  // another stride makes new ones
    // The second line says 10 although 5 was asked for: the capacity does not shrink when the
    // stride changes.
    EXPECT_EQ(log.text(), "Resize 10\nResize 10\n");
    EXPECT_EQ(std::vector<int>(sorter.getRanks(), sorter.getRanks() + 4), (std::vector<int>{0, 7, 14, 21}));
}

TEST(ParticleSortTest, ShortOrOversizedSortsChangeNothing) {
    const std::vector<std::uint32_t> records = recordsOf({3.0f, 2.0f, 1.0f});
    TRadixSort sorter;
    // Fewer than two keys answer true, even on a sorter that was never sized.
    EXPECT_TRUE(sorter.sort(records.data(), 1));
    sorter.resize(2, 2, kStride);
    // False has a second meaning here: the sort was refused because three keys exceed the size of
    // two.
    EXPECT_FALSE(sorter.sort(records.data(), 3));
    EXPECT_EQ(sorter.getCount(), 2);
}

}  // namespace
