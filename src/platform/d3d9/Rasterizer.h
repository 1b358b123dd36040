#pragma once

#include "platform/d3d9/PixelShader.h"
#include "platform/d3d9/RasterState.h"

class TPixelSurface;

// Fills pixels of a render target: triangles with the top-left rule and pixel centres at
// integer coordinates, 1-pixel lines, and (through the triangle path) point sprites. A
// triangle pair that forms an axis-aligned textured rectangle, as every sprite does, takes a
// span path without per-pixel edge tests; it covers exactly the pixels the triangles would.
class TRasterizer {
public:
    TRasterizer(TPixelSurface& target, const TRasterState& state) : target_(target), state_(state), shader_(state) {}

    void drawTriangle(const TRasterVertex& a, const TRasterVertex& b, const TRasterVertex& c);
    // Draws a triangle list, vertices 3i to 3i + 2 for each of count, dropping those with a
    // clipped vertex; large lists are drawn in row bands on several threads.
    void drawTriangles(const TRasterVertex* vertices, int count);
    // Draws the strip a, b, c, d (triangles a-b-c and b-c-d): by the span path when it is an
    // axis-aligned rectangle with texture coordinates along its axes, else as two triangles.
    void drawQuadStrip(const TRasterVertex& a, const TRasterVertex& b, const TRasterVertex& c, const TRasterVertex& d);
    void drawLine(const TRasterVertex& a, const TRasterVertex& b);

private:
    struct TEdgeSetup;

    bool isCulled(float area) const;
    // The edges and box of triangle a, b, c; false when it is culled or covers no pixel.
    bool setUpTriangle(const TRasterVertex& a, const TRasterVertex& b, const TRasterVertex& c,
                       TEdgeSetup& setup) const;
    // Fills the pixels of setup's triangle in the rows y with y % bands == band.
    void fillTriangle(const TEdgeSetup& setup, int band, int bands);
    bool drawRectangle(const TRasterVertex& a, const TRasterVertex& d, const TRasterVertex& b, const TRasterVertex& c);
    bool isTextureCopy(const TRasterVertex& colours) const;
    void copyRectangle(int x0, int x1, int y0, int y1, const TRasterVertex& l, const TRasterVertex& r,
                       const TRasterVertex& t, const TRasterVertex& b, float left, float right, float top, float bottom);
    void shadeTrianglePixel(int x, int y, const TEdgeSetup& setup, const float* l);
    void writePixel(int x, int y, std::uint32_t colour);

    TPixelSurface& target_;
    const TRasterState& state_;
    TPixelShader shader_;
};
