// Loads arbitrary bytes as a game file of any format version and runs the format upgrade
// on what was read, with a picture header service that answers from the input's first byte.
// The upgraded game is then saved, which walks every record the upgrade left. Nothing may
// crash, hang or grow without bound; malformed graphs and links only log.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzScratchFile.h"
#include "base/Log.h"
#include "schema/KorvantineAdventure.h"
#include "schema/PictureHeaderService.h"
#include "schema/upgrade/GameUpgrade.h"
#include "store/SpriteDef.h"

namespace {

class TSilentSink : public TLogSink {
public:
    void write(const std::string&) override {}
};

// Odd first bytes make every header readable as a 32x16 picture; even ones make none readable.
class TFuzzHeaders : public TPictureHeaderService {
public:
    explicit TFuzzHeaders(bool readable) : readable_(readable) {}
    bool fillDefFromPcx(TSpriteDef& description) override {
        if (!readable_) return false;
        if (description.getTransparentMode() == TMotiv::kModeAutomatic)
            description.setTransparentMode(-1, {});
        if (description.getWidth() == 0) description.setRect(TRect{0, 0, 31, 15});
        return true;
    }

private:
    bool readable_;
};

// The input and output files of the runs.
struct TScratchFiles {
    TFuzzScratchFile input{"GameUpgradeFuzz-in"};
    TFuzzScratchFile output{"GameUpgradeFuzz-out"};
};

const TScratchFiles& scratch() {
    static const TScratchFiles files;
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TSilentSink sink;
    setLogSink(&sink);
    if (size == 0) return 0;
    scratch().input.write(data + 1, size - 1);
    TKorvantineAdventure game;
    int version = -1;
    if (!game.TDataDocument::loadGame(scratch().input.path(), version, "", false)) return 0;
    if (version < TKorvantineAdventure::kOldestVersion || version > TKorvantineAdventure::kCurrentVersion)
        return 0;
    TFuzzHeaders headers(data[0] % 2 == 1);
    TGameUpgrade(game, headers).run(version);
    game.saveSaveGame(scratch().output.path(), "");
    return 0;
}
