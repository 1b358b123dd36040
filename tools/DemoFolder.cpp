#include "tools/DemoFolder.h"

#include <filesystem>
#include <system_error>

std::string demoFileIn(const std::string& directory, const std::string& relative) {
    const std::filesystem::path path = std::filesystem::path(directory) / relative;
    // A folder that cannot be made shows when the file's own write fails and logs why.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return path.string();
}
