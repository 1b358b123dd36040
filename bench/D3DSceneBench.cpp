// Frames of a 1280 x 720 scene on the software Direct3D device, drawn by the Direct3D renderer
// and presented to memory: 200 sprites of 96 x 64 (half with alpha, a quarter scaled by 3/2),
// and 200 opaque 1:1 sprites. The mixed scene is drawn in the same run by the OpenGL renderer on
// the display (llvmpipe under xvfb-run -a; left out without a display), once more with 2 emitters
// of 1000 particle quads on the Direct3D side (the OpenGL renderer draws no particles). Counters:
// "fps"; "llvmpipe_fps" and "x_llvmpipe" (our frame time over the OpenGL one; goal: at most 1);
// "memcpy_fps", a plain memcpy of a frame's pixels, and "x_memcpy" (our frame time over the
// memcpy's; goal for the opaque 1:1 frame: at most 3).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "graphics/CodecTestSupport.h"
#include "graphics/ParticleTestSupport.h"
#include "graphics/d3d9/D3DTestSupport.h"
#include "graphics/opengl/GlRig.h"
#include "graphics/particles/ParticleSystem.h"

namespace {

using TClock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSprites = 200;
constexpr int kSpriteWidth = 96;
constexpr int kSpriteHeight = 64;

double secondsSince(TClock::time_point start) {
    return std::chrono::duration<double>(TClock::now() - start).count();
}

double memcpyFramesPerSecond() {
    std::vector<std::uint8_t> from(std::size_t(kWidth) * kHeight * 4, 7), to(from.size());
    constexpr int kRounds = 50;
    const auto start = TClock::now();
    for (int i = 0; i < kRounds; ++i) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    return kRounds / secondsSince(start);
}

TRgbaPicture scenePicture(bool alpha) {
    TRgbaPicture picture;
    picture.ok = true;
    picture.width = kSpriteWidth;
    picture.height = kSpriteHeight;
    picture.pixels = patternRgba(kSpriteWidth, kSpriteHeight, alpha);
    return picture;
}

// Where sprite i of the scene goes, and whether it blends.
struct TPlacement {
    TRect destination;
    bool alpha;
};

TPlacement placement(int i, bool mixed) {
    const bool scaled = mixed && i % 4 == 0;
    const int x = (i * 157) % (kWidth - 150), y = (i * 89) % (kHeight - 100);
    const int w = scaled ? kSpriteWidth * 3 / 2 : kSpriteWidth, h = scaled ? kSpriteHeight * 3 / 2 : kSpriteHeight;
    return TPlacement{TRect{x, y, x + w - 1, y + h - 1}, mixed && i % 2 == 1};
}

const TRect kSource{0, 0, kSpriteWidth - 1, kSpriteHeight - 1};

// The scene's two pictures on the Direct3D renderer.
struct TD3DScene {
    TD3DScene() {
        d3d.initialize();
        for (bool alpha : {false, true}) {
            const TRgbaPicture rgba = scenePicture(alpha);
            TPixelBuffer picture = makePicture(kSpriteWidth, kSpriteHeight, [&](int x, int y) {
                const std::uint8_t* p = rgba.at(x, y);
                return std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
            });
            d3d.graphics->createSprite(handles[alpha], picture, false, alpha);
        }
    }
    ~TD3DScene() {
        for (TPictureHandle handle : handles) d3d.graphics->destroySprite(handle);
    }

    void drawFrame(bool mixed, std::vector<std::unique_ptr<TParticleEmitter>>& emitters) {
        d3d.graphics->beginScene();
        for (int i = 0; i < kSprites; ++i) {
            const TPlacement place = placement(i, mixed);
            d3d.graphics->drawSprite(handles[place.alpha], kSpriteWidth, kSpriteHeight, false, kSource, place.destination);
        }
        d3d.graphics->setTransformMode(2, 0, 0, -3, TParticleSystem::kDefaultZoom);
        for (auto& emitter : emitters) d3d.graphics->drawParticles(*emitter, handles[0], 0);
        d3d.graphics->endScene(nullptr);
    }

    TD3DBackEnd d3d{kWidth, kHeight, kWidth + 20, kHeight + 8, false};
    TPictureHandle handles[2] = {};
};

// The same scene on the OpenGL renderer, when there is a display.
struct TGlScene {
    TGlScene() {
        if (!rig.ready()) return;
        rig.window().setVisible(true);
        for (bool alpha : {false, true}) handles[alpha] = rig.makeSprite(scenePicture(alpha), alpha);
    }
    ~TGlScene() {
        for (TPictureHandle handle : handles) {
            if (handle) rig.renderer().destroySprite(handle);
        }
    }

    void drawFrame(bool mixed) {
        TGraphicsGL& renderer = rig.renderer();
        renderer.beginScene();
        for (int i = 0; i < kSprites; ++i) {
            const TPlacement place = placement(i, mixed);
            renderer.drawSprite(handles[place.alpha], kSpriteWidth, kSpriteHeight, false, kSource, place.destination);
        }
        renderer.endScene(nullptr);
        glFinish();
    }

    TGlRig rig{kWidth, kHeight};
    TPictureHandle handles[2] = {};
};

std::vector<std::unique_ptr<TParticleEmitter>> makeEmitters(TParticleGame& game, int count) {
    std::vector<std::unique_ptr<TParticleEmitter>> emitters;
    for (int i = 0; i < count; ++i) {
        TDataRef record = game.addParticle();
        game.makeAgeProbe(record, 1000, 1000.0f, 10);
        record.setInt(XmlId::PartType, 1);
        record.setInt(XmlId::PartMaterialMode, 1);
        record.setFloat(XmlId::PartMinSize, 0.02f);
        record.setFloat(XmlId::PartMaxSize, 0.02f);
        emitters.push_back(std::make_unique<TParticleEmitter>());
        emitters.back()->load(record);
    }
    return emitters;
}

void sceneFrames(benchmark::State& state, bool mixed, int emitterCount) {
    const double memcpyFps = memcpyFramesPerSecond();
    TParticleGame game;
    std::vector<std::unique_ptr<TParticleEmitter>> emitters = makeEmitters(game, emitterCount);
    TD3DScene d3d;
    std::unique_ptr<TGlScene> gl = mixed ? std::make_unique<TGlScene>() : nullptr;
    const bool withGl = gl && gl->rig.ready();
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto start = TClock::now();
        d3d.drawFrame(mixed, emitters);
        ours += secondsSince(start);
        if (!withGl) continue;
        const auto glStart = TClock::now();
        gl->drawFrame(mixed);
        theirs += secondsSince(glStart);
    }
    const double fps = double(state.iterations()) / ours;
    state.counters["fps"] = fps;
    state.counters["memcpy_fps"] = memcpyFps;
    state.counters["x_memcpy"] = memcpyFps / fps;
    if (!withGl) return;
    const double glFps = double(state.iterations()) / theirs;
    state.counters["llvmpipe_fps"] = glFps;
    state.counters["x_llvmpipe"] = glFps / fps;
}

void mixedSprites(benchmark::State& state) {
    sceneFrames(state, true, 0);
}

void mixedSpritesAndParticles(benchmark::State& state) {
    sceneFrames(state, true, 2);
}

void opaqueOneToOneSprites(benchmark::State& state) {
    sceneFrames(state, false, 0);
}

}  // namespace

BENCHMARK(mixedSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(mixedSpritesAndParticles)->Unit(benchmark::kMillisecond);
BENCHMARK(opaqueOneToOneSprites)->Unit(benchmark::kMillisecond);
