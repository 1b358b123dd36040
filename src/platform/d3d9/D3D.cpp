/*
 * Answers mode, format and capability queries for a single adapter from the platform's desktop and
 * fault settings, and owns the one device that createDevice can make at a time. The caller gets a
 * plain pointer; when the device's last reference goes, it calls destroyDevice, after which
 * another can be created.
 */
#include "platform/d3d9/D3D.h"

#include "platform/d3d9/D3DDevice.h"
#include "platform/d3d9/D3DPlatform.h"
#include "platform/d3d9/PixelFormat.h"

std::unique_ptr<TD3D> TD3D::create(TD3DPlatform& platform, int sdkVersion) {
    if (platform.faults().unavailable || sdkVersion != kD3DSdkVersion) return nullptr;
    return std::make_unique<TD3D>(platform);
}

TD3D::TD3D(TD3DPlatform& platform) : platform_(platform) {}

// Defined here, where TD3DDevice is a complete type, because the unique_ptr has to delete it.
TD3D::~TD3D() = default;

TD3DResult TD3D::getAdapterDisplayMode(int adapter, TD3DDisplayMode& mode) const {
    if (adapter != 0 || platform_.faults().failDisplayMode) return D3DResult::kInvalidCall;
    mode = platform_.getDesktop();
    return D3DResult::kOk;
}

TD3DResult TD3D::checkDeviceFormat(int adapter, TD3DDeviceType, TD3DFormat adapterFormat, std::uint32_t,
                                   TD3DResourceType, TD3DFormat format) const {
    if (adapter != 0) return D3DResult::kInvalidCall;
    const bool refused = platform_.faults().refusedFormats.count(format) > 0;
    if (refused || pixelFormatBytes(format) == 0 || pixelFormatBytes(adapterFormat) == 0) {
        return D3DResult::kNotAvailable;
    }
    return D3DResult::kOk;
}

TD3DResult TD3D::getDeviceCaps(int adapter, TD3DDeviceType, TD3DCaps& caps) const {
    if (adapter != 0 || platform_.faults().failCaps) return D3DResult::kInvalidCall;
    caps = platform_.faults().caps;
    return D3DResult::kOk;
}

TD3DResult TD3D::createDevice(int adapter, TD3DDeviceType type, TWindowFrame* focusWindow, std::uint32_t flags,
                              TD3DPresentParameters& parameters, TD3DDevice*& device) {
    // The injected failure is consulted last, so a call already refused for its adapter or for an
    // existing device does not reach it.
    if (adapter != 0 || device_ || TD3DFaults::take(platform_.faults().failCreateDevice)) {
        return D3DResult::kNotAvailable;
    }
    const TD3DFormat format = parameters.windowed ? platform_.getDesktop().format : parameters.backBufferFormat;
    if (pixelFormatBytes(format) == 0) return D3DResult::kInvalidCall;
    device_ = std::make_unique<TD3DDevice>(*this, platform_, TD3DCreationParameters{type, focusWindow, flags},
                                           parameters);
    // The device may have filled in the format, size and buffer count, so the caller gets back the
    // values in use.
    device_->getPresentParameters(0, parameters);
    device = device_.get();
    return D3DResult::kOk;
}

void TD3D::destroyDevice(TD3DDevice* device) {
    if (device == device_.get()) device_.reset();
}
