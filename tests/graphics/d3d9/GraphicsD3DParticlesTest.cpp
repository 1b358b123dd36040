/*
 * Checks how particle emitters are written into the renderer's vertex and index buffers, and what
 * their draws put on the screen. SetUp leaves a scene open; a test typically loads emitters from
 * data records, draws them and reads the buffers' lock history, where the flag tells appending
 * from starting over. Write positions carry over between draws, so the order of the draw calls
 * decides the expected offsets. The last two tests end the scene and read pixels of the presented
 * frame.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/ParticleTestSupport.h"
#include "graphics/particles/ParticleSystem.h"
#include "graphics/d3d9/D3DTestSupport.h"
#include "platform/d3d9/D3DDevice.h"

namespace {

class GraphicsD3DParticlesTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(d3d.initialize());
        ASSERT_TRUE(d3d.graphics->beginScene());
    }

    // An emitter of count still particles of a type and material mode.
    std::unique_ptr<TParticleEmitter> makeEmitter(int type, int count, int materialMode = 1) {
        TDataRef record = game.addParticle();
        game.makeAgeProbe(record, count, float(count), 10);
        record.setInt(XmlId::PartType, type);
        record.setInt(XmlId::PartMaterialMode, materialMode);
        auto emitter = std::make_unique<TParticleEmitter>();
        emitter->load(record);
        // EXPECT rather than ASSERT, because a failed ASSERT_EQ returns without a value and does
        // not compile in a function that has to return one.
        EXPECT_EQ(emitter->getLiveCount(), count);
        return emitter;
    }

    bool draw(TParticleEmitter& emitter, TTextureHandle texture = nullptr) {
        return d3d.graphics->drawParticles(emitter, texture, 0);
    }

    static TD3DBufferLock lastLock(const TD3DBuffer* buffer) { return buffer->getLocks().back(); }

    // first and count are in indices, not bytes; an index is two bytes, low byte first.
    static std::vector<int> indices(const TD3DIndexBuffer* buffer, int first, int count) {
        std::vector<int> out;
        for (int i = first; i < first + count; ++i) out.push_back(buffer->data()[2 * i] | buffer->data()[2 * i + 1] << 8);
        return out;
    }

    TParticleGame game;
    TD3DBackEnd d3d;
};

bool sameLock(const TD3DBufferLock& lock, int offset, int size, std::uint32_t flags) {
    return lock.offset == offset && lock.size == size && lock.flags == flags;
}

}  // namespace

TEST_F(GraphicsD3DParticlesTest, QuadEmittersFollowEachOtherInTheBuffers) {
    auto first = makeEmitter(1, 10);
    auto second = makeEmitter(1, 10);
    ASSERT_TRUE(draw(*first));
    ASSERT_TRUE(draw(*second));
    const auto& locks = d3d.graphics->getQuadsBuffer()->getLocks();
    ASSERT_EQ(locks.size(), 2u);
    // 10 particles make 40 vertices of 24 bytes and 60 indices of 2 bytes, so the second emitter
    // starts at vertex byte 960 and index byte 120. kNoOverwrite promises Direct3D that data
    // already in use is left alone, so it need not wait for earlier draws.
    EXPECT_TRUE(sameLock(locks[0], 0, 40 * 24, D3DLock::kNoOverwrite));
    EXPECT_TRUE(sameLock(locks[1], 40 * 24, 40 * 24, D3DLock::kNoOverwrite));
    const auto& indexLocks = d3d.graphics->getQuadIndexBuffer()->getLocks();
    EXPECT_TRUE(sameLock(indexLocks[1], 60 * 2, 60 * 2, D3DLock::kNoOverwrite));
    // A quad's four vertices become two triangles, 0 1 3 and 0 3 2; the next quad adds 4.
    EXPECT_EQ(indices(d3d.graphics->getQuadIndexBuffer(), 0, 12), (std::vector<int>{0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6}));
    // Indices are relative to each emitter's vertex start.
    EXPECT_EQ(indices(d3d.graphics->getQuadIndexBuffer(), 60, 6), (std::vector<int>{0, 1, 3, 0, 3, 2}));
}

TEST_F(GraphicsD3DParticlesTest, LinesKeepTheirOwnPosition) {
    auto quads = makeEmitter(1, 10);
    auto lines = makeEmitter(2, 5);
    draw(*quads);
    ASSERT_TRUE(draw(*lines));
    // Starts at 0 although 40 quad vertices went before. Five lines are 10 vertices of 16 bytes,
    // and the second draw begins at 12, the next multiple of 4.
    EXPECT_TRUE(sameLock(lastLock(d3d.graphics->getLinesBuffer()), 0, 10 * 16, D3DLock::kNoOverwrite));
    ASSERT_TRUE(draw(*lines));
    EXPECT_TRUE(sameLock(lastLock(d3d.graphics->getLinesBuffer()), 12 * 16, 10 * 16, D3DLock::kNoOverwrite));
}

TEST_F(GraphicsD3DParticlesTest, BlendedTilesStartBehindTheQuadsPositionRoundedUp) {
    auto points = makeEmitter(0, 3);
    auto quads = makeEmitter(1, 10);
    auto blended = makeEmitter(3, 10);
    draw(*points);
    draw(*quads);
    ASSERT_TRUE(draw(*blended));
    // The first write to this buffer, yet not at 0: blended tiles go on from the plain quads'
    // position of 40 vertices, here 36 bytes each, and the index buffer both use continues at 60.
    EXPECT_TRUE(sameLock(lastLock(d3d.graphics->getBlendedQuadsBuffer()), 40 * 36, 40 * 36, D3DLock::kNoOverwrite));
    EXPECT_TRUE(sameLock(lastLock(d3d.graphics->getQuadIndexBuffer()), 60 * 2, 60 * 2, D3DLock::kNoOverwrite));
    // The points came first; their next emitter starts at 4, the multiple of 4 above 3.
    ASSERT_TRUE(draw(*points));
    EXPECT_TRUE(sameLock(lastLock(d3d.graphics->getPointsBuffer()), 4 * 20, 3 * 20, D3DLock::kNoOverwrite));
}

TEST_F(GraphicsD3DParticlesTest, ABufferNearlyFullIsDiscardedAndWrittenFromTheStart) {
    auto big = makeEmitter(0, 24000);
    auto small = makeEmitter(0, 900);
    ASSERT_TRUE(draw(*big));
    EXPECT_TRUE(sameLock(lastLock(d3d.graphics->getPointsBuffer()), 0, 24000 * 20, D3DLock::kNoOverwrite));
    // The write position stands at 24000, and these 900 points are not put behind it. kDiscard
    // asks Direct3D for fresh memory, so earlier draws keep their data while writing restarts at
    // 0.
    ASSERT_TRUE(draw(*small));
    EXPECT_TRUE(sameLock(lastLock(d3d.graphics->getPointsBuffer()), 0, 900 * 20, D3DLock::kDiscard));
    ASSERT_TRUE(draw(*small));
    EXPECT_TRUE(sameLock(lastLock(d3d.graphics->getPointsBuffer()), 900 * 20, 900 * 20, D3DLock::kNoOverwrite));
    // Points are the particle records themselves.
    EXPECT_EQ(std::memcmp(d3d.graphics->getPointsBuffer()->data(), small->getParticles(), 900 * 20), 0);
}

TEST_F(GraphicsD3DParticlesTest, AnEmitterBeyondTheBufferIsDrawnInParts) {
    auto huge = makeEmitter(1, 5000);
    ASSERT_TRUE(draw(*huge));
    const auto& locks = d3d.graphics->getQuadsBuffer()->getLocks();
    ASSERT_EQ(locks.size(), 2u);
    // 5000 quads are cut into 4096 and 904. Both parts discard the buffer and start at 0, and each
    // costs a draw of its own.
    EXPECT_TRUE(sameLock(locks[0], 0, 4096 * 4 * 24, D3DLock::kDiscard));
    EXPECT_TRUE(sameLock(locks[1], 0, 904 * 4 * 24, D3DLock::kDiscard));
    EXPECT_EQ(d3d.device().getCounters().draws, 2);
}

TEST_F(GraphicsD3DParticlesTest, AnEmptyEmitterIsSkippedAndTheOthersDrawn) {
    TParticleEmitter empty;
    auto quads = makeEmitter(1, 2);
    EXPECT_TRUE(draw(empty));
    EXPECT_TRUE(draw(*quads));
    EXPECT_EQ(d3d.device().getCounters().draws, 1);
}

TEST_F(GraphicsD3DParticlesTest, AlphaMaterialBlendsByTheTexturesAlphaFlag) {
    TPixelBuffer picture = makePicture(8, 8, patternArgb);
    // Material 0 takes mode 0 or 1 from the alpha flag given to createSprite; the rows for
    // materials 1 and 2 expect modes 2 and 3. The source factor follows the mode: SrcAlpha for 1,
    // InvDestColor for 3, One for 0 and 2.
    const struct {
        int material;
        bool alpha;
        int blendMode;
    } rows[] = {{0, false, 0}, {0, true, 1}, {1, false, 2}, {2, true, 3}};
    for (const auto& row : rows) {
        TPictureHandle handle = nullptr;
        ASSERT_TRUE(d3d.graphics->createSprite(handle, picture, true, row.alpha));
        auto emitter = makeEmitter(1, 2, row.material);
        ASSERT_TRUE(draw(*emitter, handle));
        EXPECT_EQ(d3d.graphics->getParticleBlock().blendMode, row.blendMode) << row.material << row.alpha;
        EXPECT_TRUE(d3d.graphics->getParticleBlock().texturing);
        EXPECT_EQ(d3d.device().getRenderState(TD3DRenderState::SrcBlend),
                  std::uint32_t(row.blendMode == 1 ? TD3DBlend::SrcAlpha : row.blendMode == 3 ? TD3DBlend::InvDestColor : TD3DBlend::One));
        d3d.graphics->destroySprite(handle);
    }
}

TEST_F(GraphicsD3DParticlesTest, ALostDeviceDrawsNoParticlesAndAnswersTrue) {
    auto quads = makeEmitter(1, 10);
    // Closes the scene from SetUp before the faults are set, so the loss comes with the next
    // present. The beginScene after that one tries the Reset, which failResets makes fail once.
    d3d.graphics->endScene(nullptr);
    d3d.platform.faults().presentResults = {D3DResult::kDeviceLost};
    d3d.platform.faults().failResets = 1;
    d3d.graphics->beginScene();
    d3d.graphics->endScene(nullptr);
    d3d.graphics->beginScene();  // the Reset fails: the buffers are gone
    ASSERT_EQ(d3d.graphics->getQuadsBuffer(), nullptr);
    EXPECT_TRUE(draw(*quads));
    EXPECT_EQ(d3d.device().getCounters().draws, 0);
}

// A blend factor of 0 shows the first tile, 0xFFFFFFFF the second.
TEST_F(GraphicsD3DParticlesTest, BlendedTilesShowTheTileTheirFactorChooses) {
    // Cut into two tiles across, each tile is one pixel: red is tile 0, green is tile 1.
    TPixelBuffer picture = makePicture(2, 1, [](int x, int) { return x == 0 ? 0xFFFF0000u : 0xFF00FF00u; });
    TPictureHandle handle = nullptr;
    ASSERT_TRUE(d3d.graphics->createSprite(handle, picture, true, false));
    TDataRef record = game.addParticle();
    game.makeAgeProbe(record, 1, 1.0f, 10);
    record.setInt(XmlId::PartType, 3);
    record.setInt(XmlId::PartTilesX, 2);
    record.setInt(XmlId::PartMaterialMode, 1);
    record.setFloat(XmlId::PartMinSize, 0.5f);
    record.setFloat(XmlId::PartMaxSize, 0.5f);
    for (const std::uint32_t blend : {0u, 0xFFFFFFFFu}) {
        TParticleEmitter emitter;
        emitter.load(record);
        ASSERT_EQ(emitter.getLiveCount(), 1);
        // getParticle gives read-only words; the cast lets the test set the particle exactly.
        // Positions, size and tile numbers are floats stored as their bits, hence floatToWord,
        // while colour and blend are plain integers.
        auto* p = const_cast<std::uint32_t*>(emitter.getParticle(0));
        for (int word : {ParticleWord::X, ParticleWord::Y, ParticleWord::Z}) p[word] = floatToWord(0.0f);
        p[ParticleWord::Size] = floatToWord(0.5f);
        p[ParticleWord::Colour] = 0x00FFFFFFu;
        p[ParticleWord::Blend] = blend;
        p[ParticleWord::FirstTileX] = floatToWord(0), p[ParticleWord::FirstTileY] = floatToWord(0);
        p[ParticleWord::SecondTileX] = floatToWord(1), p[ParticleWord::SecondTileY] = floatToWord(0);
        // Removes what the previous pass drew, so the centre pixel shows this particle alone.
        d3d.device().clear(nullptr, kD3DClearTarget, 0, 1, 0);
        d3d.graphics->setTransformMode(0);
        d3d.graphics->setTransformMode(2, 0, 0, -3, 0.6666667f);
        ASSERT_TRUE(draw(emitter, handle));
        d3d.graphics->endScene(nullptr);
        const std::uint32_t centre = d3d.target.lastFrame().readArgb(16, 8);
        EXPECT_EQ(centre, blend ? 0xFF00FF00u : 0xFFFF0000u) << std::hex << blend;
        // Reopens the scene that endScene closed, since the next pass draws inside one.
        d3d.graphics->beginScene();
    }
    d3d.graphics->destroySprite(handle);
}

// A system draws its emitters through the particle camera: a particle at the origin in front of
// the default camera lands in the middle of the screen.
TEST_F(GraphicsD3DParticlesTest, ASystemDrawsItsEmittersThroughTheCamera) {
    // Sets up the record the container already holds instead of adding one, so the system loads
    // exactly one emitter.
    game.makeAgeProbe(game.particle, 1, 1.0f, 10);
    game.particle.setInt(XmlId::PartType, 1);
    game.particle.setInt(XmlId::PartMaterialMode, 1);
    TParticleSystem system;
    ASSERT_TRUE(system.load(game.container));
    ASSERT_EQ(system.getEmitterCount(), 1);
    auto* p = const_cast<std::uint32_t*>(system.getEmitter(0).getParticle(0));
    for (int word : {ParticleWord::X, ParticleWord::Y, ParticleWord::Z}) p[word] = floatToWord(0.0f);
    p[ParticleWord::Size] = floatToWord(0.2f);
    p[ParticleWord::Colour] = 0x00FF8040u;
    d3d.device().clear(nullptr, kD3DClearTarget, 0, 1, 0);
    ASSERT_TRUE(d3d.graphics->drawParticleSystem(system, 0));
    d3d.graphics->endScene(nullptr);
    EXPECT_EQ(d3d.device().getCounters().draws, 1);
    // (16, 8) is the middle of the 32 x 16 target. The colour word's top byte is 0, yet the
    // presented pixel is opaque.
    EXPECT_EQ(d3d.target.lastFrame().readArgb(16, 8), 0xFFFF8040u);
    EXPECT_EQ(d3d.target.lastFrame().readArgb(0, 0), 0xFF000000u);
    // Row 3 of a Direct3D matrix holds the translation. A view matrix moves the world opposite to
    // the camera's position, hence the minus sign.
    EXPECT_EQ(d3d.device().getTransform(TD3DTransform::View).m[3][2], -TParticleSystem::kDefaultCameraZ);
}
