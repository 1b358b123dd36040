#include "platform/d3d9/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <vector>

#include "platform/d3d9/PixelSurface.h"
#include "platform/d3d9/RowBands.h"

namespace {

// A shaded pixel of a triangle costs about as much as this many copied by the span path, for
// the choice of how many row bands to draw in.
constexpr long kShadedPixelCost = 16;

// The first pixel centre at or right of an edge and the first one past its end.
int firstCentre(float edge) {
    return int(std::ceil(edge));
}

std::uint32_t lerpColour(std::uint32_t a, std::uint32_t b, std::uint32_t c, float la, float lb, float lc) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float value = float(a >> shift & 255) * la + float(b >> shift & 255) * lb + float(c >> shift & 255) * lc;
        out |= std::min<std::uint32_t>(255, roundChannel(std::max(0.0f, value))) << shift;
    }
    return out;
}

float edgeFunction(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Top-left rule for a triangle of positive area (clockwise on screen, y down): a pixel on
// an edge belongs to it when the edge is a top edge (horizontal, going right) or a left edge
// (going up).
bool isTopLeft(float ax, float ay, float bx, float by) {
    return (ay == by && bx > ax) || by < ay;
}

}  // namespace

bool TRasterizer::isCulled(float area) const {
    // Area > 0 means clockwise on screen.
    if (state_.cull == TD3DCull::Clockwise) return area > 0;
    if (state_.cull == TD3DCull::CounterClockwise) return area < 0;
    return false;
}

void TRasterizer::writePixel(int x, int y, std::uint32_t colour) {
    const std::uint32_t dest = shader_.isBlending() ? target_.readArgb(x, y) : 0;
    target_.writeArgb(x, y, shader_.blend(colour, dest));
}

// A triangle of positive area ready for edge tests: edge e lies opposite vertex e.
struct TRasterizer::TEdgeSetup {
    const TRasterVertex* v[3];
    bool topLeft[3];
    float area;
    // Whether a colour is the same at every corner, so its blend of them is that colour.
    bool flatDiffuse;
    bool flatSpecular;
    // The pixels tested: columns [x0, x1) of rows [y0, y1), inside the target.
    int x0, x1, y0, y1;

    float edgeValue(int e, int x, int y) const {
        const TRasterVertex& p = *v[(e + 1) % 3];
        const TRasterVertex& q = *v[(e + 2) % 3];
        return edgeFunction(p.x, p.y, q.x, q.y, float(x), float(y));
    }

    bool isInside(int e, int x, int y) const {
        const float w = edgeValue(e, x, y);
        return w > 0 || (w == 0 && topLeft[e]);
    }

    // The run [first, end) of row y's pixels inside. Along a row an edge's value moves one
    // way only (the float operations keep their order), so the pixels inside an edge are a
    // prefix or a suffix of the row, found by halving.
    void run(int y, int& first, int& end) const {
        first = x0;
        end = x1;
        for (int e = 0; e < 3 && first < end; ++e) {
            const float rise = v[(e + 2) % 3]->y - v[(e + 1) % 3]->y;
            if (rise == 0) {
                if (!isInside(e, first, y)) end = first;
                continue;
            }
            // An edge running down the screen has its inside first: its first pixel outside ends
            // the run.
            const bool prefix = rise > 0;
            int low = first, high = end;
            while (low < high) {
                const int mid = low + (high - low) / 2;
                if (isInside(e, mid, y) == prefix) low = mid + 1;
                else high = mid;
            }
            if (prefix) end = low;
            else first = low;
        }
    }

    // The barycentric weights of pixel centre (x, y), inside, in w[0..2] (w[3] is spare).
    void weights(int x, int y, float (&w)[4]) const {
        // One division for the three, each lane as it would be alone.
        const __m128 values = _mm_set_ps(0, edgeValue(2, x, y), edgeValue(1, x, y), edgeValue(0, x, y));
        _mm_storeu_ps(w, _mm_div_ps(values, _mm_set1_ps(area)));
    }
};

void TRasterizer::shadeTrianglePixel(int x, int y, const TEdgeSetup& setup, const float* l) {
    const TRasterVertex* const* v = setup.v;
    float u[2] = {0, 0}, tv[2] = {0, 0};
    for (int s = 0; s < shader_.coordinateSets(); ++s) {
        u[s] = v[0]->u[s] * l[0] + v[1]->u[s] * l[1] + v[2]->u[s] * l[2];
        tv[s] = v[0]->v[s] * l[0] + v[1]->v[s] * l[1] + v[2]->v[s] * l[2];
    }
    const std::uint32_t diffuse = setup.flatDiffuse ? v[0]->diffuse
                                                    : lerpColour(v[0]->diffuse, v[1]->diffuse, v[2]->diffuse, l[0], l[1], l[2]);
    const std::uint32_t specular =
        setup.flatSpecular ? v[0]->specular
                           : lerpColour(v[0]->specular, v[1]->specular, v[2]->specular, l[0], l[1], l[2]);
    writePixel(x, y, shader_.shade(diffuse, specular, u, tv));
}

bool TRasterizer::setUpTriangle(const TRasterVertex& a, const TRasterVertex& b, const TRasterVertex& c,
                                TEdgeSetup& setup) const {
    const float area = edgeFunction(a.x, a.y, b.x, b.y, c.x, c.y);
    if (area == 0 || isCulled(area)) return false;
    setup = TEdgeSetup{{&a, &b, &c}, {}, std::fabs(area), a.diffuse == b.diffuse && a.diffuse == c.diffuse,
                       a.specular == b.specular && a.specular == c.specular, 0, 0, 0, 0};
    if (area < 0) std::swap(setup.v[1], setup.v[2]);
    for (int e = 0; e < 3; ++e) {
        const TRasterVertex& p = *setup.v[(e + 1) % 3];
        const TRasterVertex& q = *setup.v[(e + 2) % 3];
        setup.topLeft[e] = isTopLeft(p.x, p.y, q.x, q.y);
    }
    setup.x0 = std::max(0, firstCentre(std::min({a.x, b.x, c.x})));
    setup.x1 = std::min(target_.width(), firstCentre(std::max({a.x, b.x, c.x})) + 1);
    setup.y0 = std::max(0, firstCentre(std::min({a.y, b.y, c.y})));
    setup.y1 = std::min(target_.height(), firstCentre(std::max({a.y, b.y, c.y})) + 1);
    return setup.x0 < setup.x1 && setup.y0 < setup.y1;
}

void TRasterizer::fillTriangle(const TEdgeSetup& setup, int band, int bands) {
    const int firstRow = setup.y0 + ((band - setup.y0 % bands) + bands) % bands;
    for (int y = firstRow; y < setup.y1; y += bands) {
        int first = 0, end = 0;
        setup.run(y, first, end);
        for (int x = first; x < end; ++x) {
            float l[4];
            setup.weights(x, y, l);
            shadeTrianglePixel(x, y, setup, l);
        }
    }
}

void TRasterizer::drawTriangle(const TRasterVertex& a, const TRasterVertex& b, const TRasterVertex& c) {
    TEdgeSetup setup;
    if (setUpTriangle(a, b, c, setup)) fillTriangle(setup, 0, 1);
}

void TRasterizer::drawTriangles(const TRasterVertex* vertices, int count) {
    std::vector<TEdgeSetup> setups;
    setups.reserve(std::size_t(count));
    long pixels = 0;
    for (int i = 0; i < count; ++i) {
        const TRasterVertex* t = vertices + 3 * i;
        TEdgeSetup setup;
        if (t[0].clipped || t[1].clipped || t[2].clipped || !setUpTriangle(t[0], t[1], t[2], setup)) continue;
        setups.push_back(setup);
        pixels += long(setup.x1 - setup.x0) * (setup.y1 - setup.y0);
    }
    if (setups.empty()) return;
    // Bands keep every pixel's triangles in their order, so the result is the same however
    // many there are.
    forEachRowInterleave(target_.height(), pixels * kShadedPixelCost, [&](int band, int bands) {
        for (const TEdgeSetup& setup : setups) fillTriangle(setup, band, bands);
    });
}

void TRasterizer::drawQuadStrip(const TRasterVertex& a, const TRasterVertex& b, const TRasterVertex& c,
                                const TRasterVertex& d) {
    if (drawRectangle(a, d, b, c)) return;
    drawTriangle(a, b, c);
    drawTriangle(b, d, c);
}

// a and d are opposite corners, b and c the two others; a rectangle needs b and c to share
// x or y with a, colours equal everywhere, and u along x, v along y.
bool TRasterizer::drawRectangle(const TRasterVertex& a, const TRasterVertex& d, const TRasterVertex& b,
                                const TRasterVertex& c) {
    const TRasterVertex& sameX = b.x == a.x ? b : c;
    const TRasterVertex& sameY = b.x == a.x ? c : b;
    const bool axisAligned = sameX.x == a.x && sameY.y == a.y && d.x == sameY.x && d.y == sameX.y;
    if (!axisAligned || a.x == d.x || a.y == d.y) return false;
    for (const TRasterVertex* p : {&b, &c, &d}) {
        if (p->diffuse != a.diffuse || p->specular != a.specular) return false;
    }
    for (int s = 0; s < 2; ++s) {
        if (sameX.u[s] != a.u[s] || sameY.v[s] != a.v[s] || d.u[s] != sameY.u[s] || d.v[s] != sameX.v[s]) return false;
    }
    if (state_.cull != TD3DCull::None) return false;
    const float left = std::min(a.x, d.x), right = std::max(a.x, d.x);
    const float top = std::min(a.y, d.y), bottom = std::max(a.y, d.y);
    const TRasterVertex& l = a.x < d.x ? a : d;
    const TRasterVertex& t = a.y < d.y ? a : d;
    const TRasterVertex& r = a.x < d.x ? d : a;
    const TRasterVertex& btm = a.y < d.y ? d : a;
    const int x0 = std::max(0, firstCentre(left)), x1 = std::min(target_.width(), firstCentre(right));
    const int y0 = std::max(0, firstCentre(top)), y1 = std::min(target_.height(), firstCentre(bottom));
    if (x0 >= x1 || y0 >= y1) return true;
    if (isTextureCopy(a)) {
        copyRectangle(x0, x1, y0, y1, l, r, t, btm, left, right, top, bottom);
        return true;
    }
    const int count = x1 - x0;
    std::vector<float> us(std::size_t(count) * 2);
    for (int i = 0; i < count; ++i) {
        const float fx = (float(x0 + i) - left) / (right - left);
        for (int s = 0; s < 2; ++s) us[std::size_t(s) * count + i] = l.u[s] + (r.u[s] - l.u[s]) * fx;
    }
    for (int y = y0; y < y1; ++y) {
        const float fy = (float(y) - top) / (bottom - top);
        const float v[2] = {t.v[0] + (btm.v[0] - t.v[0]) * fy, t.v[1] + (btm.v[1] - t.v[1]) * fy};
        for (int i = 0; i < count; ++i) {
            const float uu[2] = {us[std::size_t(i)], us[std::size_t(count + i)]};
            writePixel(x0 + i, y, shader_.shade(a.diffuse, a.specular, uu, v));
        }
    }
    return true;
}

bool TRasterizer::isTextureCopy(const TRasterVertex& colours) const {
    return shader_.isTextureCopy() && colours.diffuse == 0xFFFFFFFFu && target_.bytesPerPixel() == 4 &&
           state_.stages[0].texture->bytesPerPixel() == 4 && (!shader_.isBlending() || shader_.isAlphaOver());
}

namespace {

// Blends a row of texels over out by their alpha.
void blendRow(std::uint32_t* out, const std::uint32_t* texels, const int* columns, int count, std::uint32_t fill) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t texel = texels[columns[i]];
        const std::uint32_t alpha = texel >> 24;
        if (alpha == 0) continue;
        out[i] = (alpha == 255 ? texel : blendOver(texel, out[i])) | fill;
    }
}

// The wrapped texel index of a point-sampled coordinate.
int texelIndex(float coordinate, int size) {
    const int i = int(std::floor(coordinate * float(size))) % size;
    return i < 0 ? i + size : i;
}

}  // namespace

// The span path of a point-sampled texture copied or blended by its alpha: texel columns are
// found once per rectangle, texel rows once per row.
void TRasterizer::copyRectangle(int x0, int x1, int y0, int y1, const TRasterVertex& l, const TRasterVertex& r,
                                const TRasterVertex& t, const TRasterVertex& b, float left, float right, float top,
                                float bottom) {
    const TPixelSurface& texture = *state_.stages[0].texture;
    const int count = x1 - x0;
    std::vector<int> columns(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float fx = (float(x0 + i) - left) / (right - left);
        columns[std::size_t(i)] = texelIndex(l.u[0] + (r.u[0] - l.u[0]) * fx, texture.width());
    }
    const bool blending = shader_.isBlending();
    bool consecutive = true;
    for (int i = 1; i < count && consecutive; ++i) consecutive = columns[std::size_t(i)] == columns[0] + i;
    // The fourth byte of an X8R8G8B8 target means nothing; it is set only where it is cheap.
    const std::uint32_t fill = target_.format() == TD3DFormat::X8R8G8B8 ? 0xFF000000u : 0;
    const auto rowsOf = [&](int bandFirst, int bandEnd) {
        for (int y = bandFirst; y < bandEnd; ++y) {
            const float fy = (float(y) - top) / (bottom - top);
            const int row = texelIndex(t.v[0] + (b.v[0] - t.v[0]) * fy, texture.height());
            const auto* texels = reinterpret_cast<const std::uint32_t*>(texture.row(row));
            auto* out = reinterpret_cast<std::uint32_t*>(target_.row(y)) + x0;
            if (!blending && consecutive) {
                std::memcpy(out, texels + columns[0], std::size_t(count) * 4);
            } else if (!blending) {
                for (int i = 0; i < count; ++i) out[i] = texels[columns[std::size_t(i)]] | fill;
            } else {
                blendRow(out, texels, columns.data(), count, fill);
            }
        }
    };
    forEachRowBand(y0, y1, count, rowsOf);
}

void TRasterizer::drawLine(const TRasterVertex& a, const TRasterVertex& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const int steps = int(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
    for (int i = 0; i < steps; ++i) {
        const float f = (float(i) + 0.5f) / float(steps);
        const int x = int(std::floor(a.x + dx * f + 0.5f)), y = int(std::floor(a.y + dy * f + 0.5f));
        if (x < 0 || y < 0 || x >= target_.width() || y >= target_.height()) continue;
        const std::uint32_t diffuse = lerpColour(a.diffuse, b.diffuse, 0, 1 - f, f, 0);
        const float u[2] = {0, 0}, v[2] = {0, 0};
        writePixel(x, y, shader_.shade(diffuse, 0, u, v));
    }
}
