#pragma once
// A 4×4 float matrix acting on column vectors (p' = M p), stored column by column. Fields are named
// mRC (row R, column C). Projection matrices map camera space, which looks down −z, to clip space
// with depth −1 (near) .. 1 (far).
#include "engine/Math.h"

namespace Engine {

struct Matrix4x4 {
  // Column-major: m00 m10 m20 m30 is the first column.
  float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
  float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
  float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
  float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1;
    return m;
  }
  static Matrix4x4 FromColumns(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3);

  float& operator()(int row, int col);
  float operator()(int row, int col) const;
  Vector4 GetColumn(int col) const;
  Vector4 GetRow(int row) const;
  void SetColumn(int col, Vector4 v);
  void SetRow(int row, Vector4 v);

  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  // Translation × rotation × scale.
  static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s);
  // Vertical field of view in degrees; camera space looks down −z.
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // The pose of an object at `from` whose +z looks at `to` (translation × look rotation).
  static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

  // Zero when the matrix is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  bool isIdentity() const;
  static Matrix4x4 Inverse(const Matrix4x4& m) { return m.inverse(); }

  // Full transform with the division by w (w of 0 leaves the division out).
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform (the last row taken as 0 0 0 1): faster, for non-projective matrices.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Rotation and scale only.
  Vector3 MultiplyVector(Vector3 v) const;

  Vector3 GetPosition() const { return {m03, m13, m23}; }
  // Rotation of the upper 3×3 part (columns normalised).
  Quaternion rotation() const;
  // Lengths of the first three columns.
  Vector3 lossyScale() const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

}  // namespace Engine
