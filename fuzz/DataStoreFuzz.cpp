// Loads arbitrary bytes as a game file of the three-table test schema, overlays a save file
// (the bytes after a "\n--SAVE--\n" line), checks that ownership and back-links are
// consistent, saves, reloads the save, deletes and copies objects and tears everything down.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "../tests/store/ThreeTableSchema.h"
#include "base/Log.h"
#include "store/DataNode.h"
#include "store/DataRefList.h"
#include "store/DataStore.h"

namespace {

// Drives a document of the test schema through loading, overlaying, saving, deleting and copying
// with whatever the input holds. After these steps checkInvariants walks the nodes of the store
// and compares links from both ends: owning links against the target's parent, referring links
// against the target's back-links, and back-links against the links they stand for. A mismatch
// aborts the process, which the fuzzer records as a crash.
const std::string kSaveSeparator = "\n--SAVE--\n";

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

std::vector<TDataNode*> allNodes(TDataStore& store) {
    // The root comes first, followed by the nodes of the tables in order. These are plain
    // pointers, so the list must not be used after the store changes.
    std::vector<TDataNode*> nodes{&store.getRootNode()};
    for (int position = 0; position < store.tableCount(); ++position) {
        for (TDataNode* node : store.tableAt(position).nodes()) nodes.push_back(node);
    }
    return nodes;
}

// Whether the field of owner holds a link to target that is not owned.
bool holdsReferringLink(const TDataNode& owner, int fieldId, const TDataNode& target) {
    const TDataGroup& group = *owner.getGroup();
    // Values are stored by slot, not by field id, and a negative slot means that the layout has no
    // such field.
    const int slot = group.getLayout().slotOf(fieldId);
    if (slot < 0) return false;
    const TData& value = group.values()[static_cast<size_t>(slot)];
    if (value.getType() == kDataLink) {
        const t_link& link = value.c_type<t_link>();
        return !link.isOwned() && link.getRef().getNode() == &target;
    }
    if (value.getType() != kDataLinkList) return false;
    for (const t_link& link : value.c_type<t_links>().links()) {
        if (!link.isOwned() && link.getRef().getNode() == &target) return true;
    }
    return false;
}

using TClaims = std::unordered_map<const TDataNode*, int>;

void checkLink(const TDataNode& owner, const TData& value, const t_link& link, TClaims& claims) {
    const TDataNode* target = link.getRef().getNode();
    // An empty link has no other end to compare.
    if (!target) return;
    if (link.isOwned()) {
        // The first owning link raises the count to 1; a second one, even from the same owner,
        // makes it 2 and fails.
        check(++claims[target] == 1, "an object is owned through one link at most");
        check(target->getParent().getNode() == &owner, "an owned target's parent is its owner");
        check(target->getParentField() == value.getFieldId(), "an owned target's parent field is the link's");
    } else {
        check(target->getGroup()->hasReferrer(owner.getSelf(), value.getFieldId()),
              "a referring link has a back-link");
    }
}

void checkInvariants(TDataStore& store) {
    const std::vector<TDataNode*> nodes = allNodes(store);
    TClaims claims;
    for (TDataNode* node : nodes) {
        int steps = 0;
        for (const TDataNode* up = node; up; up = up->getParent().getNode()) {
            // The node itself is step 1, so a chain of three nodes takes three steps. The bound
            // also ends the walk if the parents form a cycle, which would otherwise loop forever.
            check(++steps <= TDataStore::kMaxOwnershipDepth + 2, "ownership is acyclic and bounded");
        }
        for (const TData& value : node->getGroup()->values()) {
            if (value.getType() == kDataLink) checkLink(*node, value, value.c_type<t_link>(), claims);
            if (value.getType() != kDataLinkList) continue;
            for (const t_link& link : value.c_type<t_links>().links()) checkLink(*node, value, link, claims);
        }
        // The opposite direction of checkLink: that finds links without a back-link, this finds
        // back-links whose link is gone or has become an owning one.
        for (const t_link& back : node->getGroup()->getReferrerLinks()) {
            check(holdsReferringLink(*back.getRef().getNode(), back.getField(), *node),
                  "a back-link has its link");
        }
    }
}

class TQuietLog : public TLogSink {
public:
    // Installs itself and remembers the sink it replaces, which the destructor puts back.
    TQuietLog() : previous_(setLogSink(this)) {}
    ~TQuietLog() override { setLogSink(previous_); }
    void write(const std::string&) override {}

private:
    TLogSink* previous_;
};

std::string workFile(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("DataStoreFuzz-" + std::to_string(getpid()) + "-" + name))
        .string();
}

void writeFile(const std::string& path, const std::string& bytes) {
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so the log is silenced at the first input and stays so until the process ends.
    static const TQuietLog quiet;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find(kSaveSeparator);
    const std::string gamePath = workFile("game.dat");
    const std::string savePath = workFile("save.dat");
    const std::string outPath = workFile("out.dat");
    // Without a separator, split is npos and the whole input becomes the game file. With the
    // separator at 1, the game is one byte long and the save starts at 1 + 10 = 11.
    writeFile(gamePath, input.substr(0, split));
    writeFile(savePath, split == std::string::npos ? "" : input.substr(split + kSaveSeparator.size()));

    {
        three::TDocument doc;
        int version = 0;
        // The result is ignored on purpose of the check that follows: the store has to be
        // consistent even after a load that failed halfway.
        doc.loadGame(gamePath, version, "", false);
        checkInvariants(doc.getStore());
        doc.loadSaveGame(savePath, version, "", false);
        checkInvariants(doc.getStore());
        if (doc.saveSaveGame(outPath, "")) {
            doc.loadSaveGame(outPath, version, "", false);
            checkInvariants(doc.getStore());
        }
        TDataRefList items;
        doc.getTableObjects(three::kItemTable, items, true);
        for (items.rewind(); !items.atEnd(); items.next()) {
            TDataRef item = items.current();
            // Deletes the objects whose id divides by 3, so 6 goes and 7 stays. The survivors may
            // have linked to deleted ones, which the next check examines.
            if (item.getId().objectId % 3 == 0) item.deleteObject();
        }
        checkInvariants(doc.getStore());
        TDataRefList rooms;
        doc.getTableObjects(three::kRoomTable, rooms, false);
        // The rooms are listed before the first copy is made, after the deletions have been
        // checked.
        for (rooms.rewind(); !rooms.atEnd(); rooms.next()) doc.copyObject(rooms.current(), true);
        checkInvariants(doc.getStore());
    }
    // The inner block has ended, so the document is torn down before its files are removed.
    std::remove(gamePath.c_str());
    std::remove(savePath.c_str());
    std::remove(outPath.c_str());
    return 0;
}
