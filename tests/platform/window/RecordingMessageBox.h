#pragma once

#include <string>
#include <vector>

#include "platform/window/MessageBox.h"

// A message box for tests: keeps every box shown and answers a set button.
class TRecordingMessageBox : public TMessageBox {
public:
    struct TShown {
        std::string text;
        std::string caption;
        unsigned style;
    };

    int show(const std::string& text, const std::string& caption, unsigned style) override {
        shown.push_back({text, caption, style});
        return answer;
    }

    std::vector<TShown> shown;
    int answer = kIdOk;
};
