#pragma once

// A 4 x 4 float matrix, row-major, for the back ends' particle camera: points are row vectors
// multiplied from the left.
struct TMatrix4 {
    float m[4][4] = {};

    static TMatrix4 identity();
    // The particle camera's projection: (0,0) = (1,1) = nearPlane / zoom, (2,2) = f / (f - n),
    // (2,3) = 1, (3,2) = -f n / (f - n), every other entry 0.
    static TMatrix4 perspective(float nearPlane, float farPlane, float zoom);

    // Rows of this matrix with the columns of other.
    TMatrix4 operator*(const TMatrix4& other) const;
    // Every entry times s.
    TMatrix4 operator*(float s) const;
};
