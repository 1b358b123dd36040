#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Finds the games the launcher offers: below a root directory, down to three directory
// levels, every ".kvn" archive, every ".kvd" project and every program file (one that may be
// run, or one named ".exe") that carries an appended game. Extensions are matched exactly;
// only regular files are examined (a FIFO would block), and symbolic links to directories
// are not followed, so a loop of links cannot make the search endless.
class TGameSearch {
public:
    static constexpr int kDeepestLevel = 3;

    // The games' names relative to root ("dir/sub/game.kvn"), sorted as the launcher lists
    // them. root "" means the current directory. Unreadable directories are skipped.
    static std::vector<std::string> find(const std::string& root);

private:
    static void search(const std::string& root, const std::string& directory, int depth,
                       std::vector<std::string>& games);
    static bool isGame(const std::string& path, const std::string& name, std::filesystem::perms permissions);
};

// root joined with name by "/" ("" and a root that ends in "/" add none).
std::string pathBelow(const std::string& root, const std::string& name);
