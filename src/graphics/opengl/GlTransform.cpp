#include "graphics/opengl/GlTransform.h"

#include <GL/gl.h>

#include "graphics/particles/Matrix4.h"

namespace {

constexpr float kNear = 1.0f;
constexpr float kFar = 1000.0f;

// Column by column.
constexpr float kScreenMatrix[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, -1, 1, 0, 1};

}  // namespace

void TGlTransform::loadScreen() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(kScreenMatrix);
}

void TGlTransform::setArea(float width, float height) {
    width_ = width;
    height_ = height;
}

void TGlTransform::setCamera(float x, float y, float z, float zoom) {
    cameraX_ = x;
    cameraY_ = y;
    cameraZ_ = z;
    zoom_ = zoom;
}

void TGlTransform::select(TMode mode) {
    if (mode == mode_) return;
    mode_ = mode;
    if (mode == kScreen) loadScreen();
    if (mode == kParticleCamera) loadCamera();
}

// The camera looks along +z. A row-vector matrix laid out row by row is the column-vector
// matrix OpenGL loads column by column; only the depth row changes, because OpenGL's depth
// runs from -1 at the near distance to 1 at the far one.
void TGlTransform::loadCamera() const {
    TMatrix4 projection = TMatrix4::perspective(kNear, kFar, zoom_);
    projection.m[0][0] *= height_ / width_;
    projection.m[2][2] = (kFar + kNear) / (kFar - kNear);
    projection.m[3][2] = -2 * kFar * kNear / (kFar - kNear);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(&projection.m[0][0]);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(-cameraX_, -cameraY_, -cameraZ_);
}
