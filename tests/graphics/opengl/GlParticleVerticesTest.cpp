/*
 * Checks the vertex lists built from an emitter's particles before they reach OpenGL, so no window
 * or context is needed: four vertices for a quad, two for a line. Each scene is loaded with one
 * emitter, whose particles are then overwritten by setParticles, and the positions, texture
 * coordinates, colours or order that come back are compared.
 */
#include <gtest/gtest.h>

#include "graphics/opengl/GlParticleVertices.h"
#include "graphics/opengl/ParticleScene.h"

namespace {

TEST(GlParticleVerticesTest, AQuadTakesItsTileFromTheGridOverThePartThePictureFills) {
    TParticleScene scene;
    scene.addEmitter(1, 1, 1, 4, 2);
    ASSERT_TRUE(scene.load());
    TParticleEmitter& emitter = scene.system.getEmitter(0);
    // The particle size 0.5 is half the width, and the aspect divides it for the height, 0.5 / 2 =
    // 0.25: x runs from 0.5 to 1.5 and y from 1.75 to 2.25.
    emitter.setTileAspect(2.0f);
    setParticles(emitter, {{1.0f, 2.0f, 3.0f, 0.5f, 0x123456, {3, 1}}});
    // A 48 x 24 picture in a 64 x 32 texture fills three quarters of it each way.
    const std::vector<TGlQuadVertex> vertices =
        buildQuadVertices(emitter, TGlTileGrid::make(4, 2, 0.75f, 0.75f));
    ASSERT_EQ(vertices.size(), 4u);
    // Corners run clockwise from the top left. Tile (3, 1) starts at u = 3 * 0.75 / 4 = 0.5625 and
    // v = 0.75 / 2 = 0.375 and ends at 0.75 both ways. These values are exact in binary, which
    // allows EXPECT_EQ.
    const float expected[4][4] = {{0.5f, 2.25f, 0.5625f, 0.375f},
                                  {1.5f, 2.25f, 0.75f, 0.375f},
                                  {1.5f, 1.75f, 0.75f, 0.75f},
                                  {0.5f, 1.75f, 0.5625f, 0.75f}};
    for (int corner = 0; corner < 4; ++corner) {
        const TGlQuadVertex& vertex = vertices[corner];
        EXPECT_EQ(vertex.x, expected[corner][0]) << corner;
        EXPECT_EQ(vertex.y, expected[corner][1]) << corner;
        EXPECT_EQ(vertex.z, 3.0f) << corner;
        EXPECT_EQ(vertex.u, expected[corner][2]) << corner;
        EXPECT_EQ(vertex.v, expected[corner][3]) << corner;
        // The particle colour has red in bits 16 to 23; the vertex takes red first and a full
        // alpha.
        const std::uint8_t colour[4] = {0x12, 0x34, 0x56, 255};
        EXPECT_EQ(std::vector<std::uint8_t>(vertex.colour, vertex.colour + 4),
                  std::vector<std::uint8_t>(colour, colour + 4));
    }
}

// The first corner's depth of each quad, in drawing order.
std::vector<float> depths(const std::vector<TGlQuadVertex>& vertices) {
    std::vector<float> result;
    for (std::size_t i = 0; i < vertices.size(); i += 4) result.push_back(vertices[i].z);
    return result;
}

// A greater z is farther away. Materials 1 and 2 keep the slot order, which is neither ascending
// nor descending here, so a sort would be noticed.
TEST(GlParticleVerticesTest, OnlyMaterialZeroDrawsTheFarthestFirst) {
    for (int material : {0, 1, 2}) {
        TParticleScene scene;
        scene.addEmitter(1, material, 4);
        ASSERT_TRUE(scene.load());
        TParticleEmitter& emitter = scene.system.getEmitter(0);
        setParticles(emitter, {{0, 0, 0.5f, 0.1f, 0, {0, 0}},
                               {0, 0, -1.0f, 0.1f, 0, {0, 0}},
                               {0, 0, 2.0f, 0.1f, 0, {0, 0}},
                               {0, 0, -3.0f, 0.1f, 0, {0, 0}}});
        const std::vector<float> order = depths(buildQuadVertices(emitter, TGlTileGrid::make(1, 1)));
        const std::vector<float> expected = material == 0 ? std::vector<float>{2.0f, 0.5f, -1.0f, -3.0f}
                                                          : std::vector<float>{0.5f, -1.0f, 2.0f, -3.0f};
        EXPECT_EQ(order, expected) << material;
    }
}

TEST(GlParticleVerticesTest, ALineRunsFromThePositionToTheSecondPoint) {
    TParticleScene scene;
    scene.addEmitter(2, 0, 2);
    ASSERT_TRUE(scene.load());
    TParticleEmitter& emitter = scene.system.getEmitter(0);
    setParticles(emitter, {{1, 2, 3, 0.1f, 0xFF0000, {4, 5, 6}}, {7, 8, 9, 0.1f, 0x0000FF, {10, 11, 12}}});
    const std::vector<TGlLineVertex> vertices = buildLineVertices(emitter);
    ASSERT_EQ(vertices.size(), 4u);
    const float expected[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vertices[i].x, expected[i][0]) << i;
        EXPECT_EQ(vertices[i].y, expected[i][1]) << i;
        EXPECT_EQ(vertices[i].z, expected[i][2]) << i;
    }
    // Vertex 1 ends the first line and vertex 2 starts the second, so the colour has to change
    // exactly between them.
    EXPECT_EQ(vertices[1].colour[0], 255);
    EXPECT_EQ(vertices[1].colour[2], 0);
    EXPECT_EQ(vertices[2].colour[0], 0);
    EXPECT_EQ(vertices[2].colour[2], 255);
}

}  // namespace
