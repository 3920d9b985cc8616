#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

// One mesh of a combination, placed by its matrix (a local-to-world matrix, as the mesh combiner of
// a scenery object gathers them).
struct CombineInstance {
  std::shared_ptr<const Mesh> mesh;
  Matrix4x4 transform;
};

// A triangle mesh: vertex positions, one normal per vertex, and triangles as three vertex indices
// each. Coordinates are left-handed (x right, y up, z forward) and a triangle faces the side from
// which its corners run clockwise, so that Cross(b - a, c - a) points out of its front. The arrays
// are plain and public to read, so that physics can build a collider from them; every way of
// setting them checks them first, so a mesh never holds an index out of range or a non-finite
// number. Meshes are shared between the renderers and colliders that use them.
class Mesh {
 public:
  // Sizes beyond these are refused wherever a mesh is made, so bad data never allocates.
  static constexpr std::size_t MaxVertices = std::size_t{1} << 20;
  static constexpr std::size_t MaxIndices = std::size_t{3} << 21;

  // Makes a mesh; empty `normals` are computed (smooth, weighted by triangle area). Throws
  // ArgumentException for a count over the limits, normals that do not match the positions, an
  // index count that is not a multiple of 3, an index out of range or a non-finite value.
  static std::shared_ptr<Mesh> Create(std::vector<Vector3> positions, std::vector<Vector3> normals,
                                      std::vector<std::uint32_t> indices, std::string name = {});
  // One mesh of all the instances, each moved by its matrix (normals turned by the matrix's
  // inverse transpose, triangles of mirroring matrices turned round so they keep facing outwards),
  // with all their triangles in one list. Instances without a mesh are skipped. Throws
  // ArgumentException when the result would exceed the limits.
  static std::shared_ptr<Mesh> Combine(std::span<const CombineInstance> instances, std::string name = {});

  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::vector<Vector3>& Vertices() const { return positions_; }
  const std::vector<Vector3>& Normals() const { return normals_; }
  // Three vertex indices per triangle.
  const std::vector<std::uint32_t>& Triangles() const { return indices_; }
  std::size_t TriangleCount() const { return indices_.size() / 3; }
  const std::string& Name() const { return name_; }
  void Name(std::string name) { name_ = std::move(name); }

  // The corners of the axis-aligned box around the vertices (both zero for an empty mesh).
  Vector3 BoundsMin() const { return boundsMin_; }
  Vector3 BoundsMax() const { return boundsMax_; }

  // Replaces the data, checked as Create checks it (a refused change keeps the old data).
  void SetData(std::vector<Vector3> positions, std::vector<Vector3> normals, std::vector<std::uint32_t> indices);
  // Counts changes of the data, so that what was drawn from it knows when it is stale.
  std::uint64_t Version() const { return version_; }

 private:
  Mesh() = default;

  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<std::uint32_t> indices_;
  std::string name_;
  Vector3 boundsMin_, boundsMax_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
