#pragma once

#include <string>
#include <vector>

// The lines of the game-description dialog for the game file at path: a header naming the
// file, then the "About" text of a ".kvn" game, or a line saying there is none.
std::vector<std::string> describeGame(const std::string& path);

// text split into lines: first at every "<br>", then what follows the last one at every
// line feed; the rest is the last line.
std::vector<std::string> splitDescription(const std::string& text);
