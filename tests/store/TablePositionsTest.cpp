#include <gtest/gtest.h>

#include "store/TablePositions.h"

namespace {

// Small indexes are held directly, the others apart: both kinds, on either side of the border
// between them, are found, and nothing else is.
TEST(TablePositionsTest, FindsEveryAddedIndexWhetherSmallOrNot) {
    const int added[][2] = {{0, 3}, {5, 0}, {1023, 4}, {1024, 1}, {-1, 2}, {70000, 5}};
    TTablePositions positions;
    for (const auto& [index, position] : added) positions.add(index, position);
    for (const auto& [index, position] : added) EXPECT_EQ(positions.find(index), position) << index;
    for (const int absent : {1, 4, 6, 1022, 1025, -2, 2000000000})
        EXPECT_EQ(positions.find(absent), -1) << absent;
}

TEST(TablePositionsTest, FindsNothingWhenEmpty) {
    const TTablePositions positions;
    for (const int index : {0, 1024, -1}) EXPECT_EQ(positions.find(index), -1);
}

}  // namespace
