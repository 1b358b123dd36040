#pragma once

#include "platform/d3d9/D3DTypes.h"

// The format's enumerator name as Direct3D 9 spells it ("D3DFMT_X8R8G8B8"); "Unknown" for
// any other value.
const char* d3dFormatName(TD3DFormat format);

// Bits per pixel of a format; -1 for a format without a known size.
int d3dFormatBits(TD3DFormat format);
