/*
 * Builds, combines, inverts and applies 4×4 float matrices that act on column vectors, with
 * translation in the fourth column. Sixteen named fields hold the values, and one table of member
 * pointers in column order gives the indexed access used by the row and column accessors, the
 * product, the transpose and the inverse. The builders and the point and vector transforms name
 * the fields directly. The determinant and the inverse share one set of 2×2 minors, so both work
 * from the same numbers.
 */
#include "engine/Matrix4x4.h"

#include <cstddef>

namespace Engine {

namespace {
using Field = float Matrix4x4::*;
// Column by column, matching Index: (1, 2) gives 2 * 4 + 1 = 9, which is m12. Reordering either
// one alone would make indexed access disagree with the named fields.
constexpr Field kFields[16] = {&Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
                               &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
                               &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
                               &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
// The masks wrap both indices into 0..3, so row 5 reads row 1 and -1 reads 3; the table is never
// overrun, but a wrong index goes unnoticed.
size_t Index(int row, int col) { return static_cast<size_t>((col & 3) * 4 + (row & 3)); }
}  // namespace

float& Matrix4x4::operator()(int row, int col) { return this->*kFields[Index(row, col)]; }
float Matrix4x4::operator()(int row, int col) const { return this->*kFields[Index(row, col)]; }

Matrix4x4 Matrix4x4::FromColumns(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
  Matrix4x4 m;
  m.SetColumn(0, c0);
  m.SetColumn(1, c1);
  m.SetColumn(2, c2);
  m.SetColumn(3, c3);
  return m;
}

Vector4 Matrix4x4::GetColumn(int col) const { return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)}; }
Vector4 Matrix4x4::GetRow(int row) const { return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)}; }

void Matrix4x4::SetColumn(int col, Vector4 v) {
  for (int r = 0; r < 4; ++r) (*this)(r, col) = v[r];
}

void Matrix4x4::SetRow(int row, Vector4 v) {
  for (int c = 0; c < 4; ++c) (*this)(row, c) = v[c];
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 m = identity();
  m.m03 = t.x;
  m.m13 = t.y;
  m.m23 = t.z;
  return m;
}

// Expects a unit quaternion; another length adds scale and skew. For 90° about z, z = w ≈ 0.7071,
// so zz and wz are both 1, m00 becomes 0 and m10 becomes 1: x turns into y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  const float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 m = identity();
  m.m00 = 1 - (yy + zz);
  m.m10 = xy + wz;
  m.m20 = xz - wy;
  m.m01 = xy - wz;
  m.m11 = 1 - (xx + zz);
  m.m21 = yz + wx;
  m.m02 = xz + wy;
  m.m12 = yz - wx;
  m.m22 = 1 - (xx + yy);
  return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 m = identity();
  m.m00 = s.x;
  m.m11 = s.y;
  m.m22 = s.z;
  return m;
}

// Equals Translate(t) * Rotate(q) * Scale(s) without the two products, since scaling first just
// multiplies each rotation column by its axis factor. With scale 2, 90° about z and t = (5, 0, 0),
// the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0), then (5, 2, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 m = Rotate(q);
  m.m00 *= s.x, m.m10 *= s.x, m.m20 *= s.x;
  m.m01 *= s.y, m.m11 *= s.y, m.m21 *= s.y;
  m.m02 *= s.z, m.m12 *= s.z, m.m22 *= s.z;
  m.m03 = t.x;
  m.m13 = t.y;
  m.m23 = t.z;
  return m;
}

// The view looks along -z, and fovDegrees is the vertical angle. Depth maps to -1..1 after the
// divide by w = -z: with planes 1 and 3, m22 = -2 and m23 = -3, so z = -1 gives -1 / 1 = -1 and z
// = -3 gives 3 / 3 = 1. The two planes must differ and aspect must not be zero.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
  const float cot = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
  const float depth = zNear - zFar;
  Matrix4x4 m;
  m.m00 = cot / aspect;
  m.m11 = cot;
  m.m22 = (zFar + zNear) / depth;
  m.m23 = 2.0f * zFar * zNear / depth;
  // Copies -z into w, which makes distant points shrink; the fields not assigned here have to
  // start at zero.
  m.m32 = -1.0f;
  return m;
}

// Same -z view and -1..1 depth as Perspective, but w stays 1. Opposite bounds must differ, as each
// pair is a divisor.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 m = identity();
  m.m00 = 2.0f / (right - left);
  m.m11 = 2.0f / (top - bottom);
  m.m22 = -2.0f / (zFar - zNear);
  m.m03 = -(right + left) / (right - left);
  m.m13 = -(top + bottom) / (top - bottom);
  m.m23 = -(zFar + zNear) / (zFar - zNear);
  return m;
}

// Places an object at `from` with its +z axis towards `to`; this is a local-to-world matrix, not a
// view matrix.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

namespace {
// The 2×2 minors of the upper two rows (s) and lower two rows (c), shared by the determinant and
// the inverse (Laplace expansion).
struct Minors {
  // Numbers 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23, in both sets.
  float s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
  explicit Minors(const Matrix4x4& a)
      : s0(a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1)),
        s1(a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2)),
        s2(a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3)),
        s3(a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2)),
        s4(a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3)),
        s5(a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3)),
        c0(a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1)),
        c1(a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2)),
        c2(a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3)),
        c3(a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2)),
        c4(a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3)),
        c5(a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3)) {}
  // Each upper minor meets the lower minor of the two remaining columns, hence s0 (01) with c5
  // (23).
  float determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};
}  // namespace

float Matrix4x4::determinant() const { return Minors(*this).determinant(); }

// Adjugate divided by the determinant. Columns 0 and 1 of the result combine upper-row entries
// with the c minors, columns 2 and 3 lower-row entries with the s minors.
Matrix4x4 Matrix4x4::inverse() const {
  const Matrix4x4& a = *this;
  const Minors m(a);
  const float s0 = m.s0, s1 = m.s1, s2 = m.s2, s3 = m.s3, s4 = m.s4, s5 = m.s5;
  const float c0 = m.c0, c1 = m.c1, c2 = m.c2, c3 = m.c3, c4 = m.c4, c5 = m.c5;
  const float det = m.determinant();
  // A singular matrix yields the zero matrix, so callers can't expect a product of identity. The
  // test is for exact zero because small determinants can be valid: a uniform scale of 0.001 has
  // about 1e-9.
  if (det == 0.0f || !std::isfinite(det)) return zero();
  const float inv = 1.0f / det;
  Matrix4x4 b;
  b(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * inv;
  b(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * inv;
  b(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * inv;
  b(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * inv;
  b(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * inv;
  b(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * inv;
  b(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * inv;
  b(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * inv;
  b(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * inv;
  b(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * inv;
  b(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * inv;
  b(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * inv;
  b(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * inv;
  b(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * inv;
  b(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * inv;
  b(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * inv;
  return b;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t(c, r) = (*this)(r, c);
  return t;
}

// Exact comparison, so a product that is identity but for rounding gives false.
bool Matrix4x4::isIdentity() const {
  return *this == identity();
}

// Divides by w, as projections need; when w is 0 the undivided coordinates are returned.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
  const float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
  const float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
  const float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
  if (w == 0.0f) return {x, y, z};
  const float inv = 1.0f / w;
  return {x * inv, y * inv, z * inv};
}

// Skips the bottom row and the divide, so it agrees with MultiplyPoint only when that row is (0,
// 0, 0, 1).
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
          m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out the fourth column, so translation doesn't move directions. Scale still changes their
// length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

// Rebuilt from the z and y columns alone; the x column is not read, so a mirrored x axis doesn't
// show in the result.
Quaternion Matrix4x4::rotation() const {
  const Vector3 f = Vector3{m02, m12, m22};
  const Vector3 u = Vector3{m01, m11, m21};
  return Quaternion::LookRotation(f, u);
}

// Column lengths are never negative, so a scale of -2 comes back as 2.
Vector3 Matrix4x4::lossyScale() const {
  return {Vector3{m00, m10, m20}.magnitude(), Vector3{m01, m11, m21}.magnitude(), Vector3{m02, m12, m22}.magnitude()};
}

// The product applies b first, then a, to a column vector.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      r(row, c) = a(row, 0) * b(0, c) + a(row, 1) * b(1, c) + a(row, 2) * b(2, c) + a(row, 3) * b(3, c);
  return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

// Compares field by field without the tolerance that the vectors have; a matrix holding NaN is
// unequal even to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (const Field f : kFields)
    if (a.*f != b.*f) return false;
  return true;
}

}  // namespace Engine
