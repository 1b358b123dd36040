#pragma once

#include <cstdint>
#include <deque>
#include <set>

#include "platform/d3d9/D3DTypes.h"

// Faults a test asks the software device to show. Everything is off by default: the device
// then behaves as a sound adapter would.
struct TD3DFaults {
    bool unavailable = false;                   // no Direct3D 9 at all
    std::set<TD3DFormat> refusedFormats;        // CheckDeviceFormat refuses these
    TD3DCaps caps{64.0f, kD3DFvfCapsPSize, kD3DCaps2FullScreenGamma};
    bool failDisplayMode = false;               // GetAdapterDisplayMode fails
    bool failCaps = false;                      // GetDeviceCaps fails
    int failCreateDevice = 0;                   // so many CreateDevice calls fail
    std::deque<TD3DResult> presentResults;      // Present answers these first, then as usual
    int lostFrames = 0;                         // TestCooperativeLevel answers DEVICELOST so often after a loss
    int failResets = 0;                         // so many Reset calls fail
    int failLocks = 0;                          // so many locks (buffers, textures, surfaces) fail
    int failCreates = 0;                        // so many resource creations fail
    bool failFrontBuffer = false;               // GetFrontBufferData fails
    bool eightBitGamma = false;                 // the adapter's ramp holds 8-bit values

    // Counts one use of a fault counter down; true when the use is to fail.
    static bool take(int& counter) {
        if (counter <= 0) return false;
        --counter;
        return true;
    }
};
