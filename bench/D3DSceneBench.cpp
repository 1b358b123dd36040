// Frames of a 1280 x 720 scene on the software Direct3D device, drawn by the Direct3D renderer
// and presented to memory: 200 sprites of 96 x 64 (half with alpha, a quarter scaled by 1.5)
// with and without 2 particle emitters of 1000 quads, and 200 opaque 1:1 sprites. Each reports
// frames per second beside a plain memcpy of a frame's pixels measured in the same run
// ("memcpy_fps") and their ratio ("x_memcpy", memcpy time over frame time). Goal: a frame of
// opaque 1:1 sprites within 3x the memcpy. The OpenGL back end on llvmpipe is not in this
// build, so memcpy is the only reference.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "graphics/ParticleTestSupport.h"
#include "graphics/d3d9/D3DTestSupport.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSprites = 200;
constexpr int kSpriteWidth = 96;
constexpr int kSpriteHeight = 64;

double memcpyFramesPerSecond() {
    std::vector<std::uint8_t> from(std::size_t(kWidth) * kHeight * 4, 7), to(from.size());
    constexpr int kRounds = 50;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return kRounds / seconds;
}

struct TScene {
    TScene() {
        d3d.initialize();
        TPixelBuffer opaque = makePicture(kSpriteWidth, kSpriteHeight, patternArgb);
        TPixelBuffer alpha = makePicture(kSpriteWidth, kSpriteHeight, [](int x, int y) {
            return (patternArgb(x, y) & 0xFFFFFF) | std::uint32_t((x * 5 + y) % 256) << 24;
        });
        d3d.graphics->createSprite(opaqueHandle, opaque, false, false);
        d3d.graphics->createSprite(alphaHandle, alpha, false, true);
    }
    ~TScene() {
        d3d.graphics->destroySprite(opaqueHandle);
        d3d.graphics->destroySprite(alphaHandle);
    }

    void drawSprites(bool mixed) {
        for (int i = 0; i < kSprites; ++i) {
            const bool withAlpha = mixed && i % 2 == 1;
            const bool scaled = mixed && i % 4 == 0;
            const int x = (i * 157) % (kWidth - 150), y = (i * 89) % (kHeight - 100);
            const int w = scaled ? kSpriteWidth * 3 / 2 : kSpriteWidth, h = scaled ? kSpriteHeight * 3 / 2 : kSpriteHeight;
            d3d.graphics->drawSprite(withAlpha ? alphaHandle : opaqueHandle, kSpriteWidth, kSpriteHeight, false,
                                     TRect{0, 0, kSpriteWidth - 1, kSpriteHeight - 1}, TRect{x, y, x + w - 1, y + h - 1});
        }
    }

    TD3DBackEnd d3d{kWidth, kHeight};
    TPictureHandle opaqueHandle = nullptr;
    TPictureHandle alphaHandle = nullptr;
};

// Frames per second from the frames drawn in seconds, beside the reference.
void report(benchmark::State& state, double seconds, double referenceFps) {
    const double fps = double(state.iterations()) / seconds;
    state.counters["fps"] = fps;
    state.counters["memcpy_fps"] = referenceFps;
    state.counters["x_memcpy"] = referenceFps / fps;
}

void spriteScene(benchmark::State& state, bool mixed, bool particles) {
    const double reference = memcpyFramesPerSecond();
    TParticleGame game;
    std::vector<std::unique_ptr<TParticleEmitter>> emitters;
    TScene scene;
    for (int i = 0; particles && i < 2; ++i) {
        TDataRef record = game.addParticle();
        game.makeAgeProbe(record, 1000, 1000.0f, 10);
        record.setInt(XmlId::PartType, 1);
        record.setInt(XmlId::PartMaterialMode, 1);
        record.setFloat(XmlId::PartMinSize, 0.02f);
        record.setFloat(XmlId::PartMaxSize, 0.02f);
        emitters.push_back(std::make_unique<TParticleEmitter>());
        emitters.back()->load(record);
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.d3d.graphics->beginScene();
        scene.drawSprites(mixed);
        scene.d3d.graphics->setTransformMode(2, 0, 0, -3, 0.6666667f);
        for (auto& emitter : emitters) scene.d3d.graphics->drawParticles(*emitter, scene.opaqueHandle, 0);
        scene.d3d.graphics->endScene(nullptr);
    }
    report(state, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), reference);
}

void mixedSprites(benchmark::State& state) {
    spriteScene(state, true, false);
}

void mixedSpritesAndParticles(benchmark::State& state) {
    spriteScene(state, true, true);
}

void opaqueSprites(benchmark::State& state) {
    spriteScene(state, false, false);
}

}  // namespace

BENCHMARK(mixedSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(mixedSpritesAndParticles)->Unit(benchmark::kMillisecond);
BENCHMARK(opaqueSprites)->Unit(benchmark::kMillisecond);
