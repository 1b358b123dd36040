// Loads arbitrary bytes as game data. The first byte chooses: even, a game file (game.dat,
// load.dat or an editor project) read into a new store; odd, a save file read over a small
// running game. A loaded game is then saved, which walks every record that was read. Nothing
// may crash, hang or grow without bound; failures only answer false and log.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Log.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"

namespace {

class TSilentSink : public TLogSink {
public:
    void write(const std::string&) override {}
};

std::string scratchFile(const char* pattern) {
    std::string name = pattern;
    const int handle = mkstemp(name.data());
    if (handle < 0) std::abort();
    close(handle);
    return name;
}

const std::string& inputFile() {
    static const std::string path = scratchFile("/dev/shm/GameDataFuzz-in-XXXXXX");
    return path;
}

const std::string& outputFile() {
    static const std::string path = scratchFile("/dev/shm/GameDataFuzz-out-XXXXXX");
    return path;
}

void storeBytes(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(inputFile().c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

// A running game with a record in each table that save files carry.
void buildRunningGame(TKorvantineAdventure& game) {
    TDataRef root = game.getRoot();
    TDataRef person = game.createObject(TableIndex::Persons, root, XmlId::PersonLinks);
    game.createObject(TableIndex::Conditions, person, XmlId::PersonConditions);
    game.createObject(TableIndex::Values, person, XmlId::PersonValues);
    TDataRef dialog = game.createObject(TableIndex::Dialogs, person, XmlId::PersonDialogs);
    game.createObject(TableIndex::DialogParts, dialog, XmlId::DialogDialogParts);
    TDataRef action = game.createObject(TableIndex::Actions, person, XmlId::PersonActions);
    action.newSavedObject(TableIndex::ActionsSave);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TSilentSink sink;
    setLogSink(&sink);
    if (size == 0) return 0;
    storeBytes(data + 1, size - 1);
    TKorvantineAdventure game;
    bool loaded;
    if (data[0] % 2 == 0) {
        loaded = game.loadGame(inputFile(), "");
    } else {
        buildRunningGame(game);
        int version = 0;
        loaded = game.loadSaveGame(inputFile(), &version, "", false);
    }
    if (loaded) game.saveSaveGame(outputFile(), "");
    return 0;
}
