// Save files are shared between players: loading arbitrary bytes as a save file onto a fixed
// game must neither crash, hang nor allocate without bound, and a failed load restores nothing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/GameSaves.h"
#include "engine/MSavegameArea.h"
#include "engine/SaveFolder.h"
#include "engine/SaveStateHooks.h"
#include "files/Directories.h"
#include "schema/KorvantineAdventure.h"

namespace {

class TWorkDirectory {
public:
    TWorkDirectory() {
        char pattern[] = "/tmp/save-fuzz-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) std::abort();
        path_ = std::string(pattern) + "/";
        setTempDirectory(path_ + "tmp");
        setSaveDirectory(path_ + "game.kvn");
        makeDirectory(getSaveDirectory());
    }
    ~TWorkDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::string path_;
};

class TCountingState : public TSaveStateHooks {
public:
    void storeState() override {}
    void restoreState() override { ++restores; }
    int restores = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TWorkDirectory directory;
    static TKorvantineAdventure game;
    const std::string fileName = saveFileName(false, 1);
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (file == nullptr) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    TCountingState state;
    TGameSaves saves(game, state);
    TMSavegameArea slot(false, 1, 0, 0, nullptr);
    const bool loaded = saves.load(slot);
    if (loaded != (state.restores == 1)) std::abort();
    return 0;
}
