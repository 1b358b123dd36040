/*
 * Checks how fonts measure and draw text, using small made-up fonts whose letter widths differ so
 * that a wrong letter shows up as a wrong number. Measuring needs only the letter rectangles,
 * while the drawing test also writes a picture file and catches the draws in a recording renderer.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "engine/FontList.h"
#include "fixtures/GamePictures.h"
#include "graphics/RecordingGraphics.h"
#include "graphics/ViewRecord.h"
#include "schema/TableIndex.h"
#include "support/TempDir.h"
#include "graphics/RendererGuard.h"

namespace {

class FontTest : public ::testing::Test {
protected:
    // Letters of width 3, 4, 5, ... in alphabet order, 10 pixels high.
    TDataRef font(const std::string& alphabet, int letters, int spacing = 1, int lineSpacing = 2) {
        TDataRef top = h.game.getRoot();
        TDataRef record = h.game.createObject(TableIndex::Fonts, top, XmlId::FontLinks);
        std::vector<TRect> rects;
        int left = 0;
        for (int i = 0; i < letters; ++i) {
            // The right and bottom edges are inclusive: the first three letters span 0 to 2, 3 to
            // 6 and 7 to 11, so they are 3, 4 and 5 wide.
            rects.push_back(TRect{left, 0, left + 2 + i, 9});
            left += 3 + i;
        }
        record.setRects(XmlId::FontLetters, rects);
        record.setString(XmlId::FontAlphabet, alphabet);
        record.setInt(XmlId::FontLetterSpacing, spacing);
        record.setInt(XmlId::VerticalLetterSpacing, lineSpacing);
        return record;
    }

    TEngineHarness h;
};

TEST_F(FontTest, WidthsFollowTheAlphabetAndTheLetters) {
    const TFont longAlphabet(font("abcdef", 3));
    EXPECT_EQ(longAlphabet.charAdvance('a'), 4);
    EXPECT_EQ(longAlphabet.charAdvance('c'), 6);
    // The fourth character has no rectangle, so only the spacing of 1 is left. The same holds
    // below for a character outside the alphabet.
    EXPECT_EQ(longAlphabet.charAdvance('d'), 1);
    const TFont shortAlphabet(font("ab", 5));
    EXPECT_EQ(shortAlphabet.charAdvance('b'), 5);
    EXPECT_EQ(shortAlphabet.charAdvance('c'), 1);
    // The space has the width of 'a', even with a rectangle of its own.
    const TFont withSpace(font("b a", 3));
    // Here b is 3 wide, the space's own rectangle 4 and 'a' 5, so 6 is the width of 'a' plus the
    // spacing.
    EXPECT_EQ(withSpace.charAdvance(' '), withSpace.charAdvance('a'));
    EXPECT_EQ(withSpace.charAdvance('a'), 6);
}

TEST_F(FontTest, MeasuringCountsLinesAndTheWidestLine) {
    const TFont f(font("abc", 3));
    struct TRow {
        const char* text;
        int width, height;
    };
    // a 4, b 5, c 6 (with the spacing); lines 10 high with 2 between.
    const TRow rows[] = {{"", 0, 10},       {"a", 4, 10},        {"abc", 15, 10},     {"a c", 14, 10},
                         {"ab\nc", 9, 22},  {"ab\r\nc", 9, 22},  {"ab\n\rc", 9, 22},  {"ab\n\nc", 9, 34},
                         {"c\n", 6, 22},    {"x", 1, 10},        {"a\rabc", 15, 22}};
    // A pair of \r and \n in either order is one break, a lone \r is one too, and \n\n is two: 10
    // + 2 + 10 + 2 + 10 = 34. A break at the end still opens a line, so "c\n" is 22 high.
    for (const TRow& row : rows) {
        const TTextExtent extent = f.measureText(row.text);
        EXPECT_EQ(extent.width, row.width) << row.text;
        EXPECT_EQ(extent.height, row.height) << row.text;
    }
}

TEST_F(FontTest, ByteSizedWidthsWrap) {
    TDataRef record = font("a", 0);
    // This letter is 200 wide and 130 high. Read as signed bytes these are -56 and -126, and the
    // spacing of 1 makes the advance -55.
    record.setRects(XmlId::FontLetters, {TRect{0, 0, 199, 129}});
    const TFont f(record);
    EXPECT_EQ(f.charAdvance('a'), 1 + (200 - 256));
    EXPECT_EQ(f.measureText("").height, 130 - 256);
}

TEST_F(FontTest, TheListUsesItsCurrentFontOrNone) {
    TFontList list;
    EXPECT_EQ(list.measureText("abc").width, 0);
    EXPECT_EQ(list.measureText("abc").height, 0);
    EXPECT_EQ(list.charAdvance('a'), 0);
    // Must simply return when no font is current.
    list.drawText("abc", 0, 0);

    TDataRef small = font("abc", 3, 0);
    TDataRef wide = font("abc", 3, 10);
    list.load({small, wide});
    list.setDefaultFont(small);
    // A null record selects the default font.
    list.setCurrentFont(TDataRef());
    EXPECT_EQ(list.currentFont()->record(), small);
    list.setCurrentFont(wide);
    EXPECT_EQ(list.charAdvance('a'), 13);
    // No override is set yet, so this falls back to the default.
    list.useOverrideFont();
    EXPECT_EQ(list.currentFont()->record(), small);
    list.setOverrideFont(wide);
    list.useOverrideFont();
    EXPECT_EQ(list.currentFont()->record(), wide);
    // A screen is not among the loaded fonts, which leaves no current font instead of the previous
    // one.
    list.setCurrentFont(h.screen);
    EXPECT_EQ(list.currentFont(), nullptr);
    list.clear();
    // After clear the default is gone as well, so null finds nothing.
    list.setCurrentFont(TDataRef());
    EXPECT_EQ(list.currentFont(), nullptr);
}

TEST_F(FontTest, DrawingCutsEachLetterFromTheSheet) {
    TTempDir directory;
    const std::string sheet = directory.file("font.png");
    // 12 pixels hold the three letters exactly: 3 + 4 + 5.
    ASSERT_TRUE(writeFixturePicture(sheet, 12, 10, 0xff00ff00));
    TRecordingGraphics renderer;
    TRendererGuard current(&renderer);
    // The view is global. Scene and window are made equal and unscrolled, so that draw positions
    // come out as the ones passed in; the reset at the end clears this for later tests.
    currentView.reset();
    currentView.width = currentView.sceneWidth = 640;
    currentView.height = currentView.sceneHeight = 480;
    currentView.positionX = currentView.positionY = currentView.scrollX = currentView.scrollY = 0;
    currentView.viewRect = TRect{0, 0, 639, 479};
    TDataRef record = font("abc", 3);
    TSpriteDef picture;
    picture.setPath(TFilePath(sheet));
    picture.setRect(TRect{0, 0, 11, 9});
    record.setSprite(XmlId::FontSprite, picture);
    TFontList list;
    list.load({record});
    list.setDefaultFont(record);
    list.setCurrentFont(TDataRef());
    list.drawText("", 0, 0);
    EXPECT_TRUE(renderer.draws.empty());
    // The space moves the pen without a draw: b at 100, then 5 for b and 4 for the space put c at
    // 109. The new line starts at 50 + 10 + 2 = 62.
    list.drawText("b c\na", 100, 50);
    ASSERT_EQ(renderer.draws.size(), 3u);
    const TRect sources[] = {{3, 0, 6, 9}, {7, 0, 11, 9}, {0, 0, 2, 9}};
    const TPoint places[] = {{100, 50}, {109, 50}, {100, 62}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(rectEquals(renderer.draws[i].source, sources[i])) << i;
        EXPECT_EQ(renderer.draws[i].destination.left, places[i].x) << i;
        EXPECT_EQ(renderer.draws[i].destination.top, places[i].y) << i;
    }
    renderer.draws.clear();
    // Each offset is taken from the x of the point: 200 - 5 = 195 and 200 - 10 = 190. In the
    // second line c follows b at 190 + 5 = 195.
    list.drawLines({"a", "bc"}, {5, 10}, TPoint{200, 100});
    ASSERT_EQ(renderer.draws.size(), 3u);
    EXPECT_EQ(renderer.draws[0].destination.left, 195);
    EXPECT_EQ(renderer.draws[1].destination.left, 190);
    EXPECT_EQ(renderer.draws[1].destination.top, 112);
    EXPECT_EQ(renderer.draws[2].destination.left, 195);
    list.clear();
    currentView.reset();
}

}  // namespace
