#pragma once

#include "platform/d3d9/D3DTypes.h"
#include "platform/ddraw/DDrawTypes.h"

class TPresentTarget;

// Faults a test asks the DirectDraw layer to show; off by default.
struct TDDFaults {
    bool unavailable = false;  // no DirectDraw at all
    bool failCaps = false;     // GetCaps fails
    std::uint32_t caps2 = DDCaps2::kPrimaryGamma | DDCaps2::kWideSurfaces;
    bool failDisplayMode = false;  // SetDisplayMode fails
    int failCreates = 0;           // so many surface creations fail (any memory)
    int failVideoMemory = 0;       // so many video-memory creations fail
    int failLocks = 0;             // so many locks fail
};

// Counts of calls, so that tests see what reached the surfaces.
struct TDDCounters {
    int bltFast = 0;
    int blt = 0;
    int colourFills = 0;
    int flips = 0;
    int locks = 0;
    int gammaSets = 0;
    int videoSurfaces = 0;   // surfaces made in video memory
    int systemSurfaces = 0;  // surfaces made in system memory
    int liveSurfaces = 0;    // surfaces not yet released
    int liveObjects = 0;     // DirectDraw objects and clippers not yet released
};

// The machine DirectDraw runs on: the desktop's size and format, the display mode a full-screen
// program set, the target that shows the visible surface, faults and counters. Borrowed by
// every DirectDraw object and surface; it must outlive them.
class TDDPlatform {
public:
    TDDPlatform(TPresentTarget& target, int desktopWidth, int desktopHeight,
                TD3DFormat desktopFormat = TD3DFormat::X8R8G8B8)
        : target_(target), desktop_{desktopWidth, desktopHeight, 60, desktopFormat}, display_(desktop_) {}

    TPresentTarget& getTarget() const { return target_; }
    const TD3DDisplayMode& getDesktop() const { return desktop_; }
    // The mode the screen is in now: the desktop's unless a full-screen program changed it.
    const TD3DDisplayMode& getDisplay() const { return display_; }
    void setDisplay(const TD3DDisplayMode& mode) { display_ = mode; }
    TDDFaults& faults() { return faults_; }
    TDDCounters& counters() { return counters_; }

private:
    TPresentTarget& target_;
    TD3DDisplayMode desktop_;
    TD3DDisplayMode display_;
    TDDFaults faults_;
    TDDCounters counters_;
};
