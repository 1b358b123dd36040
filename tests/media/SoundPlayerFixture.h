#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/ComposedFiles.h"
#include "files/Directories.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "support/TempDir.h"

// A mixer on SDL's dummy driver, which plays in real time, and a temporary directory that is
// both the base and the temporary-file directory.
class SoundPlayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        resetDirectories();
        setBaseDirectory(temp.path() + "/");
        setTempDirectory(temp.path() + "/tmp");
        globalComposedFiles().FreeEntries();
    }
    void TearDown() override {
        TAudioDevice::injectOpenFailure(false);
        globalComposedFiles().FreeEntries();
        deleteTempFiles();
        resetDirectories();
    }

    // Packs the members (name, bytes) into "game.kvn" and mounts it; the member files go.
    void mountArchive(const std::vector<std::pair<std::string, std::string>>& members) {
        TComposedFiles writer;
        for (const auto& [name, bytes] : members) ASSERT_TRUE(writer.AddFile(TFilePath(temp.write(name, bytes))));
        ASSERT_TRUE(writer.Write(TFilePath(temp.file("game.kvn")), ""));
        for (const auto& member : members) std::filesystem::remove(temp.file(member.first));
        ASSERT_TRUE(mountComposedFile(TFilePath(temp.file("game.kvn")), ""));
    }
    size_t temporaryFiles() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(temp.path() + "/tmp"),
                                                 std::filesystem::directory_iterator()));
    }

    TTempDir temp;
    TAudioMixer mixer;
};
