#pragma once

#include <memory>

#include "engine/render3d/Mesh.h"

namespace engine {

// The built-in shapes, in the sizes scene objects usually start from.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane };

// Builds the simple meshes: centred on the origin, the round ones around the y axis, with normals
// for smooth round sides and sharp edges (vertices of different faces are not shared across an
// edge, so each face keeps its own normal).
class MeshPrimitives {
 public:
  // A box of the given size (1 x 1 x 1 by default), 24 vertices and 12 triangles.
  static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::One());
  // A sphere of `segments` steps around y and `rings` from pole to pole (at least 3 and 2, at
  // most 256 each; values outside are clamped).
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // A capsule along y: `height` from tip to tip (at least twice the radius), hemispherical ends.
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 24, int rings = 8);
  // A closed cylinder along y, `height` tall, with flat caps.
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 24);
  // A flat rectangle in the x-z plane facing up (+y), 10 x 10 units by default.
  static std::shared_ptr<Mesh> Plane(float width = 10, float depth = 10);
  // The shape of a type in its default size.
  static std::shared_ptr<Mesh> Create(PrimitiveType type);
};

}  // namespace engine
