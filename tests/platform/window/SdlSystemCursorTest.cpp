#include <gtest/gtest.h>

#include "platform/window/SdlSystemCursor.h"

namespace {

TEST(SdlSystemCursor, CountsHidesAndShowsAsTheWindowSystemDoes) {
    TSdlSystemCursor cursor;
    // (show?, count after): the cursor is visible while the count is 0 or more.
    const std::pair<bool, int> steps[] = {{false, -1}, {false, -2}, {true, -1},
                                          {true, 0},   {true, 1},   {false, 0}};
    for (const auto& [show, count] : steps) {
        EXPECT_EQ(cursor.showCursor(show), count);
        EXPECT_EQ(cursor.isShown(), count >= 0);
    }
}

}  // namespace
