#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "store/NodePool.h"

namespace {

// Many more slots than one chunk holds: all distinct while held, and a released slot is the
// next one handed out, the last released first.
TEST(NodePoolTest, HandsOutDistinctSlotsAndReusesReleasedOnesFirst) {
    TNodePool pool;
    std::vector<void*> slots;
    for (int i = 0; i < 1000; ++i) slots.push_back(pool.allocate());
    EXPECT_EQ(std::set<void*>(slots.begin(), slots.end()).size(), slots.size());
    pool.release(slots[10]);
    pool.release(slots[700]);
    EXPECT_EQ(pool.allocate(), slots[700]);
    EXPECT_EQ(pool.allocate(), slots[10]);
    EXPECT_EQ(std::set<void*>(slots.begin(), slots.end()).count(pool.allocate()), 0u);
}

}  // namespace
