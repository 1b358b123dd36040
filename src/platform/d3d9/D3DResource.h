#pragma once

#include <cstdint>

#include "platform/d3d9/D3DTypes.h"

class TD3DDevice;

// What every device resource shares: a reference count (one reference for its creator), its
// pool and usage. When the count reaches 0 the device that made it destroys it.
class TD3DResource {
public:
    TD3DResource(TD3DDevice& device, TD3DPool pool, std::uint32_t usage)
        : device_(device), pool_(pool), usage_(usage) {}
    virtual ~TD3DResource() = default;
    TD3DResource(const TD3DResource&) = delete;
    TD3DResource& operator=(const TD3DResource&) = delete;

    // Adds a reference and answers the new count.
    int addRef() { return ++references_; }
    // Drops a reference and answers what is left; at 0 the resource is gone.
    int release();
    int getReferenceCount() const { return references_; }
    TD3DPool getPool() const { return pool_; }
    std::uint32_t getUsage() const { return usage_; }
    TD3DDevice& getDevice() const { return device_; }

private:
    TD3DDevice& device_;
    TD3DPool pool_;
    std::uint32_t usage_;
    int references_ = 1;
};
