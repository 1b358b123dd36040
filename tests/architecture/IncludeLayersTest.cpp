#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layers from the bottom: a folder may include its own headers and those of the folders
// it lists. Graphics and media stand side by side; the platform's time folder depends on
// nothing, its other folders on base alone, and serve the layers from graphics on.
const std::map<std::string, std::set<std::string>>& allowedIncludes() {
    static const std::map<std::string, std::set<std::string>> allowed = [] {
        const std::set<std::string> belowSchema = {"platform/time", "base", "files", "store"};
        std::set<std::string> belowMediaAndGraphics = belowSchema;
        belowMediaAndGraphics.insert("schema");
        std::map<std::string, std::set<std::string>> layers = {
            {"platform/time", {}},
            {"base", {"platform/time"}},
            {"files", {"platform/time", "base"}},
            {"store", {"platform/time", "base", "files"}},
            {"schema", belowSchema},
            {"graphics", belowMediaAndGraphics},
            {"media", belowMediaAndGraphics},
        };
        layers["engine"] = belowMediaAndGraphics;
        layers["engine"].insert({"graphics", "media"});
        layers["shell"] = layers["engine"];
        layers["shell"].insert("engine");
        return layers;
    }();
    return allowed;
}

const std::set<std::string> kPlatformUsers = {"graphics", "media", "engine", "shell"};

// The folder a path under src/ belongs to: its first part, or for the platform its first two.
std::string folderOf(const std::string& path) {
    const size_t first = path.find('/');
    if (first == std::string::npos) return "";
    const std::string top = path.substr(0, first);
    if (top != "platform") return top;
    const size_t second = path.find('/', first + 1);
    return second == std::string::npos ? "" : path.substr(0, second);
}

// The one header above the platform that a stand-in implements: the window renderers size.
const std::string kWindowFrameHeader = "graphics/WindowFrame.h";

bool isPlatform(const std::string& folder) {
    return folder.rfind("platform/", 0) == 0 && folder != "platform/time";
}

bool mayInclude(const std::string& from, const std::string& to) {
    if (from == to) return true;
    if (isPlatform(from)) return to == "base" || to == "platform/time" || isPlatform(to);
    if (isPlatform(to)) return kPlatformUsers.count(from) > 0;
    const auto layer = allowedIncludes().find(from);
    return layer != allowedIncludes().end() && layer->second.count(to) > 0;
}

// The quoted includes of a source file.
std::vector<std::string> quotedIncludes(const fs::path& file) {
    std::vector<std::string> includes;
    std::ifstream in(file);
    const std::string directive = "#include \"";
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(directive);
        if (at == std::string::npos || line.find_first_not_of(" \t") != at) continue;
        const size_t start = at + directive.size();
        includes.push_back(line.substr(start, line.find('"', start) - start));
    }
    return includes;
}

bool isSource(const fs::path& file) {
    const std::string extension = file.extension().string();
    return extension == ".h" || extension == ".cpp";
}

// Every include of src/ that runs against the layers, as "file: include".
std::vector<std::string> upwardIncludes(const fs::path& sources) {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sources)) {
        if (!entry.is_regular_file() || !isSource(entry.path())) continue;
        const std::string file = fs::relative(entry.path(), sources).generic_string();
        for (const std::string& include : quotedIncludes(entry.path())) {
            const std::string from = folderOf(file);
            if (from == "platform/window" && include == kWindowFrameHeader) continue;
            if (!mayInclude(from, folderOf(include))) found.push_back(file + ": " + include);
        }
    }
    return found;
}

TEST(IncludeLayersTest, NoIncludeRunsAgainstTheLayers) {
    const fs::path sources(PLAYER_SOURCE_DIR);
    ASSERT_TRUE(fs::is_directory(sources / "store"));
    for (const std::string& include : upwardIncludes(sources)) ADD_FAILURE() << include;
}

TEST(IncludeLayersTest, TheRulesFollowTheLayerOrder) {
    const struct {
        const char* from;
        const char* to;
        bool allowed;
    } rows[] = {
        {"store", "files", true},
        {"files", "store", false},
        {"schema", "graphics", false},
        {"graphics", "schema", true},
        {"graphics", "media", false},
        {"engine", "media", true},
        {"shell", "engine", true},
        {"engine", "shell", false},
        {"base", "platform/time", true},
        {"platform/time", "base", false},
        {"platform/window", "base", true},
        {"platform/window", "files", false},
        {"platform/gl", "platform/window", true},
        {"platform/window", "graphics", false},
        {"store", "platform/window", false},
        {"graphics", "platform/window", true},
        {"base", "", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(mayInclude(row.from, row.to), row.allowed) << row.from << " -> " << row.to;
}

}  // namespace
