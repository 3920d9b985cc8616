/*
 * Turns the text of an OBJ file into a mesh, line by line, and throws a FormatException at the
 * first thing it can't accept. Point and normal statements fill lists in file order, and a face
 * looks its corners up in them, so it can only name what was read before it. Each distinct pair of
 * point and normal becomes one mesh vertex, and faces become triangles over these vertices. Parse
 * moves the finished lists into the mesh, so a parser serves for one text.
 */
#include "engine/render3d/ObjMeshReader.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Exceptions.h"

namespace engine {

namespace {

constexpr std::size_t kMaxCorners = 256;

class ObjParser {
 public:
  explicit ObjParser(const std::string& name) : name_(name) {}

  std::shared_ptr<Mesh> Parse(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      ++line_;
      Statement(text.substr(start, end - start));
      // After a last line without a newline this is one past the size, which ends the loop.
      start = end + 1;
    }
    if (indices_.empty()) throw FormatException(fmt::format("The OBJ file \"{}\" has no faces.", name_));
    // One corner without a normal is enough to drop all normals, since zero vectors stand in the
    // list for the missing ones.
    if (!allCornersHaveNormals_) outNormals_.clear();
    try {
      return Mesh::Create(std::move(outPositions_), std::move(outNormals_), std::move(indices_), name_);
    } catch (const ArgumentException& e) {
      throw FormatException(fmt::format("The OBJ file \"{}\" makes no valid mesh: {}", name_, e.what()));
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw FormatException(fmt::format("The OBJ file \"{}\", line {}: {}.", name_, line_, why));
  }

  // Splits a line into words at spaces and tabs, without the trailing carriage return or comment.
  static std::vector<std::string_view> Words(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
      std::size_t j = i;
      while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
      if (j > i) words.push_back(line.substr(i, j - i));
      i = j;
    }
    return words;
  }

  // The whole word must be used up, so "1.5x" fails, as does an empty word. from_chars takes no
  // leading plus, so that is stepped over first.
  float Number(std::string_view word) const {
    float value = 0;
    const char* first = word.data();
    const char* last = first + word.size();
    if (first != last && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value))
      Fail(fmt::format("\"{}\" is not a finite number", word));
    return value;
  }

  Vector3 Point(const std::vector<std::string_view>& words, std::size_t least, std::size_t most) const {
    if (words.size() < least + 1 || words.size() > most + 1)
      Fail(fmt::format("\"{}\" takes {} to {} numbers, not {}", words[0], least, most, words.size() - 1));
    return {Number(words[1]), Number(words[2]), Number(words[3])};
  }

  void Statement(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\\') Fail("line continuations are not supported");
    std::vector<std::string_view> words = Words(line);
    if (words.empty()) return;
    std::string_view keyword = words[0];
    if (keyword == "v") {
      if (words.size() != 4 && words.size() != 5 && words.size() != 7)
        Fail(fmt::format("\"v\" takes 3, 4 or 6 numbers, not {}", words.size() - 1));
      for (std::size_t i = 4; i < words.size(); ++i) Number(words[i]);
      Count(positions_.size(), "vertices");
      Vector3 p = Point(words, 3, 6);
      positions_.push_back({-p.x, p.y, p.z});
    } else if (keyword == "vn") {
      Count(normals_.size(), "normals");
      Vector3 n = Point(words, 3, 3);
      // Normals are mirrored in x like the points, or they would no longer fit the surface.
      normals_.push_back(Vector3{-n.x, n.y, n.z}.Normalized());
    } else if (keyword == "vt") {
      if (words.size() < 2 || words.size() > 4)
        Fail(fmt::format("\"vt\" takes 1 to 3 numbers, not {}", words.size() - 1));
      for (std::size_t i = 1; i < words.size(); ++i) Number(words[i]);
      Count(texcoords_, "texture coordinates");
      // Only the number of texture coordinates is kept, to check the faces' indices against.
      ++texcoords_;
    } else if (keyword == "f") {
      Face(words);
    } else if (keyword == "o" || keyword == "g" || keyword == "s" || keyword == "usemtl" || keyword == "mtllib" ||
               keyword == "l" || keyword == "p") {
      // Names, groups, smoothing, materials, lines and points carry nothing the mesh keeps.
    } else {
      Fail(fmt::format("the statement \"{}\" is not supported", keyword));
    }
  }

  void Count(std::size_t count, const char* what) const {
    if (count >= Mesh::MaxVertices) Fail(fmt::format("more than {} {}", Mesh::MaxVertices, what));
  }

  // An index of an OBJ list of `count` entries (1-based, or negative from the end) as 0-based.
  std::size_t Index(std::string_view word, std::size_t count, const char* what) const {
    long long value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || word.empty())
      Fail(fmt::format("\"{}\" is not a {} index", word, what));
    auto n = static_cast<long long>(count);
    // With 8 entries read, 1 gives 0 and -1 gives 8 - 1 = 7; -8 gives 0, and -9 gives -1, which
    // the next check refuses.
    long long index = value > 0 ? value - 1 : n + value;
    if (value == 0 || index < 0 || index >= n)
      Fail(fmt::format("the {} index {} is out of range: {} read so far", what, value, count));
    return static_cast<std::size_t>(index);
  }

  void Face(const std::vector<std::string_view>& words) {
    std::size_t corners = words.size() - 1;
    if (corners < 3 || corners > kMaxCorners)
      Fail(fmt::format("a face has {} corners; faces have 3 to {}", corners, kMaxCorners));
    std::vector<std::uint32_t> face;
    face.reserve(corners);
    for (std::size_t i = 1; i < words.size(); ++i) face.push_back(Corner(words[i]));
    // A fan round the first corner: corners 0 1 2 3 give the triangles 0 2 1 and 0 3 2, so n
    // corners make n - 2 triangles.
    for (std::size_t i = 1; i + 1 < face.size(); ++i) {
      if (indices_.size() + 3 > Mesh::MaxIndices) Fail(fmt::format("more than {} triangle indices", Mesh::MaxIndices));
      // Mirrored points with the file's corner order would face the other way; the order is turned.
      indices_.insert(indices_.end(), {face[0], face[i + 1], face[i]});
    }
  }

  // One corner "v", "v/vt", "v//vn" or "v/vt/vn" as a vertex of the mesh, shared with every corner
  // that names the same point and normal.
  std::uint32_t Corner(std::string_view word) {
    std::string_view parts[3];
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
      std::size_t slash = word.find('/', start);
      // Tested before the write, so a fourth part is refused rather than stored past the end of
      // `parts`.
      if (count == 3) Fail(fmt::format("the corner \"{}\" has more than three parts", word));
      parts[count++] = word.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
    std::size_t point = Index(parts[0], positions_.size(), "vertex");
    // The texture part may be empty, as in "3//5"; an index given here is checked but takes no
    // part in choosing the vertex.
    if (count >= 2 && !parts[1].empty()) Index(parts[1], texcoords_, "texture coordinate");
    std::int64_t normal = -1;
    if (count == 3) normal = static_cast<std::int64_t>(Index(parts[2], normals_.size(), "normal"));
    if (normal < 0) allCornersHaveNormals_ = false;
    // The point fills the upper 32 bits and the normal plus one the lower, where 0 means no
    // normal: point 2 with normal 0 gives 2 and 1, without a normal 2 and 0.
    auto key = (static_cast<std::uint64_t>(point) << 32) | static_cast<std::uint32_t>(normal + 1);
    // The index offered is the one the next vertex would get; if the pair is already known, the
    // map keeps its old index and nothing is added.
    auto [it, added] = vertexOf_.try_emplace(key, static_cast<std::uint32_t>(outPositions_.size()));
    if (added) {
      if (outPositions_.size() >= Mesh::MaxVertices) Fail(fmt::format("more than {} vertices", Mesh::MaxVertices));
      outPositions_.push_back(positions_[point]);
      // The zero vector keeps both lists equally long, so an index means the same vertex in each.
      outNormals_.push_back(normal >= 0 ? normals_[static_cast<std::size_t>(normal)] : Vector3{});
    }
    return it->second;
  }

  // A reference, so the string must outlive the parser; the parser in Read lives only within its
  // one expression.
  const std::string& name_;
  std::size_t line_ = 0;
  std::vector<Vector3> positions_, normals_;
  std::size_t texcoords_ = 0;
  std::unordered_map<std::uint64_t, std::uint32_t> vertexOf_;
  std::vector<Vector3> outPositions_, outNormals_;
  std::vector<std::uint32_t> indices_;
  bool allCornersHaveNormals_ = true;
};

}  // namespace

std::shared_ptr<Mesh> ObjMeshReader::Read(std::string_view text, const std::string& name) {
  return ObjParser(name).Parse(text);
}

}  // namespace engine
