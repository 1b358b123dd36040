/*
 * Checks four free functions on page text: cutting a page at its tag, substituting value tags,
 * splitting lines and placing a text near its speaker. Each test walks a table of rows and streams
 * the row's text or position into the failure message, so a broken row can be told from its
 * neighbours. The value lookup is a function built from a map, so no game data is needed.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/TextMarkup.h"

namespace {

// The lambda copies the map, so the lookup outlives the argument it was built from. An unknown
// name gives nullopt, which differs from a known value of 0.
TValueLookup values(std::map<std::string, int> known) {
    return [known](const std::string& name) -> std::optional<int> {
        const auto found = known.find(name);
        if (found == known.end()) return std::nullopt;
        return found->second;
    };
}

TEST(TextMarkupTest, PageTagsSetTheTimeOfThePage) {
    struct TRow {
        const char* text;
        bool hasSound;
        const char* page;
        const char* rest;
        int timeToWait;
        bool waitForAudio;
        bool valid;
    };
    // A plain number counts seconds, so p2 gives 2000, while ms takes it as it is. The two pt rows
    // fit 200 per character with both line end characters counted: 5 give 1000, 4 give 800. A
    // malformed tag keeps the page but drops the rest. 3000000 seconds would be 3000000000 ms,
    // beyond an int, so the time stops at 2147483647.
    const TRow rows[] = {
        {"Hello<p>World", false, "Hello", "World", -1, false, true},
        {"Hello<pt>World", false, "Hello", "World", 1000, false, true},
        {"a\r\nb<pt>c", false, "a\r\nb", "c", 800, false, true},
        {"A<p2>B", false, "A", "B", 2000, false, true},
        {"A<p2s>B", false, "A", "B", 2000, false, true},
        {"A<p250ms>B", false, "A", "B", 250, false, true},
        {"A<pms>B", false, "A", "B", 0, false, true},
        {"A<ps>B", false, "A", "B", 0, false, true},
        {"A<pa>B", true, "A", "B", -1, true, true},
        {"A<pa>B", false, "A", "B", -1, false, true},
        {"No tags", false, "No tags", "", -1, false, true},
        {"<p1>", false, "", "", 1000, false, true},
        {"A<p2x>B", false, "A", "", -1, false, false},
        {"A<p-1>B", false, "A", "", -1, false, false},
        {"A<p2", false, "A", "", -1, false, false},
        {"A<p99999999999>B", false, "A", "B", 2147483647, false, true},
        {"A<p99999999999ms>B", false, "A", "B", 2147483647, false, true},
        {"A<p3000000>B", false, "A", "B", 2147483647, false, true},
    };
    for (const TRow& row : rows) {
        const TPageCut cut = cutPage(row.text, row.hasSound);
        EXPECT_EQ(cut.page, row.page) << row.text;
        EXPECT_EQ(cut.rest, row.rest) << row.text;
        EXPECT_EQ(cut.timeToWait, row.timeToWait) << row.text;
        EXPECT_EQ(cut.waitForAudio, row.waitForAudio) << row.text;
        EXPECT_EQ(cut.valid, row.valid) << row.text;
    }
}

TEST(TextMarkupTest, ValuesAreSubstitutedFromTheStart) {
    struct TRow {
        const char* text;
        const char* result;
        bool complete;
    };
    // Names are case-sensitive, and an unknown one becomes '?' without making the result
    // incomplete. In the nested row the name runs to the first closing bracket, so "<v=points" is
    // looked up as a whole. An unclosed tag returns false, yet the replacements before it stay.
    const TRow rows[] = {
        {"Score: <v=points>", "Score: 12", true},
        {"Score: <v=missing>", "Score: '?'", true},
        {"<v=Points>", "'?'", true},
        {"<v=points>/<v=max><p>", "12/-3<p>", true},
        {"<v=<v=points>", "'?'", true},
        {"a <v=points> <v=open", "a 12 <v=open", false},
        {"plain", "plain", true},
    };
    for (const TRow& row : rows) {
        std::string text = row.text;
        EXPECT_EQ(substituteValues(text, values({{"points", 12}, {"max", -3}})), row.complete) << row.text;
        EXPECT_EQ(text, row.result) << row.text;
    }
}

TEST(TextMarkupTest, LineEndsSplitThePage) {
    struct TRow {
        const char* text;
        std::vector<std::string> lines;
    };
    // A CR and LF next to each other in either order make one line end, two equal characters make
    // two. A line end at the start yields an empty first line, one at the end adds nothing.
    const TRow rows[] = {
        {"a\r\nb", {"a", "b"}},         {"a\n\rb", {"a", "b"}},     {"a\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},           {"a\n\nb", {"a", "", "b"}}, {"a\n", {"a"}},
        {"a\r\n\r\nb", {"a", "", "b"}}, {"\nb", {"", "b"}},         {"ab", {"ab"}},
    };
    for (const TRow& row : rows) EXPECT_EQ(splitLines(row.text), row.lines) << row.text;
}

TEST(TextMarkupTest, TextsStandAboveOrBesideTheSpeaker) {
    struct TRow {
        TRect speaker;
        int width, height;
        TRect area;
        TPoint place;
    };
    const TRect scene{0, 0, 640, 480};
    // The place is the text's horizontal centre and its top: a speaker from 100 to 140 gives 120,
    // and 200 - 20 gives 180. Beside the speaker, half the width is added to its edge, 140 + 30 =
    // 170, or taken off, 500 - 30 = 470.
    const TRow rows[] = {
        // Centred above.
        {{100, 200, 140, 300}, 60, 20, scene, {120, 180}},
        // At the top edge: beside, on the side with more room.
        {{100, 10, 140, 300}, 60, 20, scene, {170, 10}},
        {{500, 10, 540, 300}, 60, 20, scene, {470, 10}},
        // Kept inside the area.
        {{0, 200, 20, 300}, 60, 20, scene, {30, 180}},
        {{620, 200, 640, 300}, 60, 20, scene, {610, 180}},
        {{100, 200, 140, 300}, 60, 20, TRect{0, 190, 640, 480}, {120, 190}},
        {{100, 5, 140, 470}, 60, 20, TRect{0, 0, 640, 20}, {170, 0}},
    };
    for (const TRow& row : rows) {
        const TPoint place = placeNearSpeaker(row.speaker, row.width, row.height, row.area);
        EXPECT_EQ(place.x, row.place.x) << row.speaker.left << "," << row.speaker.top;
        EXPECT_EQ(place.y, row.place.y) << row.speaker.left << "," << row.speaker.top;
    }
}

}  // namespace
