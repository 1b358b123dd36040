#pragma once

#include <string>

// Reads a "config.ini" file and answers the equivalent start line, or "" when the file is
// missing or has any fault. playIntro is set to true first; playIntro and language take the
// values of their lines at once, so they survive a later fault. "Debugwritefile=Yes" in a
// file without faults switches file logging on.
std::string readConfigIni(bool& playIntro, std::string& language, const std::string& fileName = "config.ini");

// The same over the file's bytes; logOn receives the "Debugwritefile" setting of a valid file.
std::string configIniToCommandLine(const std::string& text, bool& playIntro, std::string& language,
                                   bool& logOn);
