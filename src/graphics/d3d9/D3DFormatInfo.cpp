/*
 * Answers questions about the name and size of Direct3D 9 formats from one constant table. Both
 * public functions search it through find and supply their own fallback for a format without an
 * entry.
 */
#include "graphics/d3d9/D3DFormatInfo.h"

namespace {

struct TFormatInfo {
    TD3DFormat format;
    const char* name;
    int bits;
};

// The size counts unused X bits too: X8R8G8B8 has 8 + 8 + 8 + 8 = 32. The index formats have a
// name but no pixel size, so they carry -1.
constexpr TFormatInfo kFormats[] = {
    {TD3DFormat::R8G8B8, "D3DFMT_R8G8B8", 24},
    {TD3DFormat::A8R8G8B8, "D3DFMT_A8R8G8B8", 32},
    {TD3DFormat::X8R8G8B8, "D3DFMT_X8R8G8B8", 32},
    {TD3DFormat::R5G6B5, "D3DFMT_R5G6B5", 16},
    {TD3DFormat::X1R5G5B5, "D3DFMT_X1R5G5B5", 16},
    {TD3DFormat::A1R5G5B5, "D3DFMT_A1R5G5B5", 16},
    {TD3DFormat::A4R4G4B4, "D3DFMT_A4R4G4B4", 16},
    {TD3DFormat::R3G3B2, "D3DFMT_R3G3B2", 8},
    {TD3DFormat::A8, "D3DFMT_A8", 8},
    {TD3DFormat::A8R3G3B2, "D3DFMT_A8R3G3B2", 16},
    {TD3DFormat::X4R4G4B4, "D3DFMT_X4R4G4B4", 16},
    {TD3DFormat::A2B10G10R10, "D3DFMT_A2B10G10R10", 32},
    {TD3DFormat::A8B8G8R8, "D3DFMT_A8B8G8R8", 32},
    {TD3DFormat::X8B8G8R8, "D3DFMT_X8B8G8R8", 32},
    {TD3DFormat::G16R16, "D3DFMT_G16R16", 32},
    {TD3DFormat::A2R10G10B10, "D3DFMT_A2R10G10B10", 32},
    {TD3DFormat::A16B16G16R16, "D3DFMT_A16B16G16R16", 64},
    {TD3DFormat::A8P8, "D3DFMT_A8P8", 16},
    {TD3DFormat::P8, "D3DFMT_P8", 8},
    {TD3DFormat::L8, "D3DFMT_L8", 8},
    {TD3DFormat::A8L8, "D3DFMT_A8L8", 16},
    {TD3DFormat::A4L4, "D3DFMT_A4L4", 8},
    {TD3DFormat::Index16, "D3DFMT_INDEX16", -1},
    {TD3DFormat::Index32, "D3DFMT_INDEX32", -1},
};

// The result points into the constant table and stays valid; null means that the format is not
// listed.
const TFormatInfo* find(TD3DFormat format) {
    for (const TFormatInfo& info : kFormats) {
        if (info.format == format) return &info;
    }
    return nullptr;
}

}  // namespace

const char* d3dFormatName(TD3DFormat format) {
    const TFormatInfo* info = find(format);
    return info ? info->name : "Unknown";
}

// Listed index formats and unlisted formats both give -1, so a caller rejects them with one test.
int d3dFormatBits(TD3DFormat format) {
    const TFormatInfo* info = find(format);
    return info ? info->bits : -1;
}
