/*
 * Follows a particle system from its container record to loaded emitters, textures and camera
 * values. Loading walks the container's list and makes one emitter and one texture for each
 * record, at matching indices, and the container also supplies the lead time. Pictures are loaded
 * while a renderer is current.
 */
#include <gtest/gtest.h>

#include "ParticleTestSupport.h"
#include "files/FilePath.h"
#include "fixtures/GameBuilder.h"
#include "fixtures/GamePictures.h"
#include "graphics/RecordingGraphics.h"
#include "graphics/RendererGuard.h"
#include "graphics/Sprite.h"
#include "graphics/particles/ParticleSystem.h"
#include "support/LogCapture.h"
#include "store/DataRefList.h"
#include "support/TempDir.h"

namespace {

TEST(ParticleSystemTest, StartsWithTheDefaultCamera) {
    TParticleSystem system;
    EXPECT_EQ(system.cameraX, 0.0f);
    EXPECT_EQ(system.cameraY, 0.0f);
    EXPECT_EQ(system.cameraZ, -3.0f);
    EXPECT_EQ(system.zoom, 0.6666667f);
    EXPECT_EQ(system.getEmitterCount(), 0);
}

TEST(ParticleSystemTest, NullContainerEmptiesTheSystemAndAnswersFalse) {
    TParticleGame test;
    TParticleSystem system;
    ASSERT_TRUE(system.load(test.container));
    // The system is loaded first, so a count of 0 proves that a failed load drops the earlier
    // emitters instead of keeping them.
    EXPECT_FALSE(system.load(TDataRef()));
    EXPECT_EQ(system.getEmitterCount(), 0);
}

TEST(ParticleSystemTest, LoadsOneEmitterAndTextureARecordInListOrder) {
    TParticleGame test;
    TDataRef second = test.addParticle();
    test.particle.setInt(XmlId::PartMaxParticles, 11);
    second.setInt(XmlId::PartMaxParticles, 22);
    test.container.setFloat(XmlId::PartCameraZPos, -5.0f);
    test.container.setFloat(XmlId::PartCameraZoom, 1.5f);
    TParticleSystem system;
    // Only the depth and zoom of the camera are taken from the container. X and Y belong to the
    // caller and must survive a load.
    system.cameraX = 4.0f;
    system.cameraY = 6.0f;
    ASSERT_TRUE(system.load(test.container));
    ASSERT_EQ(system.getEmitterCount(), 2);
    EXPECT_EQ(system.getEmitter(0).getCapacity(), 11);
    EXPECT_EQ(system.getEmitter(1).getCapacity(), 22);
    // The records name no texture, yet the sprite exists and simply has no picture.
    EXPECT_FALSE(system.getTexture(1).hasPicture());
    EXPECT_EQ(system.cameraX, 4.0f);
    EXPECT_EQ(system.cameraY, 6.0f);
    EXPECT_EQ(system.cameraZ, -5.0f);
    EXPECT_EQ(system.zoom, 1.5f);
    system.clear();
    EXPECT_EQ(system.getEmitterCount(), 0);
}

TEST(ParticleSystemTest, TextureSpriteLoadsThePictureOfTheRecord) {
    // Declared before the system, so it is destroyed after the sprites that were loaded while it
    // was current.
    TRecordingGraphics renderer;
    TTempDir directory;
    ASSERT_TRUE(writeFixturePicture(directory.file("spark.png"), 32, 16, 0x00FF00));
    TParticleGame test;
    test.particle.setPath(XmlId::PartTexture, TFilePath(directory.file("spark.png")));
    TParticleSystem system;
    {
        // The renderer is current only during the load. The picture and its width must remain
        // available after the guard has ended.
        TRendererGuard current(&renderer);
        system.load(test.container);
    }
    ASSERT_EQ(system.getEmitterCount(), 1);
    EXPECT_TRUE(system.getTexture(0).hasPicture());
    EXPECT_EQ(system.getTexture(0).getPicture().width, 32);
}

// Particle records that the game root owns, as in the fixture games: the container that lists
// them gives the lead time.
TEST(ParticleSystemTest, LeadTimeOfTheContainerAppliesToRecordsItDoesNotOwn) {
    TParticleGame test;
    TGameBuilder build(test.game);
    TDataRef screen = build.addScreen("Room", "pics/room.png", TPoint{64, 48});
    TDataRef container = build.addParticleContainer(screen);
    container.setInt(XmlId::PartLeadTime, 2);
    // The record is reached through the container's links, since the builder hands back only the
    // container.
    TDataRefList records;
    container.getLinkList(XmlId::ParticleSystemsLinks, records);
    // The list has to be placed on its first entry before current is read.
    records.rewind();
    TDataRef record = records.current();
    // Capacity and life of 1000 lie well above the 82 steps run here, so each step adds exactly
    // one live particle.
    test.makeAgeProbe(record, 1000, 1.0f, 1000);
    TParticleSystem system;
    ASSERT_TRUE(system.load(container));
    ASSERT_EQ(system.getEmitterCount(), 1);
    // Two seconds of lead time give 1 + 2 x 40 = 81 steps. A lead time looked up through the
    // record's owner would miss the value set on this container.
    EXPECT_EQ(system.getEmitter(0).getLiveCount(), 81);
    EXPECT_TRUE(system.step());
    EXPECT_EQ(system.getEmitter(0).getLiveCount(), 82);
}

}  // namespace
