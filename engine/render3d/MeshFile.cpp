/*
 * Converts meshes to and from bytes and files. Load picks the reader by extension, passing OBJ
 * text to ObjMeshReader and the engine's own format to Decode, while Save writes what Encode
 * returns. Decode and Encode mirror each other field by field, so a change of layout has to be
 * made in both, along with the version number.
 */
#include "engine/render3d/MeshFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/core/Exceptions.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/BoundedFile.h"
#include "engine/render3d/ObjMeshReader.h"

namespace engine {

namespace {

// The four letters plus four 32-bit numbers: 4 + 4 * 4 = 20.
constexpr std::size_t kHeaderBytes = 20;
constexpr std::uint32_t kHasNormals = 1;

// Builds the number by shifts, so neither the machine's byte order nor the alignment of p matters:
// bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
std::uint32_t ReadU32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

float ReadF32(const std::uint8_t* p) {
  std::uint32_t bits = ReadU32(p);
  float v;
  // Copies the bit pattern, so NaN and infinity come through here; Mesh::Create refuses them
  // later.
  std::memcpy(&v, &bits, 4);
  return v;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Lowest byte first, the inverse of ReadU32: 513 is written as 1, 2, 0, 0.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutF32(std::vector<std::uint8_t>& out, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, 4);
  PutU32(out, bits);
}

// Moves the caller's pointer past the 12 bytes of each vector, so the next read continues there.
// It checks no bounds; the caller must have compared the length first.
std::vector<Vector3> ReadVectors(const std::uint8_t*& p, std::uint32_t count) {
  std::vector<Vector3> out(count);
  for (Vector3& v : out) {
    v = {ReadF32(p), ReadF32(p + 4), ReadF32(p + 8)};
    p += 12;
  }
  return out;
}

}  // namespace

std::shared_ptr<Mesh> MeshFile::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
  auto fail = [&](const std::string& why) {
    throw FormatException(fmt::format("The mesh file \"{}\" is refused: {}.", name, why));
  };
  // The size is tested first, so the comparison and the header reads below stay inside the data.
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), "QMSH", 4) != 0)
    fail("it does not start with a mesh header");
  const std::uint8_t* p = bytes.data();
  std::uint32_t version = ReadU32(p + 4), vertices = ReadU32(p + 8), indices = ReadU32(p + 12), flags = ReadU32(p + 16);
  if (version != Version) fail(fmt::format("its format version is {}, not {}", version, Version));
  if ((flags & ~kHasNormals) != 0) fail(fmt::format("it has unknown flags {:#x}", flags));
  if (vertices > Mesh::MaxVertices) fail(fmt::format("{} vertices are more than {}", vertices, Mesh::MaxVertices));
  if (indices > Mesh::MaxIndices) fail(fmt::format("{} indices are more than {}", indices, Mesh::MaxIndices));
  std::size_t vectors = (flags & kHasNormals) ? 2 : 1;
  // Widened to size_t before multiplying. 3 vertices with normals and 3 indices need 20 + 72 + 12
  // = 104 bytes; a shorter or longer file is refused.
  std::size_t expected = kHeaderBytes + std::size_t{vertices} * 12 * vectors + std::size_t{indices} * 4;
  if (bytes.size() != expected)
    fail(fmt::format("it is {} bytes long; its header calls for {}", bytes.size(), expected));
  p += kHeaderBytes;
  std::vector<Vector3> positions = ReadVectors(p, vertices);
  // Must follow the positions, as p now stands at their end. Without the flag the array stays
  // empty and Mesh::Create computes the normals.
  std::vector<Vector3> normals = (flags & kHasNormals) ? ReadVectors(p, vertices) : std::vector<Vector3>{};
  std::vector<std::uint32_t> triangles(indices);
  for (std::uint32_t& i : triangles) {
    i = ReadU32(p);
    p += 4;
  }
  try {
    // Index range, whole triangles and finite values are checked here; a refusal is rethrown as
    // FormatException, so callers meet one type for bad data.
    return Mesh::Create(std::move(positions), std::move(normals), std::move(triangles), name);
  } catch (const ArgumentException& e) {
    throw FormatException(fmt::format("The mesh file \"{}\" holds no valid mesh: {}", name, e.what()));
  }
}

std::shared_ptr<Mesh> MeshFile::Load(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes beyond ASCII may be as plain char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension != ".qmesh" && extension != ".obj")
    throw FormatException(
        fmt::format("The mesh file \"{}\" is refused: only .qmesh and .obj files are read.", path.string()));
  std::string bytes;
  try {
    bytes = BoundedFile::ReadText(path, MaxFileBytes);
  } catch (const std::filesystem::filesystem_error& e) {
    throw FormatException(fmt::format("The mesh file \"{}\" cannot be read: {}.", path.string(), e.code().message()));
  }
  std::string name = path.string();
  if (extension == ".obj") return ObjMeshReader::Read(bytes, name);
  // The span only borrows the bytes, which outlive the call.
  return Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, name);
}

std::vector<std::uint8_t> MeshFile::Encode(const Mesh& mesh) {
  std::vector<std::uint8_t> out;
  // 24 bytes per vertex: a position and a normal of 12 each.
  out.reserve(kHeaderBytes + mesh.Vertices().size() * 24 + mesh.Triangles().size() * 4);
  for (char c : {'Q', 'M', 'S', 'H'}) out.push_back(static_cast<std::uint8_t>(c));
  PutU32(out, Version);
  PutU32(out, static_cast<std::uint32_t>(mesh.Vertices().size()));
  PutU32(out, static_cast<std::uint32_t>(mesh.Triangles().size()));
  // Set for every mesh, since a mesh holds one normal per vertex; reading it back therefore keeps
  // the normals instead of computing new ones.
  PutU32(out, kHasNormals);
  for (Vector3 v : mesh.Vertices()) {
    PutF32(out, v.x);
    PutF32(out, v.y);
    PutF32(out, v.z);
  }
  for (Vector3 n : mesh.Normals()) {
    PutF32(out, n.x);
    PutF32(out, n.y);
    PutF32(out, n.z);
  }
  for (std::uint32_t i : mesh.Triangles()) PutU32(out, i);
  return out;
}

void MeshFile::Save(const Mesh& mesh, const std::filesystem::path& path) { AtomicFile::Write(path, Encode(mesh)); }

}  // namespace engine
