// One bracketed copy, and one bracketed move, of a room with its six items, as the engine makes
// at every dialog choice and every mirrored animation, in stores of growing size. A run
// resolves only what it touched, so the time per run should stay flat as the store grows.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "store/DataRefList.h"
#include "store/ThreeTableSchema.h"

namespace {

using namespace three;

constexpr int kObjectsPerRoom = 7;
constexpr int kItemsPerRoom = 6;
// Running actions, animations and texts: the save-state records a game holds while it runs.
constexpr int kSaveRecords = 64;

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
    for (int i = 0; i < kSaveRecords; ++i)
        doc->newSavedObject(kSaveTable, rooms[static_cast<size_t>(i % roomCount)]);
    return doc;
}

TDataRef middleRoom(TDocument& doc) {
    TDataRefList rooms;
    doc.getTableObjects(kRoomTable, rooms, false);
    return rooms.at(rooms.count() / 2);
}

void BM_CopyRoomInItsOwnRun(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const std::unique_ptr<TDocument> doc = generate(objects);
    const TDataRef source = middleRoom(*doc);
    for (auto _ : state) {
        TDataRef copy = doc->copyObject(source, true);
        state.PauseTiming();
        copy.deleteObject();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
}

// The moved room's items and its neighbour point to it, so every move redirects their links
// and deletes the source when the run ends; the store keeps its size.
void BM_MoveRoomInItsOwnRun(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const std::unique_ptr<TDocument> doc = generate(objects);
    TDataRef room = middleRoom(*doc);
    for (auto _ : state) room = doc->moveObject(room, TDataRef(), -1, true);
    state.counters["objects"] = objects;
}

}  // namespace

BENCHMARK(BM_CopyRoomInItsOwnRun)
    ->Arg(10500)
    ->Arg(21000)
    ->Arg(42000)
    ->Arg(105000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveRoomInItsOwnRun)
    ->Arg(10500)
    ->Arg(21000)
    ->Arg(42000)
    ->Arg(105000)
    ->Unit(benchmark::kMicrosecond);
