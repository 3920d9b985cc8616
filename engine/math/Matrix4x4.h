#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A column-major 4x4 matrix for affine transforms.
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};  // m[column][row]

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);

  float At(int row, int column) const { return m[column][row]; }
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Vector3 Translation() const { return {m[3][0], m[3][1], m[3][2]}; }
  // The inverse of an affine matrix; the identity when it cannot be inverted.
  Matrix4x4 Inverse() const;

  Matrix4x4 operator*(const Matrix4x4& o) const;
};

}  // namespace engine
