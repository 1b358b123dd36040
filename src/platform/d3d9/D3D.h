#pragma once

#include <memory>

#include "platform/d3d9/D3DTypes.h"

class TD3DDevice;
class TD3DPlatform;

// The Direct3D 9 object of the software adapter (one adapter, the HAL device type): display
// mode, format checks, capabilities and device creation. It holds the device it made until the
// device's references are gone, and at its own end at the latest.
class TD3D {
public:
    // The Direct3D object for sdkVersion on the platform (borrowed); null when the platform
    // has no Direct3D 9 (an injected fault) or the version is not kD3DSdkVersion.
    static std::unique_ptr<TD3D> create(TD3DPlatform& platform, int sdkVersion);

    explicit TD3D(TD3DPlatform& platform);
    ~TD3D();
    TD3D(const TD3D&) = delete;
    TD3D& operator=(const TD3D&) = delete;

    TD3DResult getAdapterDisplayMode(int adapter, TD3DDisplayMode& mode) const;
    // OK when format can be a render-target surface on adapterFormat; NOTAVAILABLE otherwise.
    TD3DResult checkDeviceFormat(int adapter, TD3DDeviceType type, TD3DFormat adapterFormat, std::uint32_t usage,
                                 TD3DResourceType resourceType, TD3DFormat format) const;
    TD3DResult getDeviceCaps(int adapter, TD3DDeviceType type, TD3DCaps& caps) const;
    // A device on the adapter; the out pointer holds one reference. The windowed back buffer
    // takes the desktop's format, and a 0 x 0 size the desktop's size when no window size is known.
    TD3DResult createDevice(int adapter, TD3DDeviceType type, TWindowFrame* focusWindow, std::uint32_t flags,
                            TD3DPresentParameters& parameters, TD3DDevice*& device);

    // Called by the device when its last reference went.
    void destroyDevice(TD3DDevice* device);

private:
    TD3DPlatform& platform_;
    std::unique_ptr<TD3DDevice> device_;
};
