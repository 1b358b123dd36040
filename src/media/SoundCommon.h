#pragma once

#include <cstdint>

class TSoundEventPoster;

// What both sound players share: the node id counter, the window that receives the graph
// events, and the mapping of the game's volume and balance to the platform's units.
class TSoundCommon {
public:
    // lastId + 1, stored back: 1 for the first node.
    int32_t nextId() { return ++lastId; }

    // Volume 0..100 (negative: 100) to an attenuation in hundredths of a decibel:
    // (v - 100) x 35, clamped to -3500..0.
    static int32_t mapVolume(int32_t volume);
    // Balance -100..100 to a pan in hundredths of a decibel: x 100, clamped to +-10000.
    static int32_t mapPan(int32_t balance);
    // Logs the text of a known platform result code (nothing for others); always true.
    static bool logResult(int32_t code);

    int32_t lastId = 0;
    TSoundEventPoster* window = nullptr;  // borrowed
};
