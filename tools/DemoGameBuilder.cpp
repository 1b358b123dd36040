#include <cstdio>
#include <string>

#include "base/Log.h"
#include "tools/DemoGame.h"

namespace {

// The log goes to the build output, so that a failed build says why.
class TErrorOutput : public TLogSink {
public:
    void write(const std::string& text) override { std::fputs(text.c_str(), stderr); }
};

}  // namespace

// Writes the demo game into the directory named on the command line, where the build has
// made its movie beforehand.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: DemoGameBuilder DIRECTORY\n");
        return 2;
    }
    const TDemoGame demo(argv[1]);
    if (!demo.hasMovie()) {
        std::fprintf(stderr, "DemoGameBuilder: the movie %s/%s is missing\n", argv[1], TDemoGame::kMovie);
        return 1;
    }
    TErrorOutput output;
    setLogSink(&output);
    const bool written = demo.write(TDemoGame::kArchive);
    setLogSink(nullptr);
    if (written) return 0;
    std::fprintf(stderr, "DemoGameBuilder: cannot write the demo game into %s\n", argv[1]);
    return 1;
}
