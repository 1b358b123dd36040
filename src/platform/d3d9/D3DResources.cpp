/*
 * Handles reference drops and lock bookkeeping for surfaces, one-level textures and buffers.
 * Textures pass level 0 to their inner surface and refuse other levels. A granted lock sets a flag
 * that bars a second lock until unlocking clears it. Unlocking copies nothing back, and without a
 * lock it fails.
 */
#include "platform/d3d9/D3DBuffer.h"
#include "platform/d3d9/D3DDevice.h"
#include "platform/d3d9/D3DSurface.h"
#include "platform/d3d9/D3DTexture.h"

int TD3DResource::release() {
    // The count is kept in a local because destroyResource ends this object's life; no member may
    // be read afterwards.
    const int left = --references_;
    if (left == 0) device_.destroyResource(this);
    return left;
}

TD3DResult TD3DSurface::lockRect(TD3DLockedRect& locked, const TD3DRect* rect, std::uint32_t) {
    // Tested in this order, a lock on a locked surface uses up no injected fault, but one with a
    // bad rectangle does.
    if (locked_ || TD3DFaults::take(getDevice().faults().failLocks) || !pixels_.lockArea(rect, locked)) {
        return D3DResult::kInvalidCall;
    }
    locked_ = true;
    return D3DResult::kOk;
}

TD3DResult TD3DSurface::unlockRect() {
    if (!locked_) return D3DResult::kInvalidCall;
    locked_ = false;
    return D3DResult::kOk;
}

TD3DResult TD3DSurface::getDesc(TD3DSurfaceDesc& desc) const {
    desc = TD3DSurfaceDesc{pixels_.format(), getPool(), getUsage(), pixels_.width(), pixels_.height()};
    return D3DResult::kOk;
}

TD3DResult TD3DTexture::lockRect(int level, TD3DLockedRect& locked, const TD3DRect* rect, std::uint32_t flags) {
    return level == 0 ? level_.lockRect(locked, rect, flags) : D3DResult::kInvalidCall;
}

TD3DResult TD3DTexture::unlockRect(int level) {
    return level == 0 ? level_.unlockRect() : D3DResult::kInvalidCall;
}

TD3DResult TD3DTexture::getLevelDesc(int level, TD3DSurfaceDesc& desc) const {
    return level == 0 ? level_.getDesc(desc) : D3DResult::kInvalidCall;
}

TD3DResult TD3DBuffer::lock(int offset, int size, void*& data, std::uint32_t flags) {
    const int length = getLength();
    // Size 0 means up to the end: length 100 and offset 40 give 60 bytes.
    const int bytes = size == 0 ? length - offset : size;
    const bool dynamicOnly = (flags & (D3DLock::kDiscard | D3DLock::kNoOverwrite)) != 0;
    // Comparing offset with length - bytes avoids the overflow that offset + bytes could cause.
    if (locked_ || offset < 0 || bytes <= 0 || offset > length - bytes ||
        (dynamicOnly && !(getUsage() & D3DUsage::kDynamic)) || TD3DFaults::take(getDevice().faults().failLocks)) {
        return D3DResult::kInvalidCall;
    }
    locks_.push_back(TD3DBufferLock{offset, bytes, flags});
    locked_ = true;
    data = bytes_.data() + offset;
    return D3DResult::kOk;
}

TD3DResult TD3DBuffer::unlock() {
    if (!locked_) return D3DResult::kInvalidCall;
    locked_ = false;
    return D3DResult::kOk;
}
