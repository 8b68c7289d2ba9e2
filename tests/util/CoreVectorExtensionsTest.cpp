// Swizzles copy components bit for bit and place the constants; exact equality is plain IEEE.
#include "util/CoreVectorExtensions.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

namespace {

using V = CoreVectorExtensions;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

// Quiet NaN, so it can be copied and passed about without raising a floating-point exception.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Raw bits tell 0 from -0 and let a NaN match itself, which == on floats cannot do.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

void ExpectBits(Vector4 got, Vector4 expected) {
  EXPECT_EQ(Bits(got.x), Bits(expected.x));
  EXPECT_EQ(Bits(got.y), Bits(expected.y));
  EXPECT_EQ(Bits(got.z), Bits(expected.z));
  EXPECT_EQ(Bits(got.w), Bits(expected.w));
}
// Pads with 0 so that one ExpectBits serves vectors of two, three and four components; the
// expected value must carry 0 in the padded places.
Vector4 Wide(Vector2 v) { return {v.x, v.y, 0, 0}; }
Vector4 Wide(Vector3 v) { return {v.x, v.y, v.z, 0}; }

TEST(CoreVectorExtensionsTest, SwizzlesPickComponentsAndConstants) {
  // x = 3 and z = 5 are kept and y = 7 gives way to the constant 0; the last 0 is only padding.
  ExpectBits(Wide(V::x0z(Vector3{3, 7, 5})), {3, 0, 5, 0});
  ExpectBits(V::_1zyx(Vector4{1, 2, 3, 4}), {1, 3, 2, 1});
  ExpectBits(Wide(V::yyy(Vector2{1, 2})), {2, 2, 2, 0});
  ExpectBits(V::xy0w(Vector4{1, 2, 3, 4}), {1, 2, 0, 4});
  ExpectBits(Wide(V::_00(Vector4{1, 2, 3, 4})), {0, 0, 0, 0});
  ExpectBits(V::wzyx(Vector4{1, 2, 3, 4}), {4, 3, 2, 1});
  ExpectBits(Wide(V::zx(Vector3{1, 2, 3})), {3, 1, 0, 0});
}

TEST(CoreVectorExtensionsTest, SpecialValuesArriveUnchanged) {
  ExpectBits(Wide(V::xx(Vector2{kNaN, 1})), {kNaN, kNaN, 0, 0});
  ExpectBits(Wide(V::x1(Vector2{-0.0f, 5})), {-0.0f, 1, 0, 0});
  // Constants take nothing from the source, so even NaN input gives plain zeros.
  ExpectBits(V::_0000(Vector4{kNaN, kNaN, kNaN, kNaN}), {0, 0, 0, 0});
  const Vector4 source{-0.0f, kNaN, std::numeric_limits<float>::infinity(), 2};
  ExpectBits(V::xyzw(source), source);
  ExpectBits(Wide(V::xyz(Vector3{-0.0f, kNaN, 7})), {-0.0f, kNaN, 7, 0});
}

TEST(CoreVectorExtensionsTest, SettersReturnCopiesAndEqualityIsExact) {
  const Vector3 v{1, 2, 3};
  const Vector3 changed = V::SetY(v, 0);
  EXPECT_EQ(v.y, 2.0f);
  EXPECT_EQ(changed.y, 0.0f);
  ExpectBits(Wide(V::SetXZ(v, 8, 9)), {8, 2, 9, 0});
  ExpectBits(Wide(V::SetYZ(v, 8, 9)), {1, 8, 9, 0});
  ExpectBits(Wide(V::SetX(Vector2{1, 2}, 5)), {5, 2, 0, 0});

  const Vector3 nan{kNaN, 0, 0};
  // A NaN differs from itself, so this vector is not equal to itself, while 0 and -0 are equal
  // though their bits differ.
  EXPECT_FALSE(V::IsEqual(nan, nan));
  EXPECT_TRUE(V::IsEqual({0, 0, 0}, {-0.0f, 0, 0}));
  // The literal rounds to 1 + 2^-23, the next float above 1, so the smallest possible step already
  // counts as a difference.
  EXPECT_FALSE(V::IsEqual({1, 1, 1}, {1, 1, 1.0000001f})) << "no tolerance, unlike the vector's own ==";
}

}  // namespace
