#pragma once

#include "graphics/particles/Vector3.h"

// A 3 x 3 float matrix, row-major; it multiplies column vectors from the left.
struct TMatrix3 {
    float m[3][3] = {};

    static TMatrix3 identity();
    // Rows (1, 0, 0), (0, cos a, sin a), (0, -sin a, cos a).
    static TMatrix3 rotationX(float a);
    // Rows (cos a, 0, -sin a), (0, 1, 0), (sin a, 0, cos a).
    static TMatrix3 rotationY(float a);

    TMatrix3 transposed() const;
    // Rows of this matrix with the columns of other.
    TMatrix3 operator*(const TMatrix3& other) const;
    TVector3 operator*(const TVector3& v) const;
};
