#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The golden lists of the game schema: tab-separated rows under tests/fixtures/schema/, made
// by an extraction of their own, so that a test against them catches a slip in either.
inline std::vector<std::vector<std::string>> readGoldenList(const std::string& name) {
    const char* fixtures = std::getenv("PLAYER_FIXTURES");
    std::ifstream in(std::string(fixtures != nullptr ? fixtures : "") + "/schema/" + name);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream cellStream(line);
        for (std::string cell; std::getline(cellStream, cell, '\t');) cells.push_back(cell);
        if (!line.empty() && line.back() == '\t') cells.emplace_back();
        rows.push_back(cells);
    }
    return rows;
}

inline int goldenInt(const std::string& cell) {
    return std::stoi(cell);
}
