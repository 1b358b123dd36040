#pragma once

#include <functional>
#include <string>
#include <vector>

#include "graphics/RecordingGraphics.h"
#include "media/MovieFixtures.h"
#include "platform/media/BitmapHeader.h"

// The recording renderer, also recording the movie frames drawn: where, and the picture
// (top row first). onFrame, when set, runs after each frame with its number from 0.
class TRecordingVideoGraphics : public TRecordingGraphics {
public:
    struct TVideoFrame {
        TRect source;
        TRect destination;
        std::string picture;
    };

    bool openVideo(int width, int height) override {
        opened.push_back(std::to_string(width) + "x" + std::to_string(height));
        return true;
    }
    bool closeVideo() override {
        ++closed;
        return true;
    }
    bool drawVideoFrame(const TBitmapHeader& header, const TRect& source, const TRect& destination,
                        const std::uint8_t* bits) override {
        frames.push_back({source, destination, topDown(header, bits)});
        if (onFrame) onFrame(static_cast<int>(frames.size()) - 1);
        return true;
    }

    std::vector<std::string> opened;
    int closed = 0;
    std::vector<TVideoFrame> frames;
    std::function<void(int)> onFrame;
};
