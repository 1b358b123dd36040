/*
 * Checks that displayText passes valid UTF-8 through and otherwise reads the whole string as
 * Latin-1: in the cut row the unfinished E2 82 becomes C3 A2 C2 82.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/dialog/DisplayText.h"

namespace {

TEST(DisplayTextTest, UnicodeTextStaysAndAnyOtherIsReadAsLatin1) {
    const struct {
        std::string text;
        std::string shown;
    } rows[] = {
        {"", ""},
        {"Readyport", "Readyport"},
        {"f\xFCr \xC4rzte", "f\xC3\xBCr \xC3\x84rzte"},
        {"f\xC3\xBCr", "f\xC3\xBCr"},
        {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},
        {"cut \xE2\x82", "cut \xC3\xA2\xC2\x82"},
        {"\xC0\x80", "\xC3\x80\xC2\x80"},
        {"\xFF", "\xC3\xBF"},
    };
    for (const auto& row : rows) EXPECT_EQ(displayText(row.text), row.shown) << row.text;
}

}  // namespace
