#pragma once

#include "platform/d3d9/D3DTypes.h"

class TDDPlatform;

// Limits blits onto the surface it is attached to to a window's client area on the desktop.
// Reference counted: its creator holds one reference; it deletes itself at 0.
class TDDClipper {
public:
    explicit TDDClipper(TDDPlatform& platform);
    TDDClipper(const TDDClipper&) = delete;
    TDDClipper& operator=(const TDDClipper&) = delete;

    int addRef() { return ++references_; }
    int release();
    // Binds the clipper to a window (borrowed).
    void setWindow(TWindowFrame* window) { window_ = window; }
    // Where blits may draw on the desktop: the bound window's client area, which is where the
    // present target shows it; empty while no window is bound.
    TD3DRect clipRect() const;

private:
    ~TDDClipper();

    TDDPlatform& platform_;
    TWindowFrame* window_ = nullptr;
    int references_ = 1;
};
