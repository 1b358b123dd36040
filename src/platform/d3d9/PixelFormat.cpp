/*
 * Converts single pixels between their stored form and 0xAARRGGBB for two 32-bit and three 16-bit
 * formats. Reading widens short channels to the full 0 to 255 range, and writing cuts them back.
 * An unsupported format has size 0, reads as 0 and is not written, so callers can detect it by its
 * size.
 */
#include "platform/d3d9/PixelFormat.h"

namespace {

// Widens a channel of bits bits to 8 bits by repeating its top bits.
std::uint32_t widen(std::uint32_t value, int bits) {
    // The 5-bit value 20 becomes 160 | 5 = 165, and 31 becomes 248 | 7 = 255, so full intensity
    // stays full. The value must fit in its bits.
    const std::uint32_t shifted = value << (8 - bits);
    return shifted | shifted >> bits;
}

std::uint16_t readWord(const std::uint8_t* p) {
    // Built from bytes, the word comes out the same whatever the host's byte order or p's
    // alignment.
    return std::uint16_t(p[0] | p[1] << 8);
}

void writeWord(std::uint8_t* p, std::uint32_t word) {
    p[0] = std::uint8_t(word);
    p[1] = std::uint8_t(word >> 8);
}

std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

}  // namespace

int pixelFormatBytes(TD3DFormat format) {
    switch (format) {
    case TD3DFormat::A8R8G8B8:
    case TD3DFormat::X8R8G8B8: return 4;
    case TD3DFormat::R5G6B5:
    case TD3DFormat::X1R5G5B5:
    case TD3DFormat::A1R5G5B5: return 2;
    default: return 0;
    }
}

bool pixelFormatHasAlpha(TD3DFormat format) {
    return format == TD3DFormat::A8R8G8B8 || format == TD3DFormat::A1R5G5B5;
}

std::uint32_t readPixelArgb(TD3DFormat format, const std::uint8_t* p) {
    switch (format) {
    case TD3DFormat::A8R8G8B8: return argb(p[3], p[2], p[1], p[0]);
    // The fourth byte is ignored, whatever a writer through a lock left there.
    case TD3DFormat::X8R8G8B8: return argb(255, p[2], p[1], p[0]);
    case TD3DFormat::R5G6B5: {
        const std::uint32_t w = readWord(p);
        return argb(255, widen(w >> 11, 5), widen(w >> 5 & 63, 6), widen(w & 31, 5));
    }
    case TD3DFormat::X1R5G5B5:
    case TD3DFormat::A1R5G5B5: {
        const std::uint32_t w = readWord(p);
        // A single alpha bit can only mean clear or opaque.
        const std::uint32_t alpha = format == TD3DFormat::X1R5G5B5 || (w & 0x8000) ? 255 : 0;
        return argb(alpha, widen(w >> 10 & 31, 5), widen(w >> 5 & 31, 5), widen(w & 31, 5));
    }
    default: return 0;
    }
}

void writePixelArgb(TD3DFormat format, std::uint8_t* p, std::uint32_t colour) {
    const std::uint32_t a = colour >> 24, r = colour >> 16 & 255, g = colour >> 8 & 255, b = colour & 255;
    switch (format) {
    case TD3DFormat::A8R8G8B8:
    case TD3DFormat::X8R8G8B8:
        p[0] = std::uint8_t(b);
        p[1] = std::uint8_t(g);
        p[2] = std::uint8_t(r);
        p[3] = std::uint8_t(format == TD3DFormat::A8R8G8B8 ? a : 255);
        break;
    // Dropping the low bits undoes widen exactly: 165 >> 3 is 20 again, so reading and rewriting a
    // pixel does not change it.
    case TD3DFormat::R5G6B5: writeWord(p, (r >> 3) << 11 | (g >> 2) << 5 | b >> 3); break;
    case TD3DFormat::X1R5G5B5:
    case TD3DFormat::A1R5G5B5:
        // Alpha 127 clears the bit and 128 sets it; X1R5G5B5 has it set regardless.
        writeWord(p, (a >= 128 || format == TD3DFormat::X1R5G5B5 ? 0x8000u : 0u) | (r >> 3) << 10 |
                         (g >> 3) << 5 | b >> 3);
        break;
    default: break;
    }
}
