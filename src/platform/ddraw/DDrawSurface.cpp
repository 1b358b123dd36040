/*
 * Carries out locks, blits, flips and gamma changes on pixels held in memory. Successful
 * operations that may change the picture end in show(), which builds a new frame from the primary
 * and hands it to the present target; on other surfaces it returns at once. Blt and BltFast check
 * their arguments and meet in copyFrom, which leaves the copying to the pixel core. A lock sets a
 * flag that bars blits and flips until unlock, and unlock shows what was written.
 */
#include "platform/ddraw/DDrawSurface.h"

#include <algorithm>
#include <utility>

#include "platform/d3d9/D3DFaults.h"
#include "platform/d3d9/PixelFormat.h"
#include "platform/d3d9/PresentTarget.h"
#include "platform/ddraw/DDrawClipper.h"
#include "platform/ddraw/DDrawPlatform.h"

namespace {

// The 0xAARRGGBB colour of a raw pixel value of format (its bytes little-endian in memory).
std::uint32_t rawToArgb(TD3DFormat format, std::uint32_t raw) {
    // Low byte first, as the pixel would lie in memory: 0xF800 becomes 00 F8 00 00.
    const std::uint8_t bytes[4] = {std::uint8_t(raw), std::uint8_t(raw >> 8), std::uint8_t(raw >> 16),
                                   std::uint8_t(raw >> 24)};
    return readPixelArgb(format, bytes);
}

// The 1-bit alpha format reads the same as its X twin, as the description has no alpha mask.
// Formats not named here are reported as 32-bit.
TDDPixelFormat describeFormat(TD3DFormat format) {
    switch (format) {
        case TD3DFormat::R5G6B5:
            return TDDPixelFormat{16, 0xF800, 0x07E0, 0x001F};
        case TD3DFormat::X1R5G5B5:
        case TD3DFormat::A1R5G5B5:
            return TDDPixelFormat{16, 0x7C00, 0x03E0, 0x001F};
        default:
            return TDDPixelFormat{32, 0xFF0000, 0x00FF00, 0x0000FF};
    }
}

// Rectangles that do not meet give crossed edges, such as left 20 and right 10, so test the result
// with isEmpty before using it.
TD3DRect intersect(const TD3DRect& a, const TD3DRect& b) {
    return TD3DRect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
}

bool isEmpty(const TD3DRect& rect) {
    return rect.left >= rect.right || rect.top >= rect.bottom;
}

// The part of from that lands in clipped, a part of to, scaled as the blit scales.
TD3DRect clipSource(const TD3DRect& from, const TD3DRect& to, const TD3DRect& clipped) {
    // The 64-bit product cannot overflow, but to must not be empty, as its size is the divisor.
    // With from 0..100 and to 0..200, a clipped span 50..200 maps to 25..100.
    const auto mapX = [&](int x) {
        return from.left + int(std::int64_t(x - to.left) * from.width() / to.width());
    };
    const auto mapY = [&](int y) {
        return from.top + int(std::int64_t(y - to.top) * from.height() / to.height());
    };
    TD3DRect source{mapX(clipped.left), mapY(clipped.top), mapX(clipped.right), mapY(clipped.bottom)};
    // When enlarging, both edges can round to the same pixel: 10 pixels onto 100, clipped to
    // 12..15, gives 1 and 1. One pixel is kept so that the blit has something to read.
    source.right = std::max(source.right, source.left + 1);
    source.bottom = std::max(source.bottom, source.top + 1);
    return source;
}

bool isIdentity(const TDDGammaRamp& ramp) {
    for (int i = 0; i < 256; ++i) {
        // Multiplying by 257 spreads 8 bits over 16, so 255 becomes 65535, and the high byte of
        // each entry is i again.
        const int entry = i * 257;
        if (ramp.red[i] != entry || ramp.green[i] != entry || ramp.blue[i] != entry) return false;
    }
    return true;
}

void applyRamp(TPixelSurface& frame, const TDDGammaRamp& ramp) {
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const std::uint32_t c = frame.readArgb(x, y);
            // Each channel looks up its own ramp and keeps the entry's high byte: red 128 with the
            // entry 0x4000 becomes 64.
            const std::uint32_t r = ramp.red[c >> 16 & 255] >> 8, g = ramp.green[c >> 8 & 255] >> 8,
                                b = ramp.blue[c & 255] >> 8;
            frame.writeArgb(x, y, 0xFF000000u | r << 16 | g << 8 | b);
        }
    }
}

}  // namespace

TDDSurface::TDDSurface(TDDPlatform& platform, std::uint32_t caps, TPixelSurface pixels)
    : platform_(platform), caps_(caps), pixels_(std::move(pixels)) {
    ++platform_.counters().liveSurfaces;
    // Starts with the identity ramp, so show() skips the gamma pass until another one is set.
    for (int i = 0; i < 256; ++i) gamma_.red[i] = gamma_.green[i] = gamma_.blue[i] = std::uint16_t(i * 257);
}

TDDSurface::~TDDSurface() {
    // attachBackBuffer adds no reference, so this gives up the one the back buffer was created
    // with. It lives on if a caller still holds one from getAttachedSurface.
    if (attached_) attached_->release();
    if (clipper_) clipper_->release();
    --platform_.counters().liveSurfaces;
}

int TDDSurface::release() {
    const int left = --references_;
    if (left == 0) delete this;
    return left;
}

TDDResult TDDSurface::lock(const TD3DRect* rect, TDDSurfaceDesc& desc, std::uint32_t) {
    ++platform_.counters().locks;
    if (locked_) return DDResult::kSurfaceBusy;
    if (TD3DFaults::take(platform_.faults().failLocks)) return DDResult::kGeneric;
    TD3DLockedRect area;
    if (!pixels_.lockArea(rect, area)) return DDResult::kInvalidRect;
    desc.caps = caps_;
    // The size describes the locked rectangle, not the surface, when a rectangle is given.
    desc.width = rect ? rect->width() : pixels_.width();
    desc.height = rect ? rect->height() : pixels_.height();
    desc.pitch = area.pitch;
    desc.bits = area.bits;
    desc.pixelFormat = describeFormat(pixels_.format());
    // Set only once the area is known to be good, so a failed lock needs no unlock.
    locked_ = true;
    return DDResult::kOk;
}

TDDResult TDDSurface::unlock() {
    if (!locked_) return DDResult::kNotLocked;
    locked_ = false;
    // Writes through the locked pointer go unnoticed by this class, so a primary is shown again
    // here.
    show();
    return DDResult::kOk;
}

TDDResult TDDSurface::getPixelFormat(TDDPixelFormat& format) const {
    format = describeFormat(pixels_.format());
    return DDResult::kOk;
}

TDDResult TDDSurface::setColourKey(std::uint32_t flags, const TDDColourKey& key) {
    if (!(flags & kDDColourKeySrcBlt)) return DDResult::kInvalidParams;
    // Held as ARGB, the form in which copyFrom passes it to the pixel core.
    sourceKey_ = rawToArgb(pixels_.format(), key.low);
    return DDResult::kOk;
}

std::optional<std::uint32_t> TDDSurface::sourceKeyArgb(bool wanted) const {
    // A source may have a key that this blit did not ask for; it is then copied whole.
    return wanted ? sourceKey_ : std::nullopt;
}

TDDResult TDDSurface::blt(const TD3DRect* destRect, TDDSurface* source, const TD3DRect* sourceRect,
                          std::uint32_t flags, std::uint32_t fillColour) {
    if (locked_) return DDResult::kSurfaceBusy;
    const TD3DRect whole{0, 0, pixels_.width(), pixels_.height()};
    TD3DRect to = destRect ? *destRect : whole;
    // Without a clipper a destination that leaves the surface is an error; with one it is cut down
    // instead.
    if (!clipper_ && !pixels_.containsRect(&to)) return DDResult::kInvalidRect;
    // The clip rectangle is in desktop coordinates and is used here as surface coordinates, which
    // suits a primary whose origin is the desktop's corner. A clipper with no window gives an
    // empty area, so nothing is drawn.
    const TD3DRect clipped = clipper_ ? intersect(intersect(to, whole), clipper_->clipRect()) : to;
    // Handled before the source checks, so a fill may pass a null source. A fill clipped away
    // entirely still succeeds.
    if (flags & DDBlt::kColourFill) {
        ++platform_.counters().colourFills;
        if (!isEmpty(clipped)) pixels_.fill(&clipped, rawToArgb(pixels_.format(), fillColour));
        show();
        return DDResult::kOk;
    }
    ++platform_.counters().blt;
    if (!source) return DDResult::kInvalidParams;
    if ((flags & DDBlt::kKeySrc) && !source->sourceKey_) return DDResult::kNoColourKey;
    const TD3DRect from =
        sourceRect ? *sourceRect : TD3DRect{0, 0, source->pixels_.width(), source->pixels_.height()};
    // Refusing an empty destination here also protects the divisions in clipSource. The next test
    // differs: a good destination that is clipped away is a success with nothing to copy.
    if (!source->pixels_.containsRect(&from) || isEmpty(to)) return DDResult::kInvalidRect;
    if (isEmpty(clipped)) return DDResult::kOk;
    // The source is cut in proportion to the destination, so clipping hides part of the picture
    // without changing its scale.
    return copyFrom(*source, clipSource(from, to, clipped), clipped, flags & DDBlt::kKeySrc);
}

TDDResult TDDSurface::bltFast(int x, int y, TDDSurface& source, const TD3DRect* sourceRect,
                              std::uint32_t flags) {
    ++platform_.counters().bltFast;
    if (locked_) return DDResult::kSurfaceBusy;
    const TD3DRect from =
        sourceRect ? *sourceRect : TD3DRect{0, 0, source.pixels_.width(), source.pixels_.height()};
    if ((flags & DDBltFast::kSrcColourKey) && !source.sourceKey_) return DDResult::kNoColourKey;
    // The destination takes the source's size, so nothing is scaled: 32x16 at (10, 20) covers {10,
    // 20, 42, 36}. Neither bounds nor clipper are tested here; a rectangle the pixel core refuses
    // comes back as kInvalidRect.
    return copyFrom(source, from, TD3DRect{x, y, x + from.width(), y + from.height()},
                    flags & DDBltFast::kSrcColourKey);
}

TDDResult TDDSurface::copyFrom(TDDSurface& source, const TD3DRect& from, const TD3DRect& to, bool keyed) {
    if (source.locked_) return DDResult::kSurfaceBusy;
    if (!pixels_.blit(source.pixels_, &from, &to, source.sourceKeyArgb(keyed))) return DDResult::kInvalidRect;
    show();
    return DDResult::kOk;
}

TDDResult TDDSurface::flip(std::uint32_t) {
    ++platform_.counters().flips;
    if (!isPrimary() || !attached_) return DDResult::kNotFlippable;
    if (locked_ || attached_->locked_) return DDResult::kSurfaceBusy;
    // Only the pixels change places. The two surface objects keep their roles, so pointers that
    // callers hold to the front and back stay right after each flip.
    std::swap(pixels_, attached_->pixels_);
    show();
    return DDResult::kOk;
}

TDDResult TDDSurface::getAttachedSurface(std::uint32_t caps, TDDSurface*& surface) {
    if (!attached_ || !(caps & DDSCaps::kBackBuffer)) return DDResult::kInvalidParams;
    attached_->addRef();
    surface = attached_;
    return DDResult::kOk;
}

TDDResult TDDSurface::setClipper(TDDClipper* clipper) {
    // Adding before releasing keeps the clipper alive when the same one is set again and this
    // surface holds its last reference.
    if (clipper) clipper->addRef();
    if (clipper_) clipper_->release();
    clipper_ = clipper;
    return DDResult::kOk;
}

TDDResult TDDSurface::getGammaRamp(TDDGammaRamp& ramp) const {
    if (!gammaAllowed_) return DDResult::kUnsupported;
    ramp = gamma_;
    return DDResult::kOk;
}

TDDResult TDDSurface::setGammaRamp(std::uint32_t, const TDDGammaRamp& ramp) {
    if (!gammaAllowed_) return DDResult::kUnsupported;
    ++platform_.counters().gammaSets;
    gamma_ = ramp;
    show();
    return DDResult::kOk;
}

// A full-screen primary shows itself whole; a windowed one the part under the client area,
// black where the client area leaves the desktop.
void TDDSurface::show() const {
    if (!isPrimary()) return;
    // An attached back buffer is what marks the primary as full screen.
    const TD3DRect client =
        attached_ ? TD3DRect{0, 0, pixels_.width(), pixels_.height()} : platform_.getTarget().clientRect();
    TPixelSurface frame(client.width(), client.height(), TD3DFormat::X8R8G8B8);
    if (!frame.isValid()) return;
    frame.fill(nullptr, 0xFF000000u);
    const TD3DRect shown = intersect(client, TD3DRect{0, 0, pixels_.width(), pixels_.height()});
    if (!isEmpty(shown)) {
        // Moves the visible part into frame coordinates. A client area {-50, 100, 590, 580} on a
        // 1024x768 primary shows {0, 100, 590, 580} at {50, 0, 640, 480}, leaving 50 black columns
        // on the left.
        const TD3DRect at{shown.left - client.left, shown.top - client.top, shown.right - client.left,
                          shown.bottom - client.top};
        frame.blit(pixels_, &shown, &at);
    }
    // The ramp changes only this temporary frame, so the surface's pixels stay as drawn and
    // repeated shows do not add up.
    if (gammaAllowed_ && !isIdentity(gamma_)) applyRamp(frame, gamma_);
    platform_.getTarget().showFrame(frame);
}
