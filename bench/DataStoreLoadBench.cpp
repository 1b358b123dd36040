// Loading a generated game file of the three-table test schema: rooms that own items and
// refer to many more, items that own parts and refer to rooms. Three links per object, so the
// largest case is 100 000 objects with 300 000 links; the time should grow linearly.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "base/Log.h"
#include "store/ThreeTableSchema.h"

namespace {

using namespace three;

// Per room: owned items, items it merely refers to.
constexpr int kObjectsPerRoom = 10;
constexpr int kOwnedPerRoom = 6;
constexpr int kReferredPerRoom = 11;

class TQuietLog : public TLogSink {
public:
    void write(const std::string&) override {}
};

int linkCount(const TDataStore& store) {
    int links = 0;
    for (int position = 0; position < const_cast<TDataStore&>(store).tableCount(); ++position) {
        for (TDataNode* node : const_cast<TDataStore&>(store).tableAt(position).nodes()) {
            for (const TData& value : node->getGroup()->values()) {
                if (value.getType() == kDataLink && !value.c_type<t_link>().getRef().isNull()) ++links;
                if (value.getType() == kDataLinkList) links += value.c_type<t_links>().count();
            }
        }
    }
    return links;
}

// Builds the store in memory and writes it; answers the path.
std::string generate(int objects) {
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("DataStoreLoadBench-" + std::to_string(getpid()) + "-" + std::to_string(objects)))
            .string();
    TDocument doc;
    const int roomCount = objects / kObjectsPerRoom;
    const int itemCount = objects - roomCount;
    std::vector<TDataRef> rooms;
    std::vector<TDataRef> items;
    for (int i = 0; i < roomCount; ++i) rooms.push_back(doc.createObject(kRoomTable, TDataRef(), -1));
    for (int i = 0; i < itemCount; ++i) {
        // Two thirds hang in rooms, the rest are parts of earlier items.
        const bool inRoom = i < roomCount * kOwnedPerRoom;
        const TDataRef& owner = inRoom ? rooms[static_cast<size_t>(i / kOwnedPerRoom)]
                                       : items[static_cast<size_t>(i - roomCount * kOwnedPerRoom)];
        items.push_back(doc.createObject(kItemTable, owner, inRoom ? kRoomItems : kItemPart));
        items.back().setLink(kItemRoom, rooms[static_cast<size_t>((i * 7) % roomCount)]);
    }
    for (int r = 0; r < roomCount; ++r) {
        rooms[static_cast<size_t>(r)].setLink(kRoomExit, rooms[static_cast<size_t>((r + 1) % roomCount)]);
        for (int k = 0; k < kReferredPerRoom; ++k) {
            rooms[static_cast<size_t>(r)].setLink(kRoomItems,
                                                  items[static_cast<size_t>((r * 13 + k * 101) % itemCount)]);
        }
    }
    writeGameFile(doc.getStore(), path);
    return path;
}

// The generated files, removed at exit.
struct TGeneratedFiles {
    ~TGeneratedFiles() {
        for (const auto& entry : paths) std::remove(entry.second.c_str());
    }
    std::map<int, std::string> paths;
};

const std::string& fileFor(int objects) {
    static TGeneratedFiles files;
    std::string& path = files.paths[objects];
    if (path.empty()) path = generate(objects);
    return path;
}

void BM_LoadGameFile(benchmark::State& state) {
    TQuietLog quiet;
    TLogSink* previous = setLogSink(&quiet);
    const int objects = static_cast<int>(state.range(0));
    const std::string& path = fileFor(objects);
    int links = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<TDocument>();
        state.ResumeTiming();
        int version = 0;
        if (!doc->loadGame(path, version, "", false)) state.SkipWithError("load failed");
        state.PauseTiming();
        links = linkCount(doc->getStore());
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
    state.counters["links"] = links;
    setLogSink(previous);
}

}  // namespace

BENCHMARK(BM_LoadGameFile)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
