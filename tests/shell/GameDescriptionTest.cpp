/*
 * Checks how splitDescription cuts an about text into lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/GameDescription.h"

namespace {

using Lines = std::vector<std::string>;

TEST(GameDescriptionTest, TheAboutTextIsSplitAtBreakTagsFirstThenAtLineFeeds) {
    // Empty pieces are kept: an empty text gives one empty line, a lone tag two. The tag matches
    // in lower case only.
    const struct {
        std::string about;
        Lines lines;
    } rows[] = {
        {"", {""}},
        {"One line", {"One line"}},
        {"A<br>B\nC", {"A", "B", "C"}},
        // Line feeds before the last tag stay inside their line.
        {"A\nB<br>C", {"A\nB", "C"}},
        {"<br>", {"", ""}},
        {"A\n\nB\n", {"A", "", "B", ""}},
        {"A<BR>B", {"A<BR>B"}},
    };
    for (const auto& row : rows) EXPECT_EQ(splitDescription(row.about), row.lines) << row.about;
}

}  // namespace
