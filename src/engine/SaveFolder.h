#pragma once

#include <string>
#include <vector>

// The folder of the save files and their names. Slot N is "savegame" (or "bookmark") with N
// padded to two digits and ".dat"; its members are "kvp_savedataN.xml" and, except for
// bookmarks, "kvp_savepicN.png".

// Save directory := the directory of the game file + "savegames/".
void setSaveDirectory(const std::string& gamePath);
const std::string& getSaveDirectory();

std::string saveFileName(bool bookmark, int number);
std::string stateMemberName(int number);
std::string thumbnailMemberName(int number);

// The numbers of the "savegame*" files of the save directory (letter case ignored), ascending,
// equal numbers kept. A name whose number is missing counts as 0; a negative one, or one too
// large for a slot above it to be numbered, is left out, and so is an unfinished file. True when the list is not empty.
bool listSaveNumbers(std::vector<int>& out);
// The number that listSaveNumbers reads from a file name; false when it is left out.
bool saveNumberOf(const std::string& fileName, int& number);
