/*
 * Checks the particle emitter by stepping it and reading back its particles: how many are emitted,
 * how they age and die, and which tiles, forces, directions, positions and colours they get. Apart
 * from the orientation test, the tests fill a record with makeAgeProbe, change the fields under
 * test and then call load. That order matters, because load already runs the first step and emits
 * from the record. Results are read either from the packed words of a particle or from its state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ParticleTestSupport.h"

namespace {

// New particles in each step, the load's own step first.
std::vector<int> emittedPerStep(TParticleEmitter& emitter, int steps) {
    // The load has already made the first step, so the loop below adds only steps - 1 more.
    std::vector<int> emitted{emitter.getLiveCount()};
    for (int i = 1; i < steps; ++i) {
        const int before = emitter.getLiveCount();
        emitter.step();
        // The difference equals the new particles only as long as none dies in between.
        emitted.push_back(emitter.getLiveCount() - before);
    }
    return emitted;
}

TEST(ParticleEmitterTest, EmissionRateCarriesTheFractionToTheNextStep) {
    // The whole part is emitted and the rest is kept. At 2.7 the accumulator reads 2.7, 3.4, 3.1
    // and 2.8, which emits 2, 3, 3 and 2.
    const struct {
        float rate;
        std::vector<int> expected;
    } cases[] = {
        {0.5f, {0, 1, 0, 1, 0, 1}},
        {2.7f, {2, 3, 3, 2}},
        {1.0f, {1, 1, 1}},
        {0.0f, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        TParticleGame test;
        // A capacity and life of 1000 are far beyond these few steps, so neither limit disturbs
        // the counts.
        test.makeAgeProbe(test.particle, 1000, c.rate, 1000);
        TParticleEmitter emitter;
        ASSERT_TRUE(emitter.load(test.particle));
        EXPECT_EQ(emittedPerStep(emitter, int(c.expected.size())), c.expected) << c.rate;
    }
}

// Rate 0.75: the accumulator reaches 1.5, 1.25 and 1.0 in steps 2 to 4; at full capacity the
// whole particles are dropped, so step 5 has only 0.75 and emits nothing.
TEST(ParticleEmitterTest, FullCapacityEmitsNothingAndKeepsOnlyTheFraction) {
    TParticleGame test;
    test.makeAgeProbe(test.particle, 1, 0.75f, 3);
    TParticleEmitter emitter;
    emitter.load(test.particle);
    std::vector<int> counts{emitter.getLiveCount()};
    for (int i = 0; i < 4; ++i) {
        emitter.step();
        counts.push_back(emitter.getLiveCount());
    }
    // The particle of step 2 is updated in steps 3, 4 and 5 and is gone after the third update.
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 1, 1, 0}));
}

// Rate 1/64 emits once, in step 64, and not again before step 128.
TEST(ParticleEmitterTest, ParticleOfLifeSixtyIsUpdatedSixtyTimesThroughTheWholeCurve) {
    TParticleGame test;
    test.makeAgeProbe(test.particle, 1, 1.0f / 64.0f, 60);
    TParticleEmitter emitter;
    emitter.load(test.particle);
    // With the load as step 1, 63 more reach step 64. 1/64 is exact in binary, so the sum is
    // exactly 1 there.
    for (int i = 0; i < 63; ++i) emitter.step();
    ASSERT_EQ(emitter.getLiveCount(), 1);
    EXPECT_EQ(particleAge(emitter, 0), 0);
    for (int update = 1; update <= 60; ++update) {
        EXPECT_EQ(emitter.getLiveCount(), 1) << update;
        emitter.step();
        // The age is an index from 0 to 99 into the curves: update 30 gives 30 x 99 / 60 = 49,
        // update 60 gives 99.
        EXPECT_EQ(particleAge(emitter, 0), update * 99 / 60) << update;
    }
    EXPECT_EQ(emitter.getLiveCount(), 0);
    // The dead particle's words are still in its slot, so the age of its last update can be read.
    EXPECT_EQ(particleAge(emitter, 0), 99);
}

// Three particles of life 3 emitted in steps 2, 3 and 4; the first dies in step 5.
TEST(ParticleEmitterTest, DeadParticleTakesTheLastOneWhichIsUpdatedInTheSameStep) {
    TParticleGame test;
    test.makeAgeProbe(test.particle, 3, 0.75f, 3);
    TParticleEmitter emitter;
    emitter.load(test.particle);
    for (int i = 0; i < 3; ++i) emitter.step();
    ASSERT_EQ(emitter.getLiveCount(), 3);
    EXPECT_EQ(particleAge(emitter, 2), 0);
    // The accumulator holds only 0.75 in this step, so no new particle fills the gap. If the moved
    // one were skipped, slot 0 would show an age of 0.
    emitter.step();
    ASSERT_EQ(emitter.getLiveCount(), 2);
    EXPECT_EQ(particleAge(emitter, 0), 33);  // the youngest, moved and updated once
    // The particle of step 3 has had its second update: 2 x 99 / 3 = 66.
    EXPECT_EQ(particleAge(emitter, 1), 66);
}

TEST(ParticleEmitterTest, TileCurvePicksTwoNeighbouringTilesAndTheirBlend) {
    // The grid of 4 x 2 has tiles 0 to 7, counted row by row. A curve of 0.5 points at 0.5 x 7 =
    // 3.5: tile 3 is (3, 0), tile 4 is (0, 1), and the remaining half becomes 127, or 7F, in each
    // byte of the blend. At the highest tile there is no neighbour, so both tiles are the same. A
    // highest tile of 2 ends the range at (2, 0).
    const struct {
        float curve;
        int highestTile;
        float first[2];
        float second[2];
        std::uint32_t blend;
    } cases[] = {
        {0.5f, -1, {3, 0}, {0, 1}, 0x7F7F7F7F},
        {1.0f, -1, {3, 1}, {3, 1}, 0},
        {0.0f, -1, {0, 0}, {1, 0}, 0},
        {1.0f, 2, {2, 0}, {2, 0}, 0},
        {1.0f, 9, {3, 1}, {3, 1}, 0},   // beyond the grid: its last tile
        {1.0f, -5, {3, 1}, {3, 1}, 0},  // below 0: the last tile too
        {1.5f, -1, {3, 1}, {3, 1}, 0},  // curve values outside 0..1 stay on the grid
        {-1.0f, -1, {0, 0}, {1, 0}, 0},
    };
    for (const auto& c : cases) {
        TParticleGame test;
        test.makeAgeProbe(test.particle, 1, 1.0f, 10);
        test.particle.setInt(XmlId::PartType, 3);
        test.particle.setInt(XmlId::PartTilesX, 4);
        test.particle.setInt(XmlId::PartTilesY, 2);
        test.particle.setInt(XmlId::PartBlendMaxTile, c.highestTile);
        // All 100 entries are equal, so the age of the particle has no influence on the result.
        test.particle.setFloats(XmlId::PartBlendTilesCurve, std::vector<float>(100, c.curve));
        TParticleEmitter emitter;
        emitter.load(test.particle);
        ASSERT_EQ(emitter.getLiveCount(), 1);
        const std::uint32_t* p = emitter.getParticle(0);
        const std::vector<float> tiles{wordToFloat(p[ParticleWord::FirstTileX]), wordToFloat(p[ParticleWord::FirstTileY]),
                                       wordToFloat(p[ParticleWord::SecondTileX]), wordToFloat(p[ParticleWord::SecondTileY])};
        EXPECT_EQ(tiles, (std::vector<float>{c.first[0], c.first[1], c.second[0], c.second[1]}))
            << c.curve << " " << c.highestTile;
        EXPECT_EQ(p[ParticleWord::Blend], c.blend) << c.curve << " " << c.highestTile;
    }
}

TEST(ParticleEmitterTest, QuadParticlesTakeRandomTilesUpToTheHighest) {
    TParticleGame test;
    // Capacity and rate are both 200, so the load's own step emits them all.
    test.makeAgeProbe(test.particle, 200, 200.0f, 10);
    test.particle.setInt(XmlId::PartType, 1);
    test.particle.setInt(XmlId::PartTilesX, 4);
    test.particle.setInt(XmlId::PartTilesY, 2);
    test.particle.setInt(XmlId::PartBlendMaxTile, 5);
    TParticleEmitter emitter;
    emitter.load(test.particle);
    ASSERT_EQ(emitter.getLiveCount(), 200);
    std::vector<int> seen(8, 0);
    for (int i = 0; i < 200; ++i) {
        const int x = int(particleFloat(emitter, i, ParticleWord::TileX));
        const int y = int(particleFloat(emitter, i, ParticleWord::TileY));
        ++seen[y * 4 + x];
    }
    // The highest tile, 5, is included; 6 and 7 must not occur.
    EXPECT_EQ(seen[6] + seen[7], 0);
    // 200 draws over six tiles are about 33 for each, so an empty one points to a wrong range and
    // not to chance.
    for (int tile = 0; tile <= 5; ++tile) EXPECT_GT(seen[tile], 0) << tile;
}

// The particle sits still at the force position; after one update its velocity is the force's
// share (1 - blend) of the force.
TEST(ParticleEmitterTest, ForceAtItsOwnPositionStaysFinite) {
    // With a blend of 0.5 half of the force arrives: -1 x 0.5 = -0.5 for type 0, and -1 / 0.1 x
    // 0.5 = -5 for type 1, where the lower limit on the distance prevents a division by zero.
    const struct {
        int forceType;
        float expectedY;
    } cases[] = {
        {0, -0.5f},  // the force vector (0, -1, 0)
        {1, -5.0f},  // divided by the distance, at least 0.1
        {2, 0.0f},   // radial: no direction at the centre
    };
    for (const auto& c : cases) {
        TParticleGame test;
        test.makeAgeProbe(test.particle, 1, 1.0f, 10);
        test.particle.setInt(XmlId::PartForceType, c.forceType);
        test.particle.setFloat(XmlId::PartForceStrength, 1.0f);
        test.particle.setFloat(XmlId::PartForceBlend, 0.5f);
        TParticleEmitter emitter;
        emitter.load(test.particle);
        // The load only emits the particle; this step is the first to apply the force to it.
        emitter.step();
        const TVector3& v = emitter.getState(0).velocity;
        EXPECT_EQ(v.x, 0.0f) << c.forceType;
        EXPECT_FLOAT_EQ(v.y, c.expectedY) << c.forceType;
        EXPECT_EQ(v.z, 0.0f) << c.forceType;
        EXPECT_TRUE(emitterIsFinite(emitter));
    }
}

TEST(ParticleEmitterTest, RadialForcePullsTowardsItsPosition) {
    TParticleGame test;
    test.makeAgeProbe(test.particle, 1, 1.0f, 10);
    // Moves the emitter 2 to the side while the force stays at the origin, which gives the radius
    // a length and a direction.
    test.particle.setFloat(XmlId::PartXPos, 2.0f);
    test.particle.setInt(XmlId::PartForceType, 2);
    // A negative strength turns the outward direction into a pull.
    test.particle.setFloat(XmlId::PartForceStrength, -1.0f);
    // A blend of 0 keeps nothing of the old velocity, so the result is the force alone.
    test.particle.setFloat(XmlId::PartForceBlend, 0.0f);
    TParticleEmitter emitter;
    emitter.load(test.particle);
    emitter.step();
    // r = (2, 0, 0), w = 2: F = (r / w) x strength / w = (-0.5, 0, 0).
    EXPECT_FLOAT_EQ(emitter.getState(0).velocity.x, -0.5f);
}

// With no cone and speed 1, a new particle's velocity is the emitter's direction:
// (-sin rz cos rx, cos rx cos rz, -sin rx).
TEST(ParticleEmitterTest, ParticlesLeaveAlongTheRotatedDirection) {
    // The right angles are where a sine or cosine vanishes: (-90, 0) leaves along (0, 0, 1) and
    // (0, 90) along (-1, 0, 0). The mixed pairs show whether both turns are applied in the right
    // order.
    const struct {
        int rotationX;
        int rotationZ;
    } cases[] = {{0, 0}, {-90, 0}, {90, 0}, {0, 90}, {0, -90}, {180, 0}, {45, 30}, {-89, 170}, {270, 45}, {90, 90}};
    for (const auto& c : cases) {
        TParticleGame test;
        test.makeAgeProbe(test.particle, 1, 1.0f, 10);
        // Equal limits fix the random speed at 1, so the velocity can be compared as a direction.
        test.particle.setFloat(XmlId::PartMinVelocity, 1.0f);
        test.particle.setFloat(XmlId::PartMaxVelocity, 1.0f);
        test.particle.setInt(XmlId::PartRotationX, c.rotationX);
        test.particle.setInt(XmlId::PartRotationZ, c.rotationZ);
        TParticleEmitter emitter;
        emitter.load(test.particle);
        // The factor is pi / 180, from degrees to radians.
        const float rx = float(c.rotationX) * 0.017453292f;
        const float rz = float(c.rotationZ) * 0.017453292f;
        const TVector3& v = emitter.getState(0).velocity;
        EXPECT_NEAR(v.x, -std::sin(rz) * std::cos(rx), 1e-5) << c.rotationX << " " << c.rotationZ;
        EXPECT_NEAR(v.y, std::cos(rx) * std::cos(rz), 1e-5) << c.rotationX << " " << c.rotationZ;
        EXPECT_NEAR(v.z, -std::sin(rx), 1e-5) << c.rotationX << " " << c.rotationZ;
    }
}

// Each of the two cone angles is drawn within +-half its width, so a particle leaves at most
// sqrt(2) x half the width away from the direction, at its own speed.
TEST(ParticleEmitterTest, ParticlesLeaveWithinTheConeAtTheirSpeed) {
    TParticleGame test;
    test.makeAgeProbe(test.particle, 500, 500.0f, 10);
    test.particle.setFloat(XmlId::PartMinVelocity, 0.5f);
    test.particle.setFloat(XmlId::PartMaxVelocity, 2.0f);
    test.particle.setInt(XmlId::PartPhiX, 30);
    test.particle.setInt(XmlId::PartPhiY, 30);
    test.particle.setInt(XmlId::PartRotationX, 40);
    test.particle.setInt(XmlId::PartRotationZ, -70);
    TParticleEmitter emitter;
    emitter.load(test.particle);
    ASSERT_EQ(emitter.getLiveCount(), 500);
    // The unrotated direction is +Y. It is turned about x first and then about z; the other order
    // would give a different axis.
    const TVector3 direction = rotateZ(rotateX(TVector3{0.0f, 1.0f, 0.0f}, 40 * 0.017453292f), -70 * 0.017453292f);
    // Half of 30 degrees is 15, and sqrt(2) x 15 is about 21.2 degrees, with a cosine of about
    // 0.932.
    const float widest = std::cos(std::sqrt(2.0f) * 15.0f * 0.017453292f);
    for (int i = 0; i < emitter.getLiveCount(); ++i) {
        const TVector3& v = emitter.getState(i).velocity;
        const float speed = length(v);
        ASSERT_GE(speed, 0.5f - 1e-5f);
        ASSERT_LT(speed, 2.0f);
        // The dot product divided by the speed is the cosine of the angle to the axis, so a value
        // above the limit means a smaller angle.
        ASSERT_GE((v.x * direction.x + v.y * direction.y + v.z * direction.z) / speed, widest - 1e-5f) << i;
    }
}

TEST(ParticleEmitterTest, OrientationTurnsPlusZOntoNearlyVerticalDirections) {
    // Includes directions along or almost along the z axis, where a cross product with +Z comes
    // close to zero and cannot simply be normalised. -4.371139e-8 is what a float cosine of 90
    // degrees gives instead of 0.
    for (const TVector3& d : {TVector3{0.0f, 0.0f, 1.0f}, TVector3{0.0f, 0.0f, -1.0f}, TVector3{1e-8f, 0.0f, -1.0f},
                              TVector3{0.0f, -1.0f, 0.0f}, TVector3{0.0f, -4.371139e-8f, -1.0f}}) {
        TParticleEmitter emitter;
        emitter.computeOrientation(d);
        const TVector3 turned = emitter.getOrientation() * TVector3{0.0f, 0.0f, 1.0f};
        EXPECT_NEAR(turned.x, d.x, 1e-5);
        EXPECT_NEAR(turned.y, d.y, 1e-5);
        EXPECT_NEAR(turned.z, d.z, 1e-5);
    }
}

// The draws of an emission: cone x, cone y, colour, speed; then the box's z, y and x.
TEST(ParticleEmitterTest, BoxPositionsAreDrawnZThenYThenX) {
    TParticleGame test;
    test.makeAgeProbe(test.particle, 1, 1.0f, 10);
    test.particle.setInt(XmlId::PartEmitterType, 1);
    test.particle.setFloat(XmlId::PartXPos, 1.0f);
    test.particle.setFloat(XmlId::PartYPos, 2.0f);
    test.particle.setFloat(XmlId::PartEmitterWidth, 2.0f);
    test.particle.setFloat(XmlId::PartEmitterHeight, 4.0f);
    test.particle.setFloat(XmlId::PartEmitterDepth, 6.0f);
    TParticleEmitter emitter;
    emitter.load(test.particle);
    // A fresh generator yields the same sequence as the emitter's own, which is why the positions
    // can be compared exactly.
    TParticleRandom expected;
    for (int i = 0; i < 4; ++i) expected.nextRandom();
    // The box is centred on the emitter: z starts at 0 - 6 / 2 = -3, y at 2 - 4 / 2 = 0 and x at 1
    // - 2 / 2 = 0. These three lines must keep their order, as each takes the next draw.
    const float z = -3.0f + expected.randomFloat(6.0f);
    const float y = 0.0f + expected.randomFloat(4.0f);
    const float x = 0.0f + expected.randomFloat(2.0f);
    EXPECT_EQ(particleFloat(emitter, 0, ParticleWord::X), x);
    EXPECT_EQ(particleFloat(emitter, 0, ParticleWord::Y), y);
    EXPECT_EQ(particleFloat(emitter, 0, ParticleWord::Z), z);
}

TEST(ParticleEmitterTest, LineParticlesKeepTheirPositionBeforeTheMove) {
    TParticleGame test;
    test.makeAgeProbe(test.particle, 1, 1.0f, 10);
    test.particle.setInt(XmlId::PartType, 2);
    test.particle.setFloat(XmlId::PartMinVelocity, 0.5f);
    test.particle.setFloat(XmlId::PartMaxVelocity, 0.5f);
    TParticleEmitter emitter;
    emitter.load(test.particle);
    // SecondX + 1 is the y of the second point, which equals the start until the particle has
    // moved.
    EXPECT_EQ(particleFloat(emitter, 0, ParticleWord::SecondX + 1), 0.0f);
    emitter.step();
    emitter.step();
    // At 0.5 a step, two updates bring y to 1.0, and the second point holds the 0.5 from before
    // the last move.
    EXPECT_FLOAT_EQ(particleFloat(emitter, 0, ParticleWord::SecondX + 1), 0.5f);
    EXPECT_FLOAT_EQ(particleFloat(emitter, 0, ParticleWord::Y), 1.0f);
}

// Colour values of the record have red in the low byte; the particles red in bits 16 to 23.
TEST(ParticleEmitterTest, ColourStagesBlendTheBaseColourAlongTheirCurves) {
    const struct {
        int stages;
        float curve;
        std::uint32_t expected;
    } cases[] = {
        {1, 0.0f, 0xFF0000},  // red, the base colour
        {1, 0.5f, 0x7F007F},  // half way to stage 0, blue
        {1, 1.0f, 0x0000FF},
        {2, 1.0f, 0x00FF00},  // stage 1, green, applied after stage 0
        {0, 1.0f, 0xFF0000},
    };
    for (const auto& c : cases) {
        TParticleGame test;
        test.makeAgeProbe(test.particle, 1, 1.0f, 10);
        // Equal limits fix the randomly drawn base colour: 0x0000FF in the record is red, 0xFF0000
        // in the particle.
        test.particle.setInt(XmlId::PartMinColor, 0x0000FF);
        test.particle.setInt(XmlId::PartMaxColor, 0x0000FF);
        test.particle.setInt(XmlId::PartActiveStages, c.stages);
        test.particle.setInt(XmlId::PartBlendColor0, 0xFF0000);
        test.particle.setInt(XmlId::PartBlendColor1, 0x00FF00);
        // Both stages share one constant curve. At 1.0 a stage replaces the colour completely, so
        // with two stages only the green of the last remains.
        test.particle.setFloats(XmlId::PartBlendColorCurve0, std::vector<float>(100, c.curve));
        test.particle.setFloats(XmlId::PartBlendColorCurve1, std::vector<float>(100, c.curve));
        TParticleEmitter emitter;
        emitter.load(test.particle);
        EXPECT_EQ(emitter.getParticle(0)[ParticleWord::Colour], c.expected) << c.stages << " " << c.curve;
    }
}

TEST(ParticleEmitterTest, AlphaBlendedParticlesAreInDepthOrder) {
    TParticleGame test;
    // At most 7 x 40 = 280 particles live at once, so the capacity of 300 is not reached. The 60
    // steps go past the life of 40, so the order is also checked while particles die and slots are
    // reused.
    test.makeAgeProbe(test.particle, 300, 7.0f, 40);
    test.particle.setInt(XmlId::PartMaterialMode, 0);
    test.particle.setInt(XmlId::PartEmitterType, 1);
    test.particle.setFloat(XmlId::PartEmitterDepth, 4.0f);
    test.particle.setFloat(XmlId::PartMinVelocity, 0.01f);
    test.particle.setFloat(XmlId::PartMaxVelocity, 0.05f);
    // The wide cones send particles both ways along z, so the order keeps changing between steps.
    test.particle.setInt(XmlId::PartPhiX, 180);
    test.particle.setInt(XmlId::PartPhiY, 180);
    TParticleEmitter emitter;
    emitter.load(test.particle);
    for (int step = 0; step < 60; ++step) {
        emitter.step();
        const int* ranks = emitter.getDepthOrder();
        ASSERT_NE(ranks, nullptr);
        for (int i = 1; i < emitter.getLiveCount(); ++i) {
            const std::uint32_t* particles = emitter.getParticles();
            // The entries are word offsets into the particle array, not particle numbers, so the
            // field is added directly. Z must not decrease along the order; equal depths are
            // allowed.
            ASSERT_LE(wordToFloat(particles[ranks[i - 1] + ParticleWord::Z]),
                      wordToFloat(particles[ranks[i] + ParticleWord::Z]))
                << step << " " << i;
        }
    }
}

}  // namespace
