#pragma once

#include "platform/d3d9/D3DFaults.h"
#include "platform/d3d9/D3DTypes.h"

class TPresentTarget;

// The machine the software device runs on: a desktop of a size and format, the target that
// shows presented frames, and the faults tests inject. Borrowed by the Direct3D object and its
// device; it must outlive them.
class TD3DPlatform {
public:
    TD3DPlatform(TPresentTarget& target, int desktopWidth, int desktopHeight,
                 TD3DFormat desktopFormat = TD3DFormat::X8R8G8B8)
        : target_(target), desktop_{desktopWidth, desktopHeight, 60, desktopFormat} {}

    TPresentTarget& getTarget() const { return target_; }
    const TD3DDisplayMode& getDesktop() const { return desktop_; }
    TD3DFaults& faults() { return faults_; }

private:
    TPresentTarget& target_;
    TD3DDisplayMode desktop_;
    TD3DFaults faults_;
};
