#pragma once

#include <string>
#include <vector>

// Whether a sorts before b in the launcher's lists: ASCII letters compared without regard to
// case, other bytes as unsigned values; names equal that way are ordered by their bytes.
bool sortsBefore(const std::string& a, const std::string& b);

// Inserts name where it keeps names sorted and answers its index.
int insertSorted(std::vector<std::string>& names, const std::string& name);
