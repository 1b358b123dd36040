#pragma once

#include <cstdint>

class TD3DDevice;

// The current renderer as the movie presenter sees it: its Direct3D device (null on the
// other back ends) and its clear. The layer that owns the renderer implements it.
class TMovieRenderer {
public:
    virtual ~TMovieRenderer() = default;
    // The device (borrowed); null when the renderer has none.
    virtual TD3DDevice* getDevice() = 0;
    // Fills the back buffer with a colour of the form 0x00BBGGRR.
    virtual void clear(uint32_t colour) = 0;
};
