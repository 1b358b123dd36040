#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/SortedNames.h"

namespace {

using Lines = std::vector<std::string>;

// Letters fold to lower case, so "_" (between the two cases) sorts before every letter, and
// bytes above ASCII after them all.
TEST(SortedNamesTest, NamesSortWithoutRegardToCaseThenByTheirBytes) {
    Lines names;
    for (const char* name : {"b", "Zulu", "a", "B", "deutsch", "_x", "\xE4rger", "A", "ab", "a"})
        insertSorted(names, name);
    EXPECT_EQ(names, (Lines{"_x", "A", "a", "a", "ab", "B", "b", "deutsch", "Zulu", "\xE4rger"}));
}

}  // namespace
