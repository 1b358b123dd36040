#pragma once

#include <cstdio>

#include "platform/window/MessageBox.h"

// Message boxes drawn by SDL. Where no box can be shown (no display), the caption and text go
// to a stream instead and the box answers its first button, as if the player had taken the
// default.
class TSdlMessageBox : public TMessageBox {
public:
    // fallback is borrowed; stderr unless a test gives another stream.
    explicit TSdlMessageBox(std::FILE* fallback = stderr) : fallback_(fallback) {}

    int show(const std::string& text, const std::string& caption, unsigned style) override;

private:
    std::FILE* fallback_;
};
