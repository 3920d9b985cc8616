#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render3d/Mesh.h"

namespace engine {

// Reads the geometry of Wavefront OBJ text into a mesh: vertices ("v x y z", with an optional w or
// vertex colour, both ignored), normals ("vn"), and faces ("f") of three to 256 corners written as
// v, v/vt, v//vn or v/vt/vn, with negative indices counting back from the last entry. Polygons
// become triangle fans. Texture coordinates are counted so their indices can be checked, and
// otherwise ignored; so are object, group, smoothing, material, line and point statements.
//
// OBJ files are right-handed with counter-clockwise fronts, the engine is left-handed with
// clockwise ones: x is mirrored (on points and normals) and each face's corners are taken in the
// reverse order, so every surface faces where the file had it. When every corner names a normal,
// those are used; otherwise the mesh computes smooth normals.
//
// The reader is strict and bounded: any other statement, a malformed number, an index of zero or
// out of range, or a count over the mesh limits throws FormatException naming the file and line.
class ObjMeshReader {
 public:
  static std::shared_ptr<Mesh> Read(std::string_view text, const std::string& name);
};

}  // namespace engine
