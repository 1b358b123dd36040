#pragma once

#include "platform/d3d9/D3DTypes.h"

// Logs "<callText> failed" and the result's name and description when result is a failure;
// answers whether the call succeeded.
bool d3dCheck(TD3DResult result, const char* callText);
