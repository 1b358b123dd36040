#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// A file of the fuzzing process's own, for code under test that reads or writes real files:
// in memory where /dev/shm exists, removed when the process ends normally.
class TFuzzScratchFile {
public:
    explicit TFuzzScratchFile(const std::string& stem) {
        for (const char* folder : {"/dev/shm/", "/tmp/"}) {
            std::string name = folder + stem + "-XXXXXX";
            const int handle = mkstemp(name.data());
            if (handle < 0) continue;
            close(handle);
            path_ = name;
            return;
        }
        std::abort();
    }
    ~TFuzzScratchFile() { std::remove(path_.c_str()); }
    TFuzzScratchFile(const TFuzzScratchFile&) = delete;
    TFuzzScratchFile& operator=(const TFuzzScratchFile&) = delete;

    const std::string& path() const { return path_; }

    // Replaces the file's bytes; a scratch file that cannot be written ends the run.
    void write(const uint8_t* data, size_t size) const {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (!file) std::abort();
        if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
        if (std::fclose(file) != 0) std::abort();
    }

private:
    std::string path_;
};
