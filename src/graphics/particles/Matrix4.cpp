/*
 * Four-by-four products and the projection for row vectors, so in A * B the left factor acts
 * first.
 */
#include "graphics/particles/Matrix4.h"

TMatrix4 TMatrix4::identity() {
    TMatrix4 result;
    for (int i = 0; i < 4; ++i) result.m[i][i] = 1.0f;
    return result;
}

// The planes must differ and zoom must not be 0, as both are divided by. After division by w,
// which is the input z, depth runs from 0 to 1: with planes 1 and 3, z = 1 gives (1.5 - 1.5) / 1 =
// 0 and z = 3 gives (4.5 - 1.5) / 3 = 1.
TMatrix4 TMatrix4::perspective(float nearPlane, float farPlane, float zoom) {
    TMatrix4 result;
    result.m[0][0] = nearPlane / zoom;
    result.m[1][1] = nearPlane / zoom;
    result.m[2][2] = farPlane / (farPlane - nearPlane);
    result.m[2][3] = 1.0f;
    result.m[3][2] = -farPlane * nearPlane / (farPlane - nearPlane);
    return result;
}

TMatrix4 TMatrix4::operator*(const TMatrix4& other) const {
    TMatrix4 result;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += m[i][k] * other.m[k][j];
            result.m[i][j] = sum;
        }
    return result;
}

TMatrix4 TMatrix4::operator*(float s) const {
    TMatrix4 result;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) result.m[i][j] = m[i][j] * s;
    return result;
}
