// One bracketed copy of a room with its six items, as the engine makes at every dialog choice
// and every mirrored animation, in stores of growing size. Each run ends by resolving every
// link of the store, so the time grows with the store, not with the copy.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "store/DataRefList.h"
#include "store/ThreeTableSchema.h"

namespace {

using namespace three;

constexpr int kObjectsPerRoom = 7;
constexpr int kItemsPerRoom = 6;

// Rooms owning their items; every item refers to another room, every room leads to the next.
std::unique_ptr<TDocument> generate(int objects) {
    auto doc = std::make_unique<TDocument>();
    const int roomCount = objects / kObjectsPerRoom;
    std::vector<TDataRef> rooms;
    for (int i = 0; i < roomCount; ++i) rooms.push_back(doc->createObject(kRoomTable, TDataRef(), -1));
    for (int r = 0; r < roomCount; ++r) {
        TDataRef& room = rooms[static_cast<size_t>(r)];
        room.setLink(kRoomExit, rooms[static_cast<size_t>((r + 1) % roomCount)]);
        for (int k = 0; k < kItemsPerRoom; ++k) {
            doc->createObject(kItemTable, room, kRoomItems)
                .setLink(kItemRoom, rooms[static_cast<size_t>((r * 7 + k) % roomCount)]);
        }
    }
    return doc;
}

void BM_CopyRoomInItsOwnRun(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const std::unique_ptr<TDocument> doc = generate(objects);
    TDataRefList rooms;
    doc->getTableObjects(kRoomTable, rooms, false);
    const TDataRef source = rooms.at(rooms.count() / 2);
    for (auto _ : state) {
        TDataRef copy = doc->copyObject(source, true);
        state.PauseTiming();
        copy.deleteObject();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
}

}  // namespace

BENCHMARK(BM_CopyRoomInItsOwnRun)
    ->Arg(10500)
    ->Arg(21000)
    ->Arg(42000)
    ->Arg(105000)
    ->Unit(benchmark::kMillisecond);
