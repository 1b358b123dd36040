/*
 * Fixes the sign and order conventions of the vector and matrix arithmetic used for particles.
 * Rotations are compared with hand-worked axes first, and the matrices are then compared with
 * those rotations, so a failure in the first test also casts doubt on the second. The 4 x 4 tests
 * compare single entries, because a transposed or reversed product could otherwise go unnoticed.
 */
#include <gtest/gtest.h>

#include "graphics/particles/Matrix3.h"
#include "graphics/particles/Matrix4.h"
#include "graphics/particles/Vector3.h"

namespace {

void expectNear(const TVector3& actual, const TVector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
    EXPECT_NEAR(actual.z, expected.z, 1e-6);
}

// As a float this is not exactly half of pi, so its cosine is about -4.4e-8 instead of 0. Hence
// the comparison with a tolerance.
constexpr float kQuarterTurn = 1.5707964f;

// rotateX and rotateY turn the opposite way from the usual textbook matrices, while rotateZ agrees
// with them.
TEST(ParticleMathTest, RotationsTurnTheAxesInTheirSenses) {
    const struct {
        TVector3 (*rotate)(const TVector3&, float);
        TVector3 from;
        TVector3 to;
    } cases[] = {
        {rotateX, {0, 1, 0}, {0, 0, -1}},  // y' = y cos + z sin, z' = z cos - y sin
        {rotateX, {0, 0, 1}, {0, 1, 0}},
        {rotateY, {1, 0, 0}, {0, 0, 1}},   // x' = x cos - z sin, z' = x sin + z cos
        {rotateY, {0, 0, 1}, {-1, 0, 0}},
        {rotateZ, {1, 0, 0}, {0, 1, 0}},   // x' = x cos - y sin, y' = x sin + y cos
        {rotateZ, {0, 1, 0}, {-1, 0, 0}},
    };
    for (const auto& c : cases) expectNear(c.rotate(c.from, kQuarterTurn), c.to);
}

TEST(ParticleMathTest, RotationMatricesAgreeWithTheVectorRotations) {
    const TVector3 v{0.3f, -0.7f, 2.0f};
    expectNear(TMatrix3::rotationX(0.4f) * v, rotateX(v, 0.4f));
    expectNear(TMatrix3::rotationY(-1.1f) * v, rotateY(v, -1.1f));
    const TMatrix3 both = TMatrix3::rotationX(0.4f) * TMatrix3::rotationY(-1.1f);
    // The right-hand factor acts first: the vector turns about Y, then about X.
    expectNear(both * v, rotateX(rotateY(v, -1.1f), 0.4f));
    // The transpose of a rotation is its inverse, so this must lead back to v.
    expectNear(both.transposed() * (both * v), v);
    expectNear(TMatrix3::identity() * v, v);
}

TEST(ParticleMathTest, PerspectiveHasTheCameraEntries) {
    // Depth 1 maps to 0 and depth 1000 to 1: (1000 x 1000 - 1000) / 999 = 1000, divided by w =
    // 1000.
    const TMatrix4 p = TMatrix4::perspective(1.0f, 1000.0f, 0.5f);
    TMatrix4 expected;
    expected.m[0][0] = 2.0f;
    expected.m[1][1] = 2.0f;
    expected.m[2][2] = 1000.0f / 999.0f;
    expected.m[2][3] = 1.0f;
    expected.m[3][2] = -1000.0f / 999.0f;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(p.m[i][j], expected.m[i][j]) << i << j;
}

TEST(ParticleMathTest, FourByFourProductsAndScaling) {
    TMatrix4 a = TMatrix4::identity() * 2.0f;
    a.m[0][3] = 1.0f;
    TMatrix4 b = TMatrix4::identity();
    b.m[3][0] = 5.0f;
    const TMatrix4 product = a * b;
    // Only a * b gives 7 here; b * a would give 2, so this entry fixes the order.
    EXPECT_EQ(product.m[0][0], 7.0f);  // 2 x 1 + 1 x 5
    EXPECT_EQ(product.m[0][3], 1.0f);
    EXPECT_EQ(product.m[3][0], 10.0f);
    EXPECT_EQ(product.m[1][1], 2.0f);
    EXPECT_EQ((TMatrix4::identity() * b).m[3][0], 5.0f);
}

}  // namespace
