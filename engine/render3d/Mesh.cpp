/*
 * Turns raw vertex and index arrays into checked meshes. Create and SetData share one path: the
 * arrays are checked, missing normals computed, then everything is stored, the box measured and
 * the version raised. Combine gathers the moved arrays of its instances and hands them to Create,
 * so a combined mesh passes the same checks.
 */
#include "engine/render3d/Mesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/render/RedrawRequest.h"
#include "engine/render3d/NormalMatrix.h"

namespace engine {

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Throws at the first fault found. The counts come first, so oversized arrays are refused before
// the loops walk them.
void Check(const std::vector<Vector3>& positions, const std::vector<Vector3>& normals,
           const std::vector<std::uint32_t>& indices, const std::string& name) {
  auto refuse = [&](const std::string& why) {
    throw ArgumentException(fmt::format("The mesh \"{}\" is refused: {}.", name, why));
  };
  if (positions.size() > Mesh::MaxVertices)
    refuse(fmt::format("{} vertices are more than {}", positions.size(), Mesh::MaxVertices));
  if (indices.size() > Mesh::MaxIndices)
    refuse(fmt::format("{} indices are more than {}", indices.size(), Mesh::MaxIndices));
  if (!normals.empty() && normals.size() != positions.size())
    refuse(fmt::format("it has {} normals for {} vertices", normals.size(), positions.size()));
  if (indices.size() % 3 != 0) refuse(fmt::format("{} indices do not make whole triangles", indices.size()));
  for (std::size_t i = 0; i < positions.size(); ++i)
    if (!Finite(positions[i])) refuse(fmt::format("vertex {} is not a finite point", i));
  for (std::size_t i = 0; i < normals.size(); ++i)
    if (!Finite(normals[i])) refuse(fmt::format("normal {} is not a finite vector", i));
  // Later code subscripts positions with these indices unchecked, so this loop is what keeps it in
  // range: with 4 vertices, index 3 passes and 4 is refused.
  for (std::size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= positions.size())
      refuse(fmt::format("index {} names vertex {} of {}", i, indices[i], positions.size()));
}

// Smooth normals: each vertex takes the sum of the front normals of its triangles, whose lengths are
// twice their areas, so large triangles weigh more than slivers.
std::vector<Vector3> SmoothNormals(const std::vector<Vector3>& positions, const std::vector<std::uint32_t>& indices) {
  std::vector<Vector3> normals(positions.size());
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    Vector3 a = positions[indices[t]], b = positions[indices[t + 1]], c = positions[indices[t + 2]];
    // Left unnormalized on purpose, as the length is the weight: corners (0,0,0), (0,1,0), (1,0,0)
    // give (0,0,-1), length 1 for an area of 1/2.
    Vector3 n = Vector3::Cross(b - a, c - a);
    for (std::size_t k = 0; k < 3; ++k) normals[indices[t + k]] += n;
  }
  for (Vector3& n : normals) n = n.Normalized();
  return normals;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Create(std::vector<Vector3> positions, std::vector<Vector3> normals,
                                   std::vector<std::uint32_t> indices, std::string name) {
  // The constructor is private, so std::make_shared cannot reach it. The name is set before the
  // data because a refusal quotes it.
  std::shared_ptr<Mesh> mesh(new Mesh());
  mesh->name_ = std::move(name);
  mesh->SetData(std::move(positions), std::move(normals), std::move(indices));
  return mesh;
}

void Mesh::SetData(std::vector<Vector3> positions, std::vector<Vector3> normals, std::vector<std::uint32_t> indices) {
  // Whatever can be refused is refused before a member changes, which is how the old data
  // survives. SmoothNormals must also come after this, since it trusts the indices.
  Check(positions, normals, indices, name_);
  // Normals given by the caller are stored as they are, without being brought to unit length.
  if (normals.empty()) normals = SmoothNormals(positions, indices);
  positions_ = std::move(positions);
  normals_ = std::move(normals);
  indices_ = std::move(indices);
  // Starts from a real vertex, not from zero: a mesh spanning x 5 to 7 would otherwise get a box
  // from 0 to 7.
  boundsMin_ = boundsMax_ = positions_.empty() ? Vector3{} : positions_[0];
  for (Vector3 p : positions_) {
    boundsMin_ = {std::min(boundsMin_.x, p.x), std::min(boundsMin_.y, p.y), std::min(boundsMin_.z, p.z)};
    boundsMax_ = {std::max(boundsMax_.x, p.x), std::max(boundsMax_.y, p.y), std::max(boundsMax_.z, p.z)};
  }
  ++version_;
  RequestRedraw();
}

std::shared_ptr<Mesh> Mesh::Combine(std::span<const CombineInstance> instances, std::string name) {
  std::size_t vertexCount = 0, indexCount = 0;
  for (const CombineInstance& instance : instances)
    if (instance.mesh) {
      vertexCount += instance.mesh->Vertices().size();
      indexCount += instance.mesh->Triangles().size();
    }
  // Tested on the sums before anything is reserved; it also keeps every base below within 32 bits.
  if (vertexCount > MaxVertices || indexCount > MaxIndices)
    throw ArgumentException(
        fmt::format("The combined mesh \"{}\" is refused: {} vertices and {} indices are more than {} and {}.", name,
                    vertexCount, indexCount, MaxVertices, MaxIndices));
  std::vector<Vector3> positions, normals;
  std::vector<std::uint32_t> indices;
  positions.reserve(vertexCount);
  normals.reserve(vertexCount);
  indices.reserve(indexCount);
  for (const CombineInstance& instance : instances) {
    if (!instance.mesh) continue;
    const Mesh& mesh = *instance.mesh;
    // Taken before this instance's vertices are added: after a first mesh of 4 vertices, index 2
    // of the second becomes 6.
    auto base = static_cast<std::uint32_t>(positions.size());
    NormalMatrix normalMatrix(instance.transform);
    for (Vector3 p : mesh.Vertices()) positions.push_back(instance.transform.MultiplyPoint(p));
    for (Vector3 n : mesh.Normals()) normals.push_back(normalMatrix.Apply(n));
    const auto& tris = mesh.Triangles();
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
      // A mirroring matrix turns clockwise corners counter-clockwise; swapping two keeps the front.
      bool flip = normalMatrix.Mirrors();
      // With base 4, triangle 0, 1, 2 becomes 4, 5, 6, or 4, 6, 5 when mirrored.
      indices.push_back(base + tris[t]);
      indices.push_back(base + tris[flip ? t + 2 : t + 1]);
      indices.push_back(base + tris[flip ? t + 1 : t + 2]);
    }
  }
  // A matrix that is not finite shows up here, as Create refuses the points it made.
  return Create(std::move(positions), std::move(normals), std::move(indices), std::move(name));
}

}  // namespace engine
