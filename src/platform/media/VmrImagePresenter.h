#pragma once

#include <cstdint>

class TD3DSurface;

// The presenter of the renderless video renderer: told when frames begin and end, and handed
// each finished frame's surface. All its calls come on the game's thread.
class TVmrImagePresenter {
public:
    virtual ~TVmrImagePresenter() = default;
    virtual int32_t StartPresenting() = 0;
    virtual int32_t StopPresenting() = 0;
    // Shows the frame in surface (borrowed for the call).
    virtual int32_t PresentImage(TD3DSurface* surface) = 0;
};
