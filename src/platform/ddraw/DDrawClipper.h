#pragma once

class TDDPlatform;
class TWindowFrame;

// Limits blits onto the surface it is attached to to a window's client area on the desktop.
// Reference counted: its creator holds one reference; it deletes itself at 0.
class TDDClipper {
public:
    explicit TDDClipper(TDDPlatform& platform);
    TDDClipper(const TDDClipper&) = delete;
    TDDClipper& operator=(const TDDClipper&) = delete;

    int addRef() { return ++references_; }
    int release();
    // Binds the clipper to a window (borrowed); its client area is where the present target
    // shows it.
    void setWindow(TWindowFrame* window) { window_ = window; }
    TWindowFrame* getWindow() const { return window_; }

private:
    ~TDDClipper();

    TDDPlatform& platform_;
    TWindowFrame* window_ = nullptr;
    int references_ = 1;
};
