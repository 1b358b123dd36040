#pragma once

#include <string>

#include "shell/StartSettings.h"

// Applies a non-empty start line ("-gl|-d3d|-dd" "-w|-f" ["-t" dir] game) to the settings,
// including whether the launcher must be shown. Letter case counts in every switch.
void parseCommandLine(const std::string& line, TStartSettings& settings);
