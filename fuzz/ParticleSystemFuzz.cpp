// Loads arbitrary bytes as a game file and runs its particle effects: every container becomes
// a particle system, stepped 1000 times. Whatever the records hold, nothing may crash, and no
// particle may get a position, size or velocity that is not a finite number.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzScratchFile.h"
#include "base/Log.h"
#include "graphics/particles/ParticleEmitter.h"
#include "graphics/particles/ParticleSystem.h"
#include "schema/KorvantineAdventure.h"
#include "schema/XmlIds.h"
#include "store/DataRefList.h"

namespace {

// Keep one input well inside the fuzzer's time limit: the work of a step grows with the
// capacity and the pre-roll with the lead time, both of which the loader allows far higher.
constexpr int kMostParticles = 256;
constexpr int kLongestLeadTime = 1;
constexpr int kMostContainers = 3;
constexpr int kSteps = 1000;

class TSilentSink : public TLogSink {
public:
    void write(const std::string&) override {}
};

const TFuzzScratchFile& inputFile() {
    static const TFuzzScratchFile file("ParticleSystemFuzz-in");
    return file;
}

void limitWork(TDataRef& container) {
    if (container.getInt(XmlId::PartLeadTime) > kLongestLeadTime) container.setInt(XmlId::PartLeadTime, kLongestLeadTime);
    TDataRefList records;
    container.getLinkList(XmlId::ParticleSystemsLinks, records);
    for (records.rewind(); !records.atEnd(); records.next()) {
        TDataRef record = records.current();
        if (record.getInt(XmlId::PartMaxParticles) > kMostParticles) record.setInt(XmlId::PartMaxParticles, kMostParticles);
    }
}

bool isFinite(const TVector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void checkEmitter(const TParticleEmitter& emitter) {
    if (emitter.getLiveCount() < 0 || emitter.getLiveCount() > emitter.getCapacity()) std::abort();
    for (int i = 0; i < emitter.getLiveCount(); ++i) {
        const std::uint32_t* p = emitter.getParticle(i);
        const TVector3 position{wordToFloat(p[ParticleWord::X]), wordToFloat(p[ParticleWord::Y]),
                                wordToFloat(p[ParticleWord::Z])};
        if (!isFinite(position) || !std::isfinite(wordToFloat(p[ParticleWord::Size]))) std::abort();
        if (!isFinite(emitter.getState(i).velocity)) std::abort();
        if (emitter.getState(i).lifeTotal < 1) std::abort();
    }
}

void runContainer(TDataRef& container) {
    limitWork(container);
    TParticleSystem system;
    system.load(container);
    for (int step = 0; step < kSteps; ++step) system.step();
    for (int i = 0; i < system.getEmitterCount(); ++i) {
        checkEmitter(system.getEmitter(i));
        system.getEmitter(i).getDepthOrder();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TSilentSink sink;
    setLogSink(&sink);
    inputFile().write(data, size);
    TKorvantineAdventure game;
    if (!game.loadGame(inputFile().path(), "")) return 0;
    TDataRefList containers;
    game.getRoot().getLinkList(XmlId::ParticleContainerLinks, containers);
    int run = 0;
    for (containers.rewind(); !containers.atEnd() && run < kMostContainers; containers.next(), ++run) {
        TDataRef container = containers.current();
        runContainer(container);
    }
    return 0;
}
