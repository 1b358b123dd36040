/*
 * Float rotations and products for turning particle directions. Each function builds a fresh
 * result and leaves its operands alone, so a matrix may be multiplied by itself.
 */
#include "graphics/particles/Matrix3.h"

#include <cmath>

TMatrix3 TMatrix3::identity() {
    // The member initialiser has zeroed the entries, so only the diagonal needs setting.
    TMatrix3 result;
    for (int i = 0; i < 3; ++i) result.m[i][i] = 1.0f;
    return result;
}

TMatrix3 TMatrix3::rotationX(float a) {
    // A positive angle turns +z towards +y: at a quarter turn (0, 0, 1) becomes (0, 1, 0).
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {{{1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, -s, c}}};
}

TMatrix3 TMatrix3::rotationY(float a) {
    // Here a positive angle turns +x towards +z.
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {{{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}}};
}

TMatrix3 TMatrix3::transposed() const {
    TMatrix3 result;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) result.m[i][j] = m[j][i];
    return result;
}

TMatrix3 TMatrix3::operator*(const TMatrix3& other) const {
    // The right-hand factor acts on a vector first: (A * B) * v equals A * (B * v).
    TMatrix3 result;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            result.m[i][j] = m[i][0] * other.m[0][j] + m[i][1] * other.m[1][j] + m[i][2] * other.m[2][j];
    return result;
}

TVector3 TMatrix3::operator*(const TVector3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}
