// Loads arbitrary bytes as game data. The first byte chooses: even, a game file (game.dat,
// load.dat or an editor project) read into a new store; odd, a save file read over a small
// running game. A loaded game is then saved, which walks every record that was read. Nothing
// may crash, hang or grow without bound; failures only answer false and log.


#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzScratchFile.h"
#include "base/Log.h"
#include "schema/KorvantineAdventure.h"
#include "schema/TableIndex.h"
#include "schema/XmlIds.h"

namespace {

class TSilentSink : public TLogSink {
public:
    void write(const std::string&) override {}
};

const TFuzzScratchFile& inputFile() {
    static const TFuzzScratchFile file("GameDataFuzz-in");
    return file;
}

const TFuzzScratchFile& outputFile() {
    static const TFuzzScratchFile file("GameDataFuzz-out");
    return file;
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
    inputFile().write(data + 1, size - 1);
    TKorvantineAdventure game;
    bool loaded;
    if (data[0] % 2 == 0) {
        loaded = game.loadGame(inputFile().path(), "").loaded;
    } else {
        buildRunningGame(game);
        int version = 0;
        loaded = game.loadSaveGame(inputFile().path(), &version, "", false);
    }
    if (loaded) game.saveSaveGame(outputFile().path(), "");
    return 0;
}
