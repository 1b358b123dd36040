/*
 * Pins down how an emitter turns a stored record into capacity, kinds, colours and sizes,
 * including records whose values are out of range. The usual path is a game fixture, values set on
 * its record, a load, and then getters that read the particles. A load that succeeds also runs at
 * least one step, so particle 0 can be read straight after it. Step counts are measured with an
 * age probe that gives birth to one particle a step, which makes the live count a step counter
 * while nothing dies.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ParticleTestSupport.h"
#include "support/LogCapture.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();

TEST(ParticleLoadTest, NullRecordIsRefusedAndChangesNothing) {
    TParticleEmitter emitter;
    EXPECT_FALSE(emitter.load(TDataRef()));
    EXPECT_EQ(emitter.getCapacity(), 0);
    EXPECT_EQ(emitter.getShape(), TParticleEmitter::kNoShape);
}

TEST(ParticleLoadTest, NewRecordGivesAPointEmitterOfItsDefaults) {
    TParticleGame test;
    TParticleEmitter emitter;
    ASSERT_TRUE(emitter.load(test.particle));
    EXPECT_EQ(emitter.getShape(), TParticleEmitter::kPointShape);
    // Type 1 and mode 2 come from the untouched record. An emitter's own values are 0, which is
    // how the test of kinds outside their ranges tells the two sources apart.
    EXPECT_EQ(emitter.getParticleType(), 1);
    EXPECT_EQ(emitter.getMaterialMode(), 2);
    EXPECT_EQ(emitter.getCapacity(), 250);
    EXPECT_EQ(emitter.getFloatsPerParticle(), 7);
    EXPECT_EQ(emitter.getLiveCount(), 1);  // rate 1 in the one step of the pre-roll
}

// One step is run in any case and 40 more for each second of lead time, so 2 gives 1 + 2 x 40 =
// 81. A negative lead time counts as 0, and a huge one is cut to kMaxLeadTime.
TEST(ParticleLoadTest, LeadTimeOfTheContainerPreRollsFortyStepsASecond) {
    const struct {
        int leadTime;
        int steps;
    } cases[] = {{0, 1}, {2, 81}, {-3, 1}, {kIntMax, 1 + TParticleEmitter::kMaxLeadTime * 40}};
    for (const auto& c : cases) {
        TParticleGame test;
        // Capacity and life must both stay above the longest pre-roll. Otherwise births stop or
        // particles die, and the live count no longer equals the number of steps.
        test.makeAgeProbe(test.particle, 5000, 1.0f, 100000);
        test.container.setInt(XmlId::PartLeadTime, c.leadTime);
        TParticleEmitter emitter;
        emitter.load(test.particle);
        EXPECT_EQ(emitter.getLiveCount(), c.steps) << c.leadTime;
    }
}

TEST(ParticleLoadTest, CurvesWithoutExactlyOneHundredEntriesFallBack) {
    TParticleGame test;
    test.makeAgeProbe(test.particle, 1, 1.0f, 10);
    test.particle.setInt(XmlId::PartMinColor, 0x0000FF);
    test.particle.setInt(XmlId::PartMaxColor, 0x0000FF);
    // One entry short of a hundred is enough for a curve to be ignored. If the size curve were
    // used, its entries of 5.0 would show in the size, which is expected to stay at 1.
    test.particle.setFloats(XmlId::PartBlendColorCurve0, std::vector<float>(99, 1.0f));
    test.particle.setFloats(XmlId::PartBlendSizeCurve, std::vector<float>(99, 5.0f));
    TParticleEmitter emitter;
    emitter.load(test.particle);
    emitter.step();
    // The record holds 0x0000FF and the particle 0xFF0000, because the lowest and the third byte
    // change places between the two.
    EXPECT_EQ(emitter.getParticle(0)[ParticleWord::Colour], 0xFF0000u);    // curve 0: the base colour
    EXPECT_EQ(particleFloat(emitter, 0, ParticleWord::Size), 1.0f);        // curve 1: the base size
}

TEST(ParticleLoadTest, KindsOutsideTheirRangesKeepTheEmittersOwn) {
    TParticleGame test;
    // Each value is the first one above its range, so these lines must move if a kind is added.
    test.particle.setInt(XmlId::PartMaterialMode, 3);
    test.particle.setInt(XmlId::PartType, 4);
    test.particle.setInt(XmlId::PartEmitterType, 2);
    TParticleEmitter emitter;
    emitter.load(test.particle);
    EXPECT_EQ(emitter.getMaterialMode(), 0);
    EXPECT_EQ(emitter.getParticleType(), 0);
    EXPECT_EQ(emitter.getShape(), TParticleEmitter::kNoShape);
    EXPECT_EQ(particleFloat(emitter, 0, ParticleWord::X), 0.0f);  // new particles at the origin
}

// Game files may hold anything; each row sets hostile values on an age probe of capacity 50,
// rate 1 and life 20, loads it, steps it 300 times and checks what must hold.
TEST(ParticleLoadTest, HostileRecordsAreBroughtIntoRange) {
    const struct {
        std::string name;
        // Runs after the common probe values are set and before the load, so a row overrides only
        // what it names.
        std::function<void(TDataRef&)> set;
        std::function<void(TParticleEmitter&)> check;
    } cases[] = {
        {"tiles of zero and below",
         [](TDataRef& r) {
             r.setInt(XmlId::PartType, 3);
             r.setInt(XmlId::PartTilesX, 0);
             r.setInt(XmlId::PartTilesY, -3);
         },
         [](TParticleEmitter& e) {
             EXPECT_EQ(e.getTilesAcross(), 1);
             EXPECT_EQ(e.getTilesDown(), 1);
         }},
        {"a grid too large for an int",
         [](TDataRef& r) {
             // The product of the two sides, about 4.6e18, is far beyond an int. A wrapped tile
             // count could make the tile position negative.
             r.setInt(XmlId::PartType, 1);
             r.setInt(XmlId::PartTilesX, kIntMax);
             r.setInt(XmlId::PartTilesY, kIntMax);
         },
         [](TParticleEmitter& e) { EXPECT_GE(particleFloat(e, 0, ParticleWord::TileX), 0.0f); }},
        {"lives of zero steps",
         [](TDataRef& r) {
             r.setInt(XmlId::PartMinLife, 0);
             r.setInt(XmlId::PartMaxLife, 0);
         },
         [](TParticleEmitter& e) {
             // A life of 0 is raised to 1 step. At one birth a step, each particle is gone when
             // the next arrives, which leaves one alive.
             EXPECT_EQ(e.getLiveCount(), 1);
             EXPECT_EQ(e.getState(0).lifeTotal, 1);
         }},
        {"minimum life above the maximum",
         [](TDataRef& r) {
             r.setInt(XmlId::PartMinLife, 10);
             r.setInt(XmlId::PartMaxLife, -100);
         },
         [](TParticleEmitter& e) {
             for (int i = 0; i < e.getLiveCount(); ++i) {
                 EXPECT_GE(e.getState(i).lifeLeft, 0);
                 EXPECT_LE(e.getState(i).lifeTotal, 10);
                 // Ages run from 0 to 99, matching the hundred entries of a curve, so an age
                 // outside these bounds would not fit one.
                 EXPECT_GE(particleAge(e, i), 0);
                 EXPECT_LE(particleAge(e, i), 99);
             }
         }},
        {"the longest lives",
         [](TDataRef& r) {
             // The span from minimum to maximum is 2 x kIntMax = 4294967294, which overflows an
             // int when the two are subtracted.
             r.setInt(XmlId::PartMinLife, -kIntMax);
             r.setInt(XmlId::PartMaxLife, kIntMax);
         },
         [](TParticleEmitter& e) {
             for (int i = 0; i < e.getLiveCount(); ++i) EXPECT_GE(e.getState(i).lifeTotal, 1);
         }},
        {"every life the same and longest",
         [](TDataRef& r) {
             r.setInt(XmlId::PartMinLife, kIntMax);
             r.setInt(XmlId::PartMaxLife, kIntMax);
         },
         [](TParticleEmitter& e) {
             // Nothing dies within the run, so births stop at the capacity of 50. Particle 0 has
             // lived about 300 of 2147483647 steps, which still rounds down to age 0.
             EXPECT_EQ(e.getLiveCount(), 50);
             EXPECT_EQ(particleAge(e, 0), 0);
         }},
        {"more colour stages than there are",
         [](TDataRef& r) { r.setInt(XmlId::PartActiveStages, 9); },
         [](TParticleEmitter& e) { EXPECT_EQ(e.getParticle(0)[ParticleWord::Colour], 0x808080u); }},
        {"negative colour stages",
         [](TDataRef& r) { r.setInt(XmlId::PartActiveStages, -2); },
         [](TParticleEmitter& e) { EXPECT_EQ(e.getParticle(0)[ParticleWord::Colour], 0x102030u); }},
        {"a negative capacity",
         [](TDataRef& r) { r.setInt(XmlId::PartMaxParticles, -5); },
         [](TParticleEmitter& e) {
             EXPECT_EQ(e.getCapacity(), 0);
             EXPECT_EQ(e.getLiveCount(), 0);
             // Without buffers there is no order to give out, so callers get a null pointer and
             // must look at the live count first.
             EXPECT_EQ(e.getDepthOrder(), nullptr);
         }},
        {"a capacity beyond any use",
         [](TDataRef& r) { r.setInt(XmlId::PartMaxParticles, 1 << 30); },
         [](TParticleEmitter& e) {
             // A capacity above kMaxCapacity is refused outright, not reduced to the maximum. The
             // load itself still answers true.
             EXPECT_EQ(e.getCapacity(), 0);
             EXPECT_EQ(e.getLiveCount(), 0);
         }},
        {"floats that are no numbers",
         [](TDataRef& r) {
             for (int field : {XmlId::PartXPos, XmlId::PartYPos, XmlId::PartPerTime, XmlId::PartMinSize,
                               XmlId::PartForceXPos, XmlId::PartForceStrength, XmlId::PartForceBlend})
                 r.setFloat(field, kNaN);
             // The span between these bounds is infinite, and infinity times a random 0 is NaN, so
             // finite output needs the bounds replaced before use.
             r.setFloat(XmlId::PartMinVelocity, -kInfinity);
             r.setFloat(XmlId::PartMaxVelocity, kInfinity);
             r.setFloats(XmlId::PartBlendSizeCurve, std::vector<float>(100, kNaN));
             r.setInt(XmlId::PartForceType, 2);
         },
         [](TParticleEmitter& e) { EXPECT_TRUE(emitterIsFinite(e)); }},
        {"a force blend beyond one",
         [](TDataRef& r) {
             r.setInt(XmlId::PartForceType, 0);
             // The long run matters here: a value growing by a factor of 4 a step would leave the
             // float range within about 64 steps.
             r.setFloat(XmlId::PartForceStrength, 1.0e6f);
             r.setFloat(XmlId::PartForceBlend, 5.0f);
             r.setFloat(XmlId::PartMaxVelocity, 1.0e6f);
         },
         [](TParticleEmitter& e) { EXPECT_TRUE(emitterIsFinite(e)); }},
        {"the largest floats everywhere",
         [](TDataRef& r) {
             r.setInt(XmlId::PartEmitterType, 1);
             for (int field : {XmlId::PartEmitterWidth, XmlId::PartEmitterHeight, XmlId::PartEmitterDepth,
                               XmlId::PartMaxVelocity, XmlId::PartMaxSize, XmlId::PartForceStrength})
                 r.setFloat(field, 3.0e38f);
             // Each bound fits a float, but their span of 6.0e38 does not, as the largest float is
             // about 3.4e38. The size overflows in the same way when multiplied by its curve.
             r.setFloat(XmlId::PartMinVelocity, -3.0e38f);
             r.setInt(XmlId::PartForceType, 1);
             r.setFloat(XmlId::PartForceBlend, 0.5f);
             r.setFloats(XmlId::PartBlendSizeCurve, std::vector<float>(100, 3.0e38f));
         },
         [](TParticleEmitter& e) { EXPECT_TRUE(emitterIsFinite(e)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLogCapture log;
        TParticleGame test;
        test.makeAgeProbe(test.particle, 50, 1.0f, 20);
        test.particle.setInt(XmlId::PartMinColor, 0x302010);
        test.particle.setInt(XmlId::PartMaxColor, 0x302010);
        constexpr int kStageColours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x808080};
        // Adding the stage to the first id relies on the four colour ids, and the four curve ids,
        // being consecutive.
        for (int stage = 0; stage < 4; ++stage) {
            test.particle.setInt(XmlId::PartBlendColor0 + stage, kStageColours[stage]);
            test.particle.setFloats(XmlId::PartBlendColorCurve0 + stage, std::vector<float>(100, 1.0f));
        }
        // Stages stay off by default, so rows that leave them alone show the base colour.
        test.particle.setInt(XmlId::PartActiveStages, 0);
        c.set(test.particle);
        TParticleEmitter emitter;
        ASSERT_TRUE(emitter.load(test.particle));
        // With the pre-roll this makes 301 steps, about 15 lives of 20 steps, so slots are reused
        // many times before the check.
        for (int i = 0; i < 300; ++i) emitter.step();
        c.check(emitter);
    }
}

TEST(ParticleLoadTest, CapacityThatCannotBeHadIsLogged) {
    TLogCapture log;
    TParticleEmitter emitter;
    // The limit is 1048576, or 2^20, and one more particle is refused with a log line.
    emitter.createBuffers(TParticleEmitter::kMaxCapacity + 1, 3);
    EXPECT_EQ(emitter.getCapacity(), 0);
    EXPECT_EQ(log.text(), "TParticleEmitter::createBuffers: no room for 1048577 particles\n");
    emitter.createBuffers(TParticleEmitter::kMaxCapacity, 0);
    EXPECT_EQ(emitter.getCapacity(), TParticleEmitter::kMaxCapacity);
    // The second argument is refused at 4, the value also refused as PartType. The refusal drops
    // the large capacity of the call before instead of keeping it.
    emitter.createBuffers(10, 4);
    EXPECT_EQ(emitter.getCapacity(), 0);
    // Stepping without buffers must be harmless, since a refused capacity leaves an emitter in
    // this state.
    emitter.step();
    EXPECT_EQ(emitter.getLiveCount(), 0);
}

}  // namespace
