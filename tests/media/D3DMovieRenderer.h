#pragma once

#include "graphics/d3d9/GraphicsD3D.h"
#include "media/MovieRenderer.h"

// The Direct3D renderer as the movie player sees it, as the game wires it.
class TD3DMovieRenderer : public TMovieRenderer {
public:
    explicit TD3DMovieRenderer(TGraphicsD3D& graphics) : graphics_(graphics) {}
    TD3DDevice* getDevice() override { return graphics_.getDevice(); }
    void clear(uint32_t colour) override { graphics_.clear(colour); }

private:
    TGraphicsD3D& graphics_;
};
