#pragma once

// The matrices of the OpenGL renderer and which set is loaded: screen pixels for sprites, or
// the perspective camera of a particle system. Switching to the set already loaded does nothing.
class TGlTransform {
public:
    enum TMode { kUnknown = 0, kScreen = 1, kParticleCamera = 2 };

    // Projection identity and the screen matrix as modelview, which maps (x, y, z) to
    // (x - 1, 1 - y, -z): sprites give their corners in half sizes of the drawing area.
    static void loadScreen();

    // The drawing area, whose height over width keeps particles square on the screen.
    void setArea(float width, float height);
    // The particle camera: its position and zoom, from the system being drawn.
    void setCamera(float x, float y, float z, float zoom);
    // Counts neither set as loaded, so the next select loads its matrices.
    void forget() { mode_ = kUnknown; }
    // Loads the matrices of mode unless they are in force; the modelview stack stays current.
    void select(TMode mode);
    TMode getMode() const { return mode_; }

private:
    void loadCamera() const;

    TMode mode_ = kUnknown;
    float width_ = 0;
    float height_ = 0;
    float cameraX_ = 0;
    float cameraY_ = 0;
    float cameraZ_ = 0;
    float zoom_ = 1;
};
