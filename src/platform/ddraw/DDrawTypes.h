#pragma once

#include <cstdint>

#include "platform/d3d9/D3DTypes.h"

// The values of the software DirectDraw 7 layer: result codes, capability bits and the flags
// of surfaces, blits, flips and locks, with DirectDraw's meaning. Rectangles are exclusive at
// right and bottom, as in the Direct3D layer whose pixel core the surfaces share.

// A call's result: 0 success, negative a failure code.
using TDDResult = std::int32_t;

namespace DDResult {
constexpr TDDResult kOk = 0;
constexpr TDDResult kGeneric = TDDResult(0x80004005u);
constexpr TDDResult kUnsupported = TDDResult(0x80004001u);
constexpr TDDResult kInvalidParams = TDDResult(0x80070057u);
constexpr TDDResult kOutOfMemory = TDDResult(0x8007000Eu);
constexpr TDDResult kInvalidRect = TDDResult(0x88760096u);
constexpr TDDResult kNoCooperativeLevel = TDDResult(0x887600D4u);
constexpr TDDResult kOutOfVideoMemory = TDDResult(0x887601E0u);
constexpr TDDResult kSurfaceBusy = TDDResult(0x887601AEu);
constexpr TDDResult kNotLocked = TDDResult(0x887601E6u);
constexpr TDDResult kNoColourKey = TDDResult(0x887600D7u);
constexpr TDDResult kNotFlippable = TDDResult(0x8876014Au);
}  // namespace DDResult

inline bool ddFailed(TDDResult result) {
    return result < 0;
}

// Capability bits of the device (caps2).
namespace DDCaps2 {
constexpr std::uint32_t kPrimaryGamma = 0x00020000;
constexpr std::uint32_t kWideSurfaces = 0x00001000;
}  // namespace DDCaps2

// Cooperative levels.
namespace DDScl {
constexpr std::uint32_t kFullScreen = 0x1;
constexpr std::uint32_t kNormal = 0x8;
constexpr std::uint32_t kExclusive = 0x10;
}  // namespace DDScl

// Surface capability bits.
namespace DDSCaps {
constexpr std::uint32_t kBackBuffer = 0x4;
constexpr std::uint32_t kComplex = 0x8;
constexpr std::uint32_t kFlip = 0x10;
constexpr std::uint32_t kOffscreenPlain = 0x40;
constexpr std::uint32_t kPrimarySurface = 0x200;
constexpr std::uint32_t kSystemMemory = 0x800;
constexpr std::uint32_t k3DDevice = 0x2000;
constexpr std::uint32_t kVideoMemory = 0x4000;
}  // namespace DDSCaps

// Blt flags.
namespace DDBlt {
constexpr std::uint32_t kColourFill = 0x400;
constexpr std::uint32_t kKeySrc = 0x8000;
constexpr std::uint32_t kWait = 0x1000000;
constexpr std::uint32_t kDoNotWait = 0x8000000;
}  // namespace DDBlt

// BltFast flags.
namespace DDBltFast {
constexpr std::uint32_t kSrcColourKey = 0x1;
constexpr std::uint32_t kWait = 0x10;
}  // namespace DDBltFast

constexpr std::uint32_t kDDFlipWait = 0x1;
constexpr std::uint32_t kDDLockWait = 0x1;
constexpr std::uint32_t kDDColourKeySrcBlt = 0x8;

struct TDDCaps {
    std::uint32_t caps2 = 0;
};

// A surface's pixel format: bits per pixel and the masks of the colour channels.
struct TDDPixelFormat {
    int bitCount = 0;
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
};

// What CreateSurface is asked for, and what Lock answers.
struct TDDSurfaceDesc {
    std::uint32_t caps = 0;
    int width = 0;
    int height = 0;
    int backBufferCount = 0;
    int pitch = 0;
    std::uint8_t* bits = nullptr;
    TDDPixelFormat pixelFormat;
};

// A colour key as raw pixel values of the surface's format (low to high, inclusive).
struct TDDColourKey {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
};

// Three ramps of 256 16-bit entries, as the Direct3D layer's.
using TDDGammaRamp = TD3DGammaRamp;
