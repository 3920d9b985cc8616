/*
 * Checks that mesh files are read and written faithfully, in the binary .qmesh format and in OBJ
 * text, and that bad input is refused with a message naming the cause. Tests of whole files go
 * through the fixture's temporary folder, while the tables of damaged input hand bytes or text
 * straight to the decoder or reader. Those tables run through ErrorOf, which turns the expected
 * exception into its message for comparison.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/render3d/MeshFile.h"
#include "engine/render3d/MeshPrimitives.h"
#include "engine/render3d/ObjMeshReader.h"

using namespace engine;

namespace {

// A folder of its own for the files a test writes, removed afterwards.
class MeshFileTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's folders.
  // Tests within one process use the same path in turn, each creating it again after the previous
  // fixture removed it.
  MeshFileTest()
      : folder_(std::filesystem::temp_directory_path() / ("render3d-meshfile-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
  }
  ~MeshFileTest() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path Write(const std::string& name, const std::string& content) {
    auto path = folder_ / name;
    // The temporary stream closes at the end of this statement, so the content is written out
    // before a caller can open the path. Binary mode keeps line endings exactly as given.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  std::filesystem::path folder_;
};

// Only a FormatException becomes text; an exception of another type passes through and fails the
// test. If f throws nothing, the placeholder returned matches no expected message, so input
// accepted by mistake fails as well.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const FormatException& e) {
    return e.what();
  }
  return "(no error)";
}

// Stores v with its lowest byte first, whatever the byte order of the machine: 0x7fc00000 becomes
// 00 00 c0 7f. The vector must already hold at + 4 bytes, since nothing here grows it.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST_F(MeshFileTest, AMeshSavedInTheOwnFormatLoadsBackUnchanged) {
  auto capsule = MeshPrimitives::Capsule(0.3f, 1.7f, 7, 3);
  auto path = folder_ / "capsule.qmesh";
  MeshFile::Save(*capsule, path);
  auto loaded = MeshFile::Load(path);
  // Compared without a tolerance: the format has to keep every float as it is, not a rounded form
  // of it.
  EXPECT_EQ(loaded->Vertices(), capsule->Vertices());
  EXPECT_EQ(loaded->Normals(), capsule->Normals());
  EXPECT_EQ(loaded->Triangles(), capsule->Triangles());
  EXPECT_EQ(loaded->Name(), path.string());
}

TEST_F(MeshFileTest, TheOwnFormatReaderRefusesBadFilesSayingWhy) {
  // No normals are passed, yet the encoding holds computed ones: 20 header bytes, 3 x 12 of
  // positions, 3 x 12 of normals and 3 x 4 of indices make 104.
  auto good = MeshFile::Encode(*Mesh::Create({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {}, {0, 1, 2}));
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
    const char* message;
  };
  // Each entry spoils one thing in a valid encoding. Offsets 4, 8, 12 and 16 are header fields, 20
  // is the x of vertex 0 (0x7fc00000 is a NaN), and 100 is the last of the three indices, where 3
  // is one past the highest vertex.
  std::vector<Case> cases = {
      {"magic", [](auto& b) { b[0] = 'X'; }, "it does not start with a mesh header"},
      {"short", [](auto& b) { b.resize(10); }, "it does not start with a mesh header"},
      {"version", [](auto& b) { PutU32(b, 4, 2); }, "its format version is 2, not 1"},
      {"flags", [](auto& b) { PutU32(b, 16, 5); }, "it has unknown flags 0x5"},
      // A count this large is refused from the header, before anything is allocated.
      {"vertices", [](auto& b) { PutU32(b, 8, 0xffffffffu); }, "4294967295 vertices are more than 1048576"},
      {"indices", [](auto& b) { PutU32(b, 12, 0x7fffffffu); }, "2147483647 indices are more than 6291456"},
      {"truncated", [](auto& b) { b.pop_back(); }, "it is 103 bytes long; its header calls for 104"},
      {"trailing", [](auto& b) { b.push_back(0); }, "it is 105 bytes long; its header calls for 104"},
      {"index", [](auto& b) { PutU32(b, 100, 3); },
       "holds no valid mesh: The mesh \"bad.qmesh\" is refused: index 2 names vertex 3 of 3"},
      {"number", [](auto& b) { PutU32(b, 20, 0x7fc00000u); },
       "holds no valid mesh: The mesh \"bad.qmesh\" is refused: vertex 0 is not a finite point"},
  };
  // The offsets and byte counts in the table hold only for this size, so a change of layout stops
  // the test here.
  ASSERT_EQ(good.size(), 104u);
  for (const Case& c : cases) {
    // A fresh copy for each case, so that no damage carries over to the next.
    auto bytes = good;
    c.spoil(bytes);
    std::string error = ErrorOf([&] { MeshFile::Decode(bytes, "bad.qmesh"); });
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    // rfind with position 0 can match only at the start, so this asks that the message begins by
    // naming the file.
    EXPECT_EQ(error.rfind("The mesh file \"bad.qmesh\"", 0), 0u) << c.what << ": " << error;
  }
}

TEST_F(MeshFileTest, AnObjFileBecomesTrianglesWithMirroredXAndSharedCorners) {
  // A square in the x-y plane facing the viewer (+z in the file's right-handed space), written as
  // one quad with normals and one triangle of the same corners with negative indices.
  auto path = Write("square.OBJ",
                    "# a square\r\n"
                    "o square\n"
                    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0 1.0\n"
                    "vt 0 0\nvn 0 0 1\n"
                    "usemtl none\ns off\n"
                    "f 1/1/1 2//1 3/1/1 4//1\n"
                    "f -4//-1 -3//-1 -2//-1\n");
  // The upper-case extension must be recognised too. The quad gives two triangles and the last
  // face one; its indices count back from the newest entry, so with four points read -4 is the
  // first.
  auto mesh = MeshFile::Load(path);
  ASSERT_EQ(mesh->TriangleCount(), 3u);
  // The corners are shared: four points with one normal make four vertices.
  ASSERT_EQ(mesh->Vertices().size(), 4u);
  EXPECT_EQ(mesh->Vertices()[1], Vector3(-1, 0, 0));
  // The file's front faced +z, and so does the mesh's.
  const auto& p = mesh->Vertices();
  const auto& t = mesh->Triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    // Mirroring x alone would turn this product towards -z, so the reader must also reverse the
    // order of each triangle's corners.
    Vector3 front = Vector3::Cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
    EXPECT_GT(front.z, 0) << "triangle " << i / 3;
  }
  for (Vector3 n : mesh->Normals()) EXPECT_EQ(n, Vector3(0, 0, 1));
}

TEST_F(MeshFileTest, AnObjFileWithoutNormalsGetsComputedOnes) {
  auto mesh = ObjMeshReader::Read("v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1 2 3\n", "tri.obj");
  ASSERT_EQ(mesh->Normals().size(), 3u);
  const auto& p = mesh->Vertices();
  const auto& t = mesh->Triangles();
  Vector3 front = Vector3::Cross(p[t[1]] - p[t[0]], p[t[2]] - p[t[0]]);
  // Dividing by the length of front would give the cosine of the angle between the two, so a unit
  // normal passes within about 8 degrees of the face's direction.
  EXPECT_GT(Vector3::Dot(mesh->Normals()[0], front), 0.99f * front.Magnitude());
}

TEST_F(MeshFileTest, TheObjReaderRefusesWhatItCannotReadNamingTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Line numbers count from 1. With three points read, the valid vertex indices are 1 to 3 and -3
  // to -1, so 0, 4 and -4 each miss by one. The last entry has no faulty line, so its message
  // names none.
  const Case cases[] = {
      {"v 0 0 0\ncurv 0 1 1 2\n", "line 2: the statement \"curv\" is not supported"},
      {"v 0 0 zero\n", "line 1: \"zero\" is not a finite number"},
      {"v 0 0 1e999\n", "line 1: \"1e999\" is not a finite number"},
      {"v 0 0\n", "line 1: \"v\" takes 3, 4 or 6 numbers, not 2"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 0\n", "line 4: the vertex index 0 is out of range: 3 read so far"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "line 4: the vertex index 4 is out of range: 3 read so far"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 -4\n", "line 4: the vertex index -4 is out of range: 3 read so far"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//1 2 3\n", "line 4: the normal index 1 is out of range: 0 read so far"},
      {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face has 2 corners; faces have 3 to 256"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/2/3/4 2 3\n", "line 4: the corner \"1/2/3/4\" has more than three parts"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 x\n", "line 4: \"x\" is not a vertex index"},
      {"v 0 0 0 \\\n", "line 1: line continuations are not supported"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 0\n", "has no faces"},
  };
  for (const Case& c : cases) {
    std::string error = ErrorOf([&] { ObjMeshReader::Read(c.text, "bad.obj"); });
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "=> " << error;
    EXPECT_EQ(error.rfind("The OBJ file \"bad.obj\"", 0), 0u) << error;
  }
}

TEST_F(MeshFileTest, LoadRefusesUnknownKindsAndMissingFiles) {
  // The file does exist, so the refusal can come only from its extension.
  EXPECT_EQ(
      ErrorOf([&] { MeshFile::Load(Write("mesh.stl", "solid")); }),
      "The mesh file \"" + (folder_ / "mesh.stl").string() + "\" is refused: only .qmesh and .obj files are read.");
  // Here the extension is a known one, so loading gets as far as opening the file.
  EXPECT_NE(ErrorOf([&] { MeshFile::Load(folder_ / "missing.qmesh"); }).find("cannot be read"), std::string::npos);
}

}  // namespace
