#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render3d/Mesh.h"

namespace engine {

// Mesh files: the engine's own binary format (".qmesh") and Wavefront OBJ text (".obj", read by
// ObjMeshReader).
//
// The own format is little-endian: the four bytes "QMSH", then four unsigned 32-bit numbers (the
// format version 1, the vertex count, the index count, and flags, of which bit 0 says that normals
// follow), then the positions as three 32-bit floats per vertex, the normals likewise when the flag
// is set, and the indices as unsigned 32-bit numbers, three per triangle, and nothing after them.
// Its reader is strict and bounded: it checks the header's counts against the mesh limits and the
// file's length before it reads any data, and throws FormatException saying what is wrong.
class MeshFile {
 public:
  static constexpr std::size_t MaxFileBytes = std::size_t{64} << 20;
  static constexpr std::uint32_t Version = 1;

  // Decodes the own format; `name` names the mesh and the errors.
  static std::shared_ptr<Mesh> Decode(std::span<const std::uint8_t> bytes, const std::string& name = "mesh");
  // Reads a ".qmesh" or ".obj" file (the extension decides, in any case); throws FormatException
  // for bad data, an unknown extension, a file over MaxFileBytes or one that cannot be read.
  static std::shared_ptr<Mesh> Load(const std::filesystem::path& path);

  // The mesh in the own format, normals included.
  static std::vector<std::uint8_t> Encode(const Mesh& mesh);
  // Writes the encoded mesh whole (temporary file, then rename); throws what AtomicFile::Write
  // throws when the file system refuses.
  static void Save(const Mesh& mesh, const std::filesystem::path& path);
};

}  // namespace engine
