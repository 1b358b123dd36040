#pragma once

#include <string>
#include <vector>

#include "base/Log.h"

// Collects every log message while it lives, then restores the previous sink.
class TLogCapture : public TLogSink {
public:
    TLogCapture() : previous_(setLogSink(this)) {}
    ~TLogCapture() override { setLogSink(previous_); }
    TLogCapture(const TLogCapture&) = delete;
    TLogCapture& operator=(const TLogCapture&) = delete;

    void write(const std::string& text) override { text_ += text; }

    // Everything logged so far, line ends included.
    const std::string& text() const { return text_; }
    // The logged text split at line ends (a last line without one counts too).
    std::vector<std::string> lines() const;
    bool contains(const std::string& part) const { return text_.find(part) != std::string::npos; }
    void clear() { text_.clear(); }

private:
    TLogSink* previous_;
    std::string text_;
};
