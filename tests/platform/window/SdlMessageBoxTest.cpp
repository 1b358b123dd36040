#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/window/SdlMessageBox.h"

namespace {

// Takes the display away while it lives, so that no box can be drawn.
class TNoDisplay {
public:
    TNoDisplay() {
        const char* display = std::getenv("DISPLAY");
        if (display) saved_ = display, hadDisplay_ = true;
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    ~TNoDisplay() {
        if (hadDisplay_) setenv("DISPLAY", saved_.c_str(), 1);
    }

private:
    std::string saved_;
    bool hadDisplay_ = false;
};

std::string readAll(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += char(c);
    return text;
}

TEST(SdlMessageBox, WithoutADisplayTheTextGoesToTheStreamAndTheFirstButtonAnswers) {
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
