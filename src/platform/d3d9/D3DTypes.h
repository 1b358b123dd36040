/*
 * Gives the device, its resources and the pixel pipeline one shared vocabulary of constants, enums
 * and plain records. Bit flags are unsigned constants to be combined with |, while choices that
 * exclude each other are enums. Enums ending in Count number their entries from 0 and so serve as
 * array indices; those with explicit numbers are the values stored under such states as 32-bit
 * words. Records start out with defined defaults, so a caller sets just the fields that differ.
 */
#pragma once

#include <cstdint>

// A forward declaration is enough, since the records here hold nothing but pointers to it.
class TWindowFrame;

// The values of the software Direct3D 9 device: result codes, formats, pools, usages, lock
// flags, states and records, with Direct3D 9's meaning. Rectangles of this layer are in the
// window system's form: right and bottom exclusive.

// A call's result: 0 success, negative a failure code.
using TD3DResult = std::int32_t;

namespace D3DResult {
constexpr TD3DResult kOk = 0;
// The cast to a signed type makes a code with its top bit set negative, which is the property
// d3dFailed tests.
constexpr TD3DResult kFail = TD3DResult(0x80004005u);
constexpr TD3DResult kOutOfMemory = TD3DResult(0x8007000Eu);
constexpr TD3DResult kDriverInternalError = TD3DResult(0x88760827u);
constexpr TD3DResult kDeviceLost = TD3DResult(0x88760868u);
constexpr TD3DResult kDeviceNotReset = TD3DResult(0x88760869u);
constexpr TD3DResult kNotAvailable = TD3DResult(0x8876086Au);
constexpr TD3DResult kInvalidCall = TD3DResult(0x8876086Cu);
constexpr TD3DResult kOutOfVideoMemory = TD3DResult(0x8876017Cu);
}  // namespace D3DResult

inline bool d3dFailed(TD3DResult result) {
    // A positive result would count as success, as 0 does.
    return result < 0;
}

// The SDK version that the device factory accepts.
constexpr int kD3DSdkVersion = 31;

// The values count up from 0 in this order and are not Direct3D's own format numbers, so they must
// not be exchanged with raw API values. PixelFormat.cpp converts five of these formats; for the
// others it reports 0 bytes per pixel.
enum class TD3DFormat {
    Unknown,
    R8G8B8,
    A8R8G8B8,
    X8R8G8B8,
    R5G6B5,
    X1R5G5B5,
    A1R5G5B5,
    A4R4G4B4,
    R3G3B2,
    A8,
    A8R3G3B2,
    X4R4G4B4,
    A2B10G10R10,
    A8B8G8R8,
    X8B8G8R8,
    G16R16,
    A2R10G10B10,
    A16B16G16R16,
    A8P8,
    P8,
    L8,
    A8L8,
    A4L4,
    Index16,
    Index32,
};

enum class TD3DPool { Default, Managed, SystemMem, Scratch };

enum class TD3DResourceType { Surface, Texture, VertexBuffer, IndexBuffer };

enum class TD3DDeviceType { Hal, Ref };

enum class TD3DSwapEffect { Discard, Flip, Copy };

enum class TD3DPrimitive { PointList, LineList, LineStrip, TriangleList, TriangleStrip, TriangleFan };

enum class TD3DTransform { World, View, Projection };

// Usage bits of resources.
namespace D3DUsage {
constexpr std::uint32_t kRenderTarget = 0x1;
constexpr std::uint32_t kWriteOnly = 0x8;
// A buffer must have this bit before its lock accepts kDiscard or kNoOverwrite.
constexpr std::uint32_t kDynamic = 0x200;
}  // namespace D3DUsage

// Lock flags.
namespace D3DLock {
constexpr std::uint32_t kReadOnly = 0x10;
constexpr std::uint32_t kDiscard = 0x2000;
constexpr std::uint32_t kNoOverwrite = 0x1000;
constexpr std::uint32_t kNoSysLock = 0x800;
}  // namespace D3DLock

// Device creation flags.
namespace D3DCreate {
constexpr std::uint32_t kSoftwareVertexProcessing = 0x20;
constexpr std::uint32_t kHardwareVertexProcessing = 0x40;
constexpr std::uint32_t kMultithreaded = 0x4;
}  // namespace D3DCreate

// Flexible vertex format bits: the fields in this order in memory.
namespace D3DFvf {
constexpr std::uint32_t kXyz = 0x002;
// The position is already in screen space with a reciprocal w, so it takes the place of kXyz and
// is not combined with it.
constexpr std::uint32_t kXyzRhw = 0x004;
constexpr std::uint32_t kPSize = 0x020;
constexpr std::uint32_t kDiffuse = 0x040;
constexpr std::uint32_t kSpecular = 0x080;
constexpr std::uint32_t kTex1 = 0x100;
constexpr std::uint32_t kTex2 = 0x200;
// These four bits hold a number, not separate flags: (fvf & kTexCountMask) >> kTexCountShift is 1
// for kTex1 and 2 for kTex2, and 0x300 would mean three sets.
constexpr std::uint32_t kTexCountMask = 0xF00;
constexpr int kTexCountShift = 8;
}  // namespace D3DFvf

constexpr std::uint32_t kD3DClearTarget = 0x1;
constexpr std::uint32_t kD3DPresentFlagLockableBackBuffer = 0x1;
// The top bit is set, so this needs an unsigned 32-bit field such as presentationInterval.
constexpr std::uint32_t kD3DPresentIntervalImmediate = 0x80000000u;

// Caps bits that the back end reads.
constexpr std::uint32_t kD3DFvfCapsPSize = 0x00100000;
constexpr std::uint32_t kD3DCaps2FullScreenGamma = 0x00020000;
// This has the same value as kD3DFvfCapsPSize but belongs to caps2, not fvfCaps; testing the wrong
// word would give a plausible but false answer.
constexpr std::uint32_t kD3DCaps2CanCalibrateGamma = 0x00100000;

// Gamma ramp flags.
constexpr std::uint32_t kD3DSgrNoCalibration = 0x0;
constexpr std::uint32_t kD3DSgrCalibrate = 0x1;

// The entries are consecutive indices, not Direct3D's state numbers; a new state goes before
// Count.
enum class TD3DRenderState {
    ZEnable,
    Lighting,
    AlphaBlendEnable,
    CullMode,
    SrcBlend,
    DestBlend,
    ShadeMode,
    SpecularEnable,
    PointSpriteEnable,
    PointScaleEnable,
    Count,
};

enum class TD3DCull : std::uint32_t { None = 1, Clockwise = 2, CounterClockwise = 3 };

// The gaps follow Direct3D's numbering, so a raw state word can be cast to this type.
enum class TD3DBlend : std::uint32_t {
    Zero = 1,
    One = 2,
    SrcAlpha = 5,
    InvSrcAlpha = 6,
    InvDestColor = 10,
};

constexpr std::uint32_t kD3DShadeGouraud = 2;

enum class TD3DSamplerState { AddressU, AddressV, MagFilter, MinFilter, Count };

constexpr std::uint32_t kD3DAddressWrap = 1;
enum class TD3DFilter : std::uint32_t { None = 0, Point = 1, Linear = 2 };

// Arg0 is the third operand, which LERP uses as its weight; SELECTARG1 and MODULATE ignore it.
enum class TD3DStageState {
    ColorOp,
    ColorArg0,
    ColorArg1,
    ColorArg2,
    AlphaOp,
    AlphaArg0,
    AlphaArg1,
    AlphaArg2,
    Count,
};

enum class TD3DTextureOp : std::uint32_t { Disable = 1, SelectArg1 = 2, Modulate = 4, Lerp = 26 };

// Texture-stage arguments.
namespace D3DTa {
constexpr std::uint32_t kDiffuse = 0;
// The result of the stage before; in stage 0 it is the diffuse colour.
constexpr std::uint32_t kCurrent = 1;
constexpr std::uint32_t kTexture = 2;
constexpr std::uint32_t kSpecular = 4;
}  // namespace D3DTa

// Bounds the stage loop and sizes the array of plans in TPixelShader.
constexpr int kD3DStageCount = 4;

// A rectangle with exclusive right and bottom edges.
struct TD3DRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // With exclusive edges no 1 is added: left 10 and right 30 give 20. Swapped edges give a
    // negative width.
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

struct TD3DDisplayMode {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    TD3DFormat format = TD3DFormat::Unknown;
};

struct TD3DCaps {
    float maxPointSize = 0;
    std::uint32_t fvfCaps = 0;
    std::uint32_t caps2 = 0;
};

struct TD3DPresentParameters {
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    TD3DFormat backBufferFormat = TD3DFormat::Unknown;
    int backBufferCount = 0;
    TD3DSwapEffect swapEffect = TD3DSwapEffect::Discard;
    TWindowFrame* deviceWindow = nullptr;
    bool windowed = false;
    bool autoDepthStencil = false;
    std::uint32_t flags = 0;
    int refreshRate = 0;
    std::uint32_t presentationInterval = 0;
};

struct TD3DCreationParameters {
    TD3DDeviceType deviceType = TD3DDeviceType::Hal;
    TWindowFrame* focusWindow = nullptr;
    std::uint32_t behaviourFlags = 0;
};

struct TD3DSurfaceDesc {
    TD3DFormat format = TD3DFormat::Unknown;
    TD3DPool pool = TD3DPool::Default;
    std::uint32_t usage = 0;
    int width = 0;
    int height = 0;
};

// Row vectors: a point p becomes p x m.
struct TD3DMatrix {
    // With row vectors a translation lies in the last row, m[3][0] to m[3][2]. A default matrix is
    // all zero, so identity needs to set just the diagonal.
    float m[4][4] = {};
    static TD3DMatrix identity() {
        TD3DMatrix matrix;
        for (int i = 0; i < 4; ++i) matrix.m[i][i] = 1.0f;
        return matrix;
    }
};

struct TD3DViewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    float minZ = 0;
    float maxZ = 1;
};

struct TD3DColourValue {
    float r = 0, g = 0, b = 0, a = 0;
};

struct TD3DMaterial {
    TD3DColourValue diffuse, ambient, specular, emissive;
    float power = 0;
};

// A default ramp is all zero, which maps every level to black. Entries are 16-bit, so an unchanged
// ramp has i x 257 at entry i, reaching 65535 at 255.
struct TD3DGammaRamp {
    std::uint16_t red[256] = {};
    std::uint16_t green[256] = {};
    std::uint16_t blue[256] = {};
};

struct TD3DLockedRect {
    // Bytes from one row to the next, so row y starts at bits + y x pitch; it need not equal width
    // times pixel size.
    int pitch = 0;
    std::uint8_t* bits = nullptr;
};
