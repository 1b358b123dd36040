/*
 * Turns a Direct3D result into a bool and logs a failure on the way.
 */
#include "graphics/d3d9/D3DCheck.h"

#include "base/Log.h"

bool d3dCheck(TD3DResult result, const char* callText) {
    if (!d3dFailed(result)) return true;
    logPrintf("%s failed\n", callText);
    logDxError(result);
    return false;
}
