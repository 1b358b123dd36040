#pragma once

#include "media/MovieRenderer.h"

// The current renderer as the movie presenter sees it: the Direct3D back end's device, none on
// the others (whose movies then take the low-level player).
class TCurrentMovieRenderer : public TMovieRenderer {
public:
    TD3DDevice* getDevice() override;
    void clear(uint32_t colour) override;
};
