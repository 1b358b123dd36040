/*
 * Draws particle systems with the OpenGL renderer into a 320 x 200 window and checks the pixels of
 * a snapshot. A test adds emitters and textures to a scene, loads it, and only then overwrites the
 * particles with known ones by setParticles; drawFrame draws the system, and sprites after it if
 * asked, as one frame. The pixel helpers turn world positions into expected window pixels, and
 * boxOf finds what was drawn. Several tests draw sprites after the particles, since both share the
 * OpenGL state and the particles have to leave it as sprites need it.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "graphics/RecordingGraphics.h"
#include "graphics/opengl/GlParticleDrawer.h"
#include "graphics/opengl/GlRig.h"
#include "graphics/opengl/GlTransform.h"
#include "graphics/opengl/ParticleScene.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Under the scene's camera (at z -1, zoom 1) a particle at z 0 is drawn 100 pixels to a world
// unit in both directions, with the origin at the centre of the window.
constexpr float kCameraZ = TParticleScene::kCameraZ;
// Rounds instead of cutting off, because a product such as 100 * 0.6f may come out a little beside
// 60 and would then land one pixel off. For example 0.5 gives 160 + 50 = 210.
int pixelX(float x) {
    return int(std::lround(kWidth / 2 + 100 * x));
}
// World y points up and window rows count down, hence the minus: 0.1 gives row 90.
int pixelY(float y) {
    return int(std::lround(kHeight / 2 - 100 * y));
}

const TColour kRed = makeColour(255, 0, 0);
const TColour kGreen = makeColour(0, 255, 0);
const TColour kBlue = makeColour(0, 0, 255);
const TColour kWhite = makeColour(255, 255, 255);

// Takes the largest difference of the three channels, so a tolerance holds for red, green and blue
// separately.
int maxChannelDistance(TColour a, TColour b) {
    return int(std::max({std::abs(colourRed(a) - colourRed(b)), std::abs(colourGreen(a) - colourGreen(b)),
                         std::abs(colourBlue(a) - colourBlue(b))}));
}

// The box around the pixels of a colour (within tolerance); empty (right < left) without any.
TRect boxOf(const TRgbaPicture& frame, TColour colour, int tolerance = 2) {
    // Starts inside out, so that the first matching pixel sets all four edges. Without a match
    // right stays -1, which a caller can test for. The edges are inclusive: a box 20 pixels wide
    // has right = left + 19.
    TRect box{frame.width, frame.height, -1, -1};
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if ((maxChannelDistance(colourAt(frame, x, y), colour)) <= tolerance)
                box.set(std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                        std::max(box.bottom, y));
    return box;
}

// A window with the OpenGL renderer, a game to make particle systems from and a folder for their
// textures; skipped without a display.
class GraphicsGLParticles : public ::testing::Test {
protected:
    void SetUp() override {
        rig = std::make_unique<TGlRig>(kWidth, kHeight);
        if (rig->ready()) return;
        // With this variable set a missing renderer is a failure, so that a run which is meant to
        // have a display cannot pass by skipping these tests.
        if (std::getenv("PLAYER_REQUIRE_DISPLAY"))
            FAIL() << "no OpenGL renderer on the display the script started";
        GTEST_SKIP() << "no display can be opened";
    }

    // Draws the system (and then the sprites' draws) as one frame and answers the snapshot.
    TRgbaPicture drawFrame(bool& answer, const std::function<void()>& after = {}) {
        // The system is drawn between beginScene and endScene, and the sprites of after follow in
        // the same frame, so they meet whatever OpenGL state the particles leave. The renderer's
        // answer goes out through the reference for the caller to check.
        TGraphicsGL& renderer = rig->renderer();
        renderer.beginScene();
        answer = renderer.drawParticleSystem(scene.system, 0);
        if (after) after();
        renderer.endScene(nullptr);
        return rig->snapshot();
    }
    TRgbaPicture drawFrame() {
        bool answer = false;
        TRgbaPicture frame = drawFrame(answer);
        EXPECT_TRUE(answer);
        return frame;
    }

    std::unique_ptr<TGlRig> rig;
    // Declared after the rig, so that its textures go back to the renderer before it closes.
    TParticleScene scene;
};

TEST_F(GraphicsGLParticles, AFirstEmitterWithoutParticlesStillLetsTheOthersDraw) {
    // The arguments are the particle type (0 points, 1 quads, 2 lines, 3 blended tiles), the
    // material, the number of particles and, where given, the tiles across and down.
    scene.addEmitter(1, 0, 0);
    scene.addEmitter(1, 0, 1);
    ASSERT_TRUE(scene.load());
    EXPECT_EQ(scene.system.getEmitter(0).getLiveCount(), 0);
    // The emitter has no texture, so the quad is filled with the particle's own colour.
    setParticles(scene.system.getEmitter(1), {{0.5f, 0.0f, 0.0f, 0.1f, 0xFF0000, {0, 0}}});
    const TRgbaPicture frame = drawFrame();
    EXPECT_EQ(colourAt(frame, pixelX(0.5f), pixelY(0.0f)), kRed);
}

TEST_F(GraphicsGLParticles, ATextureThatAnotherRendererMadeIsNotUsed) {
    // Declared before the scene loaded with it, so that it is destroyed later and still exists
    // when the scene's textures go.
    TRecordingGraphics other;
    TParticleScene loadedElsewhere;
    TDataRef record = loadedElsewhere.addEmitter(1, 0, 1);
    loadedElsewhere.setTexture(record, 8, 8, [](int, int) { return kRed; });
    {
        // The other renderer is current only while the scene loads, which makes the texture handle
        // one of its own and foreign to the renderer that draws below.
        TRendererGuard current(&other);
        ASSERT_TRUE(loadedElsewhere.load());
    }
    ASSERT_NE(loadedElsewhere.system.getTexture(0).getHandle(), nullptr);
    setParticles(loadedElsewhere.system.getEmitter(0), {{0.0f, 0.0f, 0.0f, 0.1f, 0x00FF00, {0, 0}}});
    TGraphicsGL& renderer = rig->renderer();
    renderer.beginScene();
    // The foreign texture is red and the particle green. Pure green in the frame shows that the
    // quad was drawn untextured in its own colour, and the answer is still true.
    EXPECT_TRUE(renderer.drawParticleSystem(loadedElsewhere.system, 0));
    renderer.endScene(nullptr);
    EXPECT_EQ(colourAt(rig->snapshot(), pixelX(0.0f), pixelY(0.0f)), kGreen);
}

TEST_F(GraphicsGLParticles, TwoTexturedQuadEmittersDrawAndSpritesAfterThemAreInScreenPixels) {
    TDataRef green = scene.addEmitter(1, 0, 1);
    scene.setTexture(green, 16, 16, [](int, int) { return kGreen; });
    TDataRef blue = scene.addEmitter(1, 1, 1);
    scene.setTexture(blue, 16, 16, [](int, int) { return kBlue; });
    ASSERT_TRUE(scene.load());
    ASSERT_NE(scene.system.getTexture(0).getHandle(), nullptr);
    // A white particle leaves the colours of its texture unchanged.
    setParticles(scene.system.getEmitter(0), {{-0.5f, 0.0f, 0.0f, 0.1f, 0xFFFFFF, {0, 0}}});
    setParticles(scene.system.getEmitter(1), {{0.5f, 0.0f, 0.0f, 0.1f, 0xFFFFFF, {0, 0}}});
    TPictureHandle sprite = rig->makeSprite(solidPicture(20, 10, kWhite), false);
    bool answer = false;
    const TRgbaPicture frame = drawFrame(answer, [&] {
        rig->renderer().drawSprite(sprite, 20, 10, false, TRect{0, 0, 19, 9}, TRect{5, 7, 24, 16});
    });
    EXPECT_TRUE(answer);
    // The quad reaches 0.1 to each side of -0.5, which is 10 pixels, so it covers columns 100 to
    // 119 and rows 90 to 109. The 1 is taken off because boxOf gives the last pixel inside and not
    // the edge after it.
    EXPECT_TRUE(rectEquals(boxOf(frame, kGreen),
                           TRect{pixelX(-0.6f), pixelY(0.1f), pixelX(-0.4f) - 1, pixelY(-0.1f) - 1}));
    EXPECT_TRUE(rectEquals(boxOf(frame, kBlue),
                           TRect{pixelX(0.4f), pixelY(0.1f), pixelX(0.6f) - 1, pixelY(-0.1f) - 1}));
    // Tolerance 0 and an exact box: the sprite has to lie at its pixel rectangle, unmoved by the
    // camera the particles were drawn with.
    EXPECT_TRUE(rectEquals(boxOf(frame, kWhite, 0), TRect{5, 7, 24, 16}));
    rig->renderer().destroySprite(sprite);
}

TEST_F(GraphicsGLParticles, SpritesAfterALineEmitterAreTexturedAgain) {
    scene.addEmitter(2, 0, 1);
    ASSERT_TRUE(scene.load());
    setParticles(scene.system.getEmitter(0), {{-0.5f, 0.5f, 0.0f, 0.1f, 0x00FF00, {0.5f, 0.5f, 0.0f}}});
    TRgbaPicture picture = solidPicture(4, 2, kRed);
    // Turns the last column of the red 4 x 2 picture blue by clearing the red byte and filling the
    // blue one; in row 1 the pixel starts at byte (4 + 3) * 4 = 28. Lines are drawn without a
    // texture, and a sprite drawn with texturing still off could not show two colours.
    for (int y = 0; y < 2; ++y)
        picture.pixels[std::size_t(y * 4 + 3) * 4 + 0] = 0,
                                                    picture.pixels[std::size_t(y * 4 + 3) * 4 + 2] = 255;
    TPictureHandle sprite = rig->makeSprite(picture, false);
    bool answer = false;
    const TRgbaPicture frame = drawFrame(answer, [&] {
        rig->renderer().drawSprite(sprite, 4, 2, false, TRect{0, 0, 3, 1}, TRect{10, 180, 13, 181});
    });
    EXPECT_TRUE(answer);
    const TRect line = boxOf(frame, kGreen);
    // The ends may differ by one pixel, as the exact end pixels of a line depend on how it is
    // rasterised. The line is level, so it has to be a single row.
    EXPECT_NEAR(line.left, pixelX(-0.5f), 1);
    EXPECT_NEAR(line.right, pixelX(0.5f), 1);
    EXPECT_NEAR(line.top, pixelY(0.5f), 1);
    EXPECT_EQ(line.bottom, line.top);
    EXPECT_EQ(colourAt(frame, 10, 180), kRed);
    EXPECT_EQ(colourAt(frame, 13, 181), kBlue);
    rig->renderer().destroySprite(sprite);
}

TEST_F(GraphicsGLParticles, TheTileAspectShapesTheQuads) {
    // Quads of size 0.2: 40 pixels wide, and 40 over the aspect high.
    const struct {
        // The aspect is the width of one tile over its height: 64 x 32 as one tile gives 2, split
        // into two tiles across it gives 32 / 32 = 1, and 32 x 64 gives 0.5. The expected heights
        // are therefore 20, 40 and 80 pixels.
        int width, height, across, down;
        float aspect;
        TColour colour;
    } rows[] = {{64, 32, 1, 1, 2.0f, kRed}, {64, 32, 2, 1, 1.0f, kGreen}, {32, 64, 1, 1, 0.5f, kBlue}};
    for (const auto& row : rows) {
        TDataRef record = scene.addEmitter(1, 0, 1, row.across, row.down);
        scene.setTexture(record, row.width, row.height, [&row](int, int) { return row.colour; });
    }
    ASSERT_TRUE(scene.load());
    // The centres lie at columns 80, 160 and 240, so quads 40 pixels wide do not touch and each
    // colour has a box of its own.
    for (int i = 0; i < 3; ++i)
        setParticles(scene.system.getEmitter(i), {{-0.8f + 0.8f * i, 0.0f, 0.0f, 0.2f, 0xFFFFFF, {0, 0}}});
    const TRgbaPicture frame = drawFrame();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(scene.system.getEmitter(i).getTileAspect(), rows[i].aspect);
        const TRect box = boxOf(frame, rows[i].colour);
        EXPECT_NEAR(box.right - box.left + 1, 40, 1) << rows[i].width << " x " << rows[i].height;
        EXPECT_NEAR(box.bottom - box.top + 1, 40 / rows[i].aspect, 1)
            << rows[i].width << " x " << rows[i].height;
    }
}

// Red sits in bits 16 to 23 of a particle colour, while the vertices hold red first. Swapped
// channels would show blue, and quads and lines are built separately, so both are checked.
TEST_F(GraphicsGLParticles, AParticleColourOfRedIsDrawnRedAsAQuadAndAsALine) {
    TDataRef quads = scene.addEmitter(1, 0, 1);
    scene.setTexture(quads, 8, 8, [](int, int) { return kWhite; });
    scene.addEmitter(2, 0, 1);
    ASSERT_TRUE(scene.load());
    setParticles(scene.system.getEmitter(0), {{-0.5f, 0.0f, 0.0f, 0.1f, 0x00FF0000, {0, 0}}});
    setParticles(scene.system.getEmitter(1), {{0.2f, 0.5f, 0.0f, 0.1f, 0x00FF0000, {0.8f, 0.5f, 0.0f}}});
    const TRgbaPicture frame = drawFrame();
    EXPECT_EQ(colourAt(frame, pixelX(-0.5f), pixelY(0.0f)), kRed);
    EXPECT_EQ(colourAt(frame, pixelX(0.5f), pixelY(0.5f)), kRed);
}

// Left half red, right half green: two tiles of 32 x 32.
TColour twoTiles(int x, int) {
    return x < 32 ? kRed : kGreen;
}

TEST_F(GraphicsGLParticles, TheBlendFactorMovesABlendedTileFromTheFirstTileToTheSecond) {
    const struct {
        std::uint32_t blend;
        // A factor byte of 0x80 is 128 of 255, so red keeps 255 - 128 = 127 and green gets 128.
        TColour expected;
    } rows[] = {{0, kRed}, {0xFFFFFFFF, kGreen}, {0x80808080, makeColour(127, 128, 0)}};
    TDataRef record = scene.addEmitter(3, 0, 3, 2, 1);
    scene.setTexture(record, 64, 32, twoTiles);
    ASSERT_TRUE(scene.load());
    std::vector<TParticle> particles;
    // The first extra value carries the blend factor, the next four the two tiles, (0, 0) and (1,
    // 0). The particle colour is blue but no expected colour contains blue: textured blended tiles
    // do not take the particle's colour.
    for (int i = 0; i < 3; ++i)
        particles.push_back(
            {-0.6f + 0.6f * i, 0.0f, 0.0f, 0.2f, 0x0000FF, {blendWord(rows[i].blend), 0, 0, 1, 0}});
    setParticles(scene.system.getEmitter(0), particles);
    const TRgbaPicture frame = drawFrame();
    for (int i = 0; i < 3; ++i) {
        const TColour got = colourAt(frame, pixelX(particles[i].x), pixelY(0.0f));
        EXPECT_LE((maxChannelDistance(got, rows[i].expected)), 1) << std::hex << rows[i].blend << ": " << got;
    }
}

TEST_F(GraphicsGLParticles, TilesOfAPictureWhoseSidesAreNotPowersOfTwoStayInsideThePicture) {
    // 48 x 24 in a 64 x 32 texture: two tiles of 24 x 24, red and green, then padding.
    TDataRef record = scene.addEmitter(1, 1, 2, 2, 1);
    // The second tile has to end at 48 / 64 = 0.75 of the texture. Were the grid laid over the
    // full texture, it would cover columns 32 to 63 and show padding from column 48 on.
    scene.setTexture(record, 48, 24, [](int x, int) { return x < 24 ? kRed : kGreen; });
    ASSERT_TRUE(scene.load());
    setParticles(scene.system.getEmitter(0),
                 {{-0.5f, 0.0f, 0.0f, 0.2f, 0xFFFFFF, {0, 0}}, {0.5f, 0.0f, 0.0f, 0.2f, 0xFFFFFF, {1, 0}}});
    const TRgbaPicture frame = drawFrame();
    const TRect red = boxOf(frame, kRed, 0), green = boxOf(frame, kGreen, 0);
    // Inside the quads only the filter's edges may mix the tiles or the padding in.
    EXPECT_NEAR(red.right - red.left + 1, 40, 2);
    // The quads are 40 pixels each way. With tolerance 0 a mixed pixel at an edge drops out of the
    // box, hence the allowance of 2.
    EXPECT_NEAR(red.bottom - red.top + 1, 40, 2);
    EXPECT_NEAR(green.right - green.left + 1, 40, 2);
    EXPECT_NEAR(green.bottom - green.top + 1, 40, 2);
}

TEST_F(GraphicsGLParticles, TheTopRowOfATileIsDrawnAtTheTop) {
    TDataRef record = scene.addEmitter(1, 0, 1);
    scene.setTexture(record, 16, 16, [](int, int y) { return y < 8 ? kRed : kBlue; });
    ASSERT_TRUE(scene.load());
    setParticles(scene.system.getEmitter(0), {{0.0f, 0.0f, 0.0f, 0.2f, 0xFFFFFF, {0, 0}}});
    const TRgbaPicture frame = drawFrame();
    // The quad covers rows 80 to 119. Rows 85 and 115 lie well inside the two halves, away from
    // the middle where filtering may mix red and blue.
    EXPECT_EQ(colourAt(frame, pixelX(0.0f), pixelY(0.15f)), kRed);
    EXPECT_EQ(colourAt(frame, pixelX(0.0f), pixelY(-0.15f)), kBlue);
}

TEST_F(GraphicsGLParticles, PointParticlesAreNotDrawnAndAnswerTrue) {
    scene.addEmitter(0, 0, 4);
    scene.addEmitter(1, 0, 1);
    ASSERT_TRUE(scene.load());
    // Makes sure that there are four points which could be drawn, so that the test does not pass
    // on an empty emitter.
    ASSERT_EQ(scene.system.getEmitter(0).getLiveCount(), 4);
    setParticles(scene.system.getEmitter(1), {{0.5f, 0.0f, 0.0f, 0.1f, 0x00FF00, {0, 0}}});
    const TRgbaPicture frame = drawFrame();
    // The quad's left edge is at column 200; any green further left would move the box.
    EXPECT_EQ(boxOf(frame, kGreen).left, pixelX(0.4f));
    EXPECT_EQ(colourAt(frame, pixelX(0.0f), pixelY(0.0f)), 0u);
}

// The camera is at z -1, so the distance is z + 1 and the half size on screen is 100 times the
// size over the distance: 0.9 at z 2 gives 90 / 3 = 30 pixels, 0.4 at z 1 gives 40 / 2 = 20.
TEST_F(GraphicsGLParticles, MaterialZeroDrawsTheFarthestParticleFirst) {
    scene.addEmitter(1, 0, 3);
    ASSERT_TRUE(scene.load());
    // Near and small, far and large, between and between; on the screen 10, 30 and 20 pixels
    // from the centre to the edges. Neither the slot order nor its reverse is the depth order.
    setParticles(scene.system.getEmitter(0), {{0.0f, 0.0f, 0.0f, 0.1f, 0x00FF00, {0, 0}},
                                              {0.0f, 0.0f, 2.0f, 0.9f, 0xFF0000, {0, 0}},
                                              {0.0f, 0.0f, 1.0f, 0.4f, 0x0000FF, {0, 0}}});
    const TRgbaPicture frame = drawFrame();
    // Samples at 0, 15 and 25 pixels from the centre. Where quads overlap the nearest has to win;
    // drawn in slot order, red would cover green at the centre.
    EXPECT_EQ(colourAt(frame, pixelX(0.0f), pixelY(0.0f)), kGreen);
    EXPECT_EQ(colourAt(frame, pixelX(0.15f), pixelY(0.0f)), kBlue);
    EXPECT_EQ(colourAt(frame, pixelX(0.25f), pixelY(0.0f)), kRed);
}

TEST_F(GraphicsGLParticles, TheCameraPositionAndZoomPlaceTheParticles) {
    scene.addEmitter(1, 0, 2);
    ASSERT_TRUE(scene.load());
    scene.system.cameraX = 0.2f, scene.system.cameraY = 0.1f, scene.system.zoom = 0.5f;
    // Relative to the camera (0.3, -0.4, 2): 0.3 x 200 / 320 / (0.5 x 2) = 0.1875 across, -0.4 up.
    // The second is nearer than the near distance 1 and is clipped away.
    setParticles(scene.system.getEmitter(0),
                 {{0.5f, -0.3f, 1.0f, 0.1f, 0xFF0000, {0, 0}}, {0.0f, 0.0f, -0.5f, 0.1f, 0x00FF00, {0, 0}}});
    const TRgbaPicture frame = drawFrame();
    // The centre is at column 160 + 0.1875 * 160 = 190 and row 100 + 0.4 * 100 = 140, and the half
    // size is 100 * 0.1 / (0.5 * 2) = 10 pixels.
    EXPECT_TRUE(rectEquals(boxOf(frame, kRed), TRect{180, 130, 199, 149}));
    EXPECT_EQ(boxOf(frame, kGreen).right, -1);
}

TEST_F(GraphicsGLParticles, MaterialModesBlendByTheirFactors) {
    const TColour background = makeColour(100, 100, 100);
    // The particle colour 0x3264C8 is (50, 100, 200). Material 0 replaces the background; material
    // 1 adds to it, so blue stops at 255; material 2 adds the background weakened by the
    // particle's colour, for red 50 + 100 * (1 - 50 / 255) = 130.
    const struct {
        int material;
        TColour expected;
    } rows[] = {
        {0, makeColour(50, 100, 200)}, {1, makeColour(150, 200, 255)}, {2, makeColour(130, 161, 222)}};
    for (const auto& row : rows) scene.addEmitter(1, row.material, 1);
    ASSERT_TRUE(scene.load());
    for (int i = 0; i < 3; ++i)
        setParticles(scene.system.getEmitter(i), {{-0.6f + 0.6f * i, 0.0f, 0.0f, 0.1f, 0x3264C8, {0, 0}}});
    TPictureHandle grey = rig->makeSprite(solidPicture(kWidth, kHeight, background), false);
    TGraphicsGL& renderer = rig->renderer();
    // Written out instead of using drawFrame, because the grey background has to be drawn before
    // the particles that blend with it.
    renderer.beginScene();
    renderer.drawSprite(grey, kWidth, kHeight, false, TRect{0, 0, kWidth - 1, kHeight - 1},
                        TRect{0, 0, kWidth - 1, kHeight - 1});
    EXPECT_TRUE(renderer.drawParticleSystem(scene.system, 0));
    renderer.endScene(nullptr);
    const TRgbaPicture frame = rig->snapshot();
    for (int i = 0; i < 3; ++i) {
        const TColour got = colourAt(frame, pixelX(-0.6f + 0.6f * i), pixelY(0.0f));
        EXPECT_LE((maxChannelDistance(got, rows[i].expected)), 1)
            << rows[i].material << ": " << std::hex << got;
    }
    renderer.destroySprite(grey);
}

// The states every sprite is drawn with.
void expectSpriteStates() {
    // Needs the renderer's context to be current, since it asks OpenGL directly.
    GLint value = 0;
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE0);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    // A depth of 1 shows that each matrix pushed for the particles has been popped again.
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &value);
    EXPECT_EQ(value, 1);
    GLfloat modelview[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // Stored column by column: x is moved by -1, y is turned over and moved by 1. So (0, 0)
    // becomes (-1, 1), the top left corner, and (2, 2) the bottom right. The projection has to be
    // the identity, whose ones are at indices 0, 5, 10 and 15.
    const float screen[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(modelview[i], screen[i]) << i;
        EXPECT_EQ(projection[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
    }
    // Asked last, so that it also covers the queries above.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GraphicsGLParticles, EveryParticleTypeLeavesTheSpriteStates) {
    TDataRef tiles = scene.addEmitter(3, 2, 1, 2, 1);
    scene.setTexture(tiles, 64, 32, twoTiles);
    scene.addEmitter(2, 1, 1);
    TDataRef quads = scene.addEmitter(1, 1, 1);
    scene.setTexture(quads, 8, 8, [](int, int) { return kWhite; });
    ASSERT_TRUE(scene.load());
    setParticles(scene.system.getEmitter(0),
                 {{0.0f, 0.0f, 0.0f, 0.2f, 0xFFFFFF, {blendWord(0x40404040), 0, 0, 1, 0}}});
    setParticles(scene.system.getEmitter(1), {{0.0f, 0.0f, 0.0f, 0.1f, 0xFFFFFF, {0.5f, 0.5f, 0.0f}}});
    setParticles(scene.system.getEmitter(2), {{0.5f, 0.0f, 0.0f, 0.1f, 0xFFFFFF, {0, 0}}});
    // Calls drawParticles for one emitter at a time, so a state left behind is reported for the
    // type that left it and cannot be put right by the next one.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(rig->renderer().drawParticles(scene.system.getEmitter(i),
                                                  scene.system.getTexture(i).getHandle(), 0))
            << i;
        GLint unit = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
        // GL_TEXTURE_2D is enabled per texture unit, so unit 1 has to be active to be asked. The
        // unit found before is set again and not simply unit 0, or expectSpriteStates could not
        // notice a wrong unit left by the particles.
        rig->renderer().getExtensions().activeTexture(GL_TEXTURE1);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << i;
        rig->renderer().getExtensions().activeTexture(GLenum(unit));
        expectSpriteStates();
    }
    // Half alpha over black: the sprite's colour is halved, as with no particles before it.
    TPictureHandle sprite = rig->makeSprite(solidPicture(10, 10, kWhite, 128), true);
    rig->renderer().beginScene();
    rig->renderer().drawParticleSystem(scene.system, 0);
    rig->renderer().drawSprite(sprite, 10, 10, false, TRect{0, 0, 9, 9}, TRect{0, 0, 9, 9});
    rig->renderer().endScene(nullptr);
    EXPECT_LE((maxChannelDistance(colourAt(rig->snapshot(), 5, 5), makeColour(128, 128, 128))), 1);
    rig->renderer().destroySprite(sprite);
}

// A context without ARB_multitexture, as far as the drawer knows.
TEST_F(GraphicsGLParticles, BlendedTilesWithoutMultitexturingAnswerFalseUnlessUntextured) {
    TDataRef textured = scene.addEmitter(3, 1, 1, 2, 1);
    scene.setTexture(textured, 64, 32, twoTiles);
    scene.addEmitter(3, 0, 1);
    ASSERT_TRUE(scene.load());
    // The first emitter has a texture and needs two units to blend its tiles; the second has none
    // and can be drawn in its plain colour.
    setParticles(scene.system.getEmitter(0), {{-0.5f, 0.0f, 0.0f, 0.1f, 0xFFFFFF, {0.0f, 0, 0, 1, 0}}});
    setParticles(scene.system.getEmitter(1), {{0.5f, 0.0f, 0.0f, 0.1f, 0x0000FF, {0.0f, 0, 0, 1, 0}}});
    const TGlExtensions none{};
    // The drawer is used here without the renderer's drawParticleSystem, so the test supplies the
    // area and the scene's camera itself. Without the same camera the pixel helpers would not fit.
    TGlTransform transform;
    transform.setArea(kWidth, kHeight);
    transform.setCamera(0.0f, 0.0f, kCameraZ, 1.0f);
    TGlParticleDrawer drawer(rig->renderer().getTexturePages(), none, transform);
    rig->renderer().beginScene();
    // The refusal has to come without drawing anything, which the black pixel below confirms, and
    // with the sprite states still in place, which is checked before the second draw could change
    // them.
    EXPECT_FALSE(drawer.draw(scene.system.getEmitter(0), scene.system.getTexture(0).getHandle()));
    GLint value = 0;
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(drawer.draw(scene.system.getEmitter(1), nullptr));
    rig->renderer().endScene(nullptr);
    const TRgbaPicture frame = rig->snapshot();
    EXPECT_EQ(colourAt(frame, pixelX(-0.5f), pixelY(0.0f)), 0u);
    EXPECT_EQ(colourAt(frame, pixelX(0.5f), pixelY(0.0f)), kBlue);
    expectSpriteStates();
}

}  // namespace
