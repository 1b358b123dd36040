/*
 * Draws one scene of 200 blended triangles twice, once as a whole list and once triangle by
 * triangle, and compares the two images pixel by pixel. A fixed pseudo-random sequence makes the
 * vertices once, and both rasterizers read that same vector and the same state, so a difference
 * can only come from how the list is drawn. Blending makes the result depend on drawing order,
 * which is what a list split over threads has to preserve.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/d3d9/PixelSurface.h"
#include "platform/d3d9/RasterState.h"
#include "platform/d3d9/Rasterizer.h"

namespace {

constexpr int kSize = 512;
constexpr int kTriangles = 200;

// Numbers of a fixed sequence, so both draws get the same scene.
class TSequence {
public:
    std::uint32_t next() {
        // Unsigned arithmetic wraps modulo 2^32 here. The shift drops the low bits, which repeat
        // with short periods in such a generator, and leaves a 24-bit value.
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    // Steps of a sixteenth of a pixel. With range 552 the values run from -20 to 531.9375, so
    // triangles can cross the edges of the 512-pixel surface.
    float coordinate(int range) { return float(next() % (range * 16)) / 16.0f - 20.0f; }

private:
    std::uint32_t state_ = 12345;
};

TPixelSurface checkeredTexture() {
    TPixelSurface texture(16, 16, TD3DFormat::A8R8G8B8);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            texture.writeArgb(x, y, ((x + y) % 2 ? 0x80FF4020u : 0xFF20C0FFu) + std::uint32_t(x * 4));
    return texture;
}

// Texture times diffuse, texture alpha, blended over what is there: the order of the
// triangles shows in every overlapping pixel.
TRasterState particleLikeState(const TPixelSurface& texture) {
    TRasterState state;
    TRasterStage& stage = state.stages[0];
    // Only the address is kept, so the texture must outlive the state.
    stage.texture = &texture;
    stage.linearFilter = true;
    stage.state[int(TD3DStageState::ColorOp)] = std::uint32_t(TD3DTextureOp::Modulate);
    stage.state[int(TD3DStageState::ColorArg1)] = D3DTa::kTexture;
    stage.state[int(TD3DStageState::ColorArg2)] = D3DTa::kDiffuse;
    stage.state[int(TD3DStageState::AlphaOp)] = std::uint32_t(TD3DTextureOp::SelectArg1);
    stage.state[int(TD3DStageState::AlphaArg1)] = D3DTa::kTexture;
    for (int i = 1; i < kD3DStageCount; ++i) {
        state.stages[i].state[int(TD3DStageState::ColorOp)] = std::uint32_t(TD3DTextureOp::Disable);
        state.stages[i].state[int(TD3DStageState::AlphaOp)] = std::uint32_t(TD3DTextureOp::Disable);
    }
    state.alphaBlend = true;
    state.srcBlend = TD3DBlend::SrcAlpha;
    state.destBlend = TD3DBlend::InvSrcAlpha;
    state.cull = TD3DCull::None;
    return state;
}

std::vector<TRasterVertex> overlappingTriangles() {
    TSequence sequence;
    std::vector<TRasterVertex> vertices(3 * kTriangles);
    for (TRasterVertex& vertex : vertices) {
        vertex.x = sequence.coordinate(kSize + 40);
        vertex.y = sequence.coordinate(kSize + 40);
        // The 24-bit number fills red, green and blue without touching the opaque alpha.
        vertex.diffuse = 0xFF000000u | sequence.next();
        vertex.u[0] = float(sequence.next() % 64) / 16.0f;
        vertex.v[0] = float(sequence.next() % 64) / 16.0f;
    }
    return vertices;
}

}  // namespace

TEST(RasterizerTest, ATriangleListOnSeveralThreadsDrawsAsItsTrianglesOneByOne) {
    const TPixelSurface texture = checkeredTexture();
    const TRasterState state = particleLikeState(texture);
    const std::vector<TRasterVertex> vertices = overlappingTriangles();
    TPixelSurface listed(kSize, kSize, TD3DFormat::A8R8G8B8);
    TPixelSurface single(kSize, kSize, TD3DFormat::A8R8G8B8);

    TRasterizer(listed, state).drawTriangles(vertices.data(), kTriangles);
    TRasterizer oneByOne(single, state);
    for (int i = 0; i < kTriangles; ++i)
        oneByOne.drawTriangle(vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]);

    int differing = 0, drawn = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            differing += listed.readArgb(x, y) != single.readArgb(x, y);
            drawn += single.readArgb(x, y) != 0;
        }
    EXPECT_EQ(differing, 0);
    // Two empty images would match as well, so more than 131072 pixels must hold something.
    EXPECT_GT(drawn, kSize * kSize / 2);
}
