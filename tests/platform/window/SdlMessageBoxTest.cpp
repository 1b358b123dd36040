/*
 * Checks that a message box which cannot open a display writes its caption and text to the given
 * stream and still answers.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/window/NoDisplay.h"
#include "platform/window/ReadAll.h"
#include "platform/window/SdlMessageBox.h"

namespace {

TEST(SdlMessageBox, WithoutADisplayTheTextGoesToTheStreamAndTheFirstButtonAnswers) {
    // Declared before the box, so the display is gone for the box's whole life.
    TNoDisplay noDisplay;
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    TSdlMessageBox box(stream);
    EXPECT_EQ(box.show("GetDC Failed", "Error", kMbOk), kIdOk);
    EXPECT_EQ(box.show("Resolution conflict!\nContinue?", "Korvantine - Warning", kMbYesNo | kMbIconQuestion),
              kIdYes);
    EXPECT_EQ(readAll(stream),
              "Error: GetDC Failed\nKorvantine - Warning: Resolution conflict!\nContinue?\n");
    std::fclose(stream);
}

}  // namespace
