#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

// Turns normals by a matrix as surfaces turn: by the inverse transpose of its 3x3 part, so that
// non-uniform scales keep normals perpendicular to their surfaces. Also says whether the matrix
// mirrors (a negative determinant), which turns the corners of every triangle round.
class NormalMatrix {
 public:
  explicit NormalMatrix(const Matrix4x4& m) : inverse_(m.Inverse()) {
    float det = m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
                m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
                m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
    mirrors_ = det < 0;
  }

  // The unit normal of the turned surface (zero stays zero).
  Vector3 Apply(Vector3 n) const {
    const auto& i = inverse_.m;
    return Vector3{i[0][0] * n.x + i[0][1] * n.y + i[0][2] * n.z, i[1][0] * n.x + i[1][1] * n.y + i[1][2] * n.z,
                   i[2][0] * n.x + i[2][1] * n.y + i[2][2] * n.z}
        .Normalized();
  }
  bool Mirrors() const { return mirrors_; }

 private:
  Matrix4x4 inverse_;
  bool mirrors_ = false;
};

}  // namespace engine
