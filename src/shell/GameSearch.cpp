/*
 * Walks the directories depth first and inserts each game into one shared list that is kept
 * sorted. Two forms of a path run side by side: the name relative to root is listed, and the same
 * name joined with root is opened.
 */
#include "shell/GameSearch.h"

#include <filesystem>
#include <system_error>

#include "files/ComposedFiles.h"
#include "files/FilePath.h"
#include "files/FileSecrets.h"
#include "shell/SortedNames.h"

namespace fs = std::filesystem;

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than end.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string pathBelow(const std::string& root, const std::string& name) {
    if (root.empty() || root.back() == '/') return root + name;
    return root + "/" + name;
}

std::vector<std::string> TGameSearch::find(const std::string& root) {
    std::vector<std::string> games;
    search(root, "", 0, games);
    return games;
}

void TGameSearch::search(const std::string& root, const std::string& directory, int depth,
                         std::vector<std::string>& games) {
    const std::string here = directory.empty() ? root : pathBelow(root, directory);
    std::error_code error;
    // With error codes nothing is thrown here: a directory that cannot be opened, or fails
    // halfway, ends its own loop and keeps the games already found.
    for (fs::directory_iterator entry(here.empty() ? "." : here, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = pathBelow(directory, entry->path().filename().string());
        std::error_code kindError;
        // The status follows links, so a link to a regular file counts as a file. A failed query
        // gives a kind that matches neither test below.
        const fs::file_status status = entry->status(kindError);
        if (fs::is_regular_file(status) && isGame(pathBelow(root, name), name, status.permissions()))
            insertSorted(games, name);
        // Root is depth 0, so files in "a/b/c" (depth 3) are still found, but "a/b/c/d" is not
        // entered. The link test is separate because the status describes the link's target.
        if (depth < kDeepestLevel && fs::is_directory(status) && !entry->is_symlink(kindError))
            search(root, name, depth + 1, games);
    }
}

// Only a program file is opened to look for an appended game: one named ".exe", or one that
// may be run, so that the pictures and sounds of a folder cost no more than their names.
bool TGameSearch::isGame(const std::string& path, const std::string& name, fs::perms permissions) {
    if (endsWith(name, ".kvn") || endsWith(name, ".kvd")) return true;
    const fs::perms runnable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const bool program = endsWith(name, ".exe") || (permissions & runnable) != fs::perms::none;
    return program && isComposedFile(TFilePath(path), gameArchivePassword());
}
