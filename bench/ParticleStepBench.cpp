// The cost of one particle step with its depth sort and a vertex fill of textured quads, at
// 4096 and 16384 live particles. Each size is printed beside a memcpy of its records and
// states measured in the same run, and the linearity benchmark prints the cost per particle
// at 16384 over that at 4096 (1 when a step is linear, the radix sort included).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "graphics/particles/ParticleEmitter.h"
#include "graphics/particles/ParticleRandom.h"
#include "graphics/particles/ParticleRecord.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"

namespace {

constexpr int kLife = 200;
constexpr int kFloatsPerVertex = 6;

// An alpha-blended quad effect from a box, filled to its capacity.
std::unique_ptr<TParticleEmitter> fullEmitter(int capacity) {
    TKorvantineAdventure game;
    TDataRef root = game.getRoot();
    TDataRef container = game.createObject(TableIndex::ParticleContainers, root, XmlId::ParticleContainerLinks);
    TDataRef record = game.createObject(TableIndex::Particles, container, XmlId::ParticleSystemsLinks);
    record.setInt(XmlId::PartMaterialMode, 0);
    record.setInt(XmlId::PartEmitterType, 1);
    record.setFloat(XmlId::PartEmitterDepth, 2.0f);
    record.setInt(XmlId::PartMaxParticles, capacity);
    // Twice the rate that the lives could hold, so the emitter stays at its capacity.
    record.setFloat(XmlId::PartPerTime, 2.0f * float(capacity) / kLife);
    record.setInt(XmlId::PartMinLife, kLife / 2);
    record.setInt(XmlId::PartMaxLife, kLife);
    record.setInt(XmlId::PartForceType, 2);
    record.setFloat(XmlId::PartForceStrength, 0.001f);
    auto emitter = std::make_unique<TParticleEmitter>();
    emitter->load(record);
    for (int i = 0; i < 4 * kLife; ++i) emitter->step();
    return emitter;
}

// What a back end does per frame for type 1: four corners per particle, farthest first.
void fillQuads(TParticleEmitter& emitter, std::vector<float>& vertices) {
    const int* order = emitter.getDepthOrder();
    const std::uint32_t* particles = emitter.getParticles();
    float* out = vertices.data();
    for (int i = emitter.getLiveCount() - 1; i >= 0; --i) {
        const std::uint32_t* p = particles + order[i];
        const float x = wordToFloat(p[ParticleWord::X]);
        const float y = wordToFloat(p[ParticleWord::Y]);
        const float s = wordToFloat(p[ParticleWord::Size]);
        const float corners[4][2] = {{x - s, y + s}, {x + s, y + s}, {x + s, y - s}, {x - s, y - s}};
        for (const auto& corner : corners) {
            out[0] = corner[0];
            out[1] = corner[1];
            out[2] = wordToFloat(p[ParticleWord::Z]);
            std::memcpy(&out[3], &p[ParticleWord::Colour], sizeof(float));
            out[4] = wordToFloat(p[ParticleWord::TileX]);
            out[5] = wordToFloat(p[ParticleWord::TileY]);
            out += kFloatsPerVertex;
        }
    }
    benchmark::DoNotOptimize(vertices.data());
}

void stepSortFill(TParticleEmitter& emitter, std::vector<float>& vertices) {
    emitter.step();
    fillQuads(emitter, vertices);
}

template <typename Work>
double nanosecondsPerRun(int runs, Work work) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) work();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration<double, std::nano>(elapsed).count() / runs;
}

// The reference: copying the records and states of the live particles once.
double memcpyNanoseconds(const TParticleEmitter& emitter) {
    const std::size_t words = std::size_t(emitter.getLiveCount()) * (emitter.getFloatsPerParticle() + 7);
    std::vector<std::uint32_t> from(words, 1), to(words);
    return nanosecondsPerRun(200, [&] {
        std::memcpy(to.data(), from.data(), words * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
    });
}

void particleStep(benchmark::State& state) {
    TParticleRandom random;
    setParticleRandom(&random);
    const auto emitter = fullEmitter(int(state.range(0)));
    std::vector<float> vertices(std::size_t(emitter->getCapacity()) * 4 * kFloatsPerVertex);
    const double reference = memcpyNanoseconds(*emitter);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) stepSortFill(*emitter, vertices);
    const double step = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                        double(state.iterations());
    state.counters["live"] = emitter->getLiveCount();
    state.counters["ns_per_particle"] = step / emitter->getLiveCount();
    state.counters["memcpy_ns"] = reference;
    state.counters["step_over_memcpy"] = step / reference;
    setParticleRandom(nullptr);
}

void linearity(benchmark::State& state) {
    TParticleRandom random;
    setParticleRandom(&random);
    const auto small = fullEmitter(4096);
    const auto large = fullEmitter(16384);
    std::vector<float> vertices(std::size_t(16384) * 4 * kFloatsPerVertex);
    double ratio = 0.0;
    for (auto _ : state) {
        const double smallStep = nanosecondsPerRun(40, [&] { stepSortFill(*small, vertices); });
        const double largeStep = nanosecondsPerRun(10, [&] { stepSortFill(*large, vertices); });
        ratio = (largeStep / large->getLiveCount()) / (smallStep / small->getLiveCount());
    }
    state.counters["per_particle_16384_over_4096"] = ratio;
    setParticleRandom(nullptr);
}

BENCHMARK(particleStep)->Arg(4096)->Arg(16384)->Unit(benchmark::kMicrosecond);
BENCHMARK(linearity)->Unit(benchmark::kMillisecond);

}  // namespace
