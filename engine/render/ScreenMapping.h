#pragma once

#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

// Maps a graphic's local rect coordinates to screen pixels (a screen-space canvas puts world x and y
// on screen pixels), for building the quads and outlines a graphic draws.
class ScreenMapping {
 public:
  explicit ScreenMapping(const Matrix4x4& localToWorld) : m_(localToWorld) {}

  Vector2 operator()(Vector2 local) const {
    Vector3 p = m_.MultiplyPoint({local.x, local.y, 0});
    return {p.x, p.y};
  }
  // The corners of a local rect in DrawContext order (lower left, upper left, upper right, lower right).
  std::array<Vector2, 4> Quad(Rect r) const {
    return {(*this)({r.XMin(), r.YMin()}), (*this)({r.XMin(), r.YMax()}), (*this)({r.XMax(), r.YMax()}),
            (*this)({r.XMax(), r.YMin()})};
  }

 private:
  Matrix4x4 m_;
};

}  // namespace engine
