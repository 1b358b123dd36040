// Archives come from anywhere: mounting arbitrary bytes, as a game archive and as a program
// file with an appended one, and reading every member must neither crash, hang nor allocate
// without bound. The input's last byte picks the password.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/ComposedFiles.h"
#include "files/Directories.h"
#include "files/File.h"

namespace {

// A directory of its own, removed when the fuzzer ends.
class TWorkDirectory {
public:
    TWorkDirectory() {
        char pattern[] = "/tmp/composed-fuzz-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) std::abort();
        path_ = std::string(pattern) + "/";
    }
    ~TWorkDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const std::string& workDirectory() {
    static const TWorkDirectory directory;
    return directory.path();
}

void writeFile(const std::string& name, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
}

void readEveryMember() {
    const TComposedFiles& directory = globalComposedFiles();
    for (int32_t i = 0; i < directory.count(); ++i) {
        TFile member;
        if (!member.Open(directory.entry(i).member(), "", true)) continue;
        uint8_t byte = 0;
        for (int32_t n = 0; n <= member.GetSize(); ++n) member.ReadByte(byte);
        std::string text;
        member.Seek(0, 0);
        member >> text;
    }
    if (directory.count() > 0) {
        const TFilePath first = directory.entry(0).member();
        TFile::ExportFile(first);
        remountComposedFile(first, "");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& work = workDirectory();
    setBaseDirectory(work);
    setTempDirectory(work + "tmp");
    const std::string password = size > 0 && (data[size - 1] & 1) ? "fz" : "";
    for (const char* name : {"x.kvn", "x.exe"}) {
        const std::string fullName = work + name;
        writeFile(fullName, data, size);
        if (mountComposedFile(TFilePath(fullName), password)) readEveryMember();
        isComposedFile(TFilePath(fullName), password);
        globalComposedFiles().FreeEntries();
    }
    deleteTempFiles();
    resetDirectories();
    return 0;
}
