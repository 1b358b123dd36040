#pragma once

#include <cmath>

// A point or direction of the particle space: x right, y up, z away from the camera.
struct TVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline TVector3 operator+(const TVector3& a, const TVector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline TVector3 operator-(const TVector3& a, const TVector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline TVector3 operator*(const TVector3& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}
inline TVector3 operator/(const TVector3& v, float s) {
    return {v.x / s, v.y / s, v.z / s};
}

inline float length(const TVector3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Rotations by an angle in radians, in the senses the particle data assumes.
inline TVector3 rotateX(const TVector3& v, float a) {
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x, v.y * c + v.z * s, v.z * c - v.y * s};
}
inline TVector3 rotateY(const TVector3& v, float a) {
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}
inline TVector3 rotateZ(const TVector3& v, float a) {
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
