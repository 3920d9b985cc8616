#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

// Strict reading of the animation files (animators, skeletons): every look-up checks the type and,
// where it matters, the range, and a failure throws FormatException naming the file and the place
// in it ("HomeRobot.json: layers[0].states[2].speed: expected a number"), so a bad file is refused
// whole with a message that says where to look.
class JsonFields {
 public:
  // Files larger than this are refused before they are parsed.
  static constexpr std::size_t MaxFileBytes = std::size_t{4} << 20;
  // Lists longer than this (bones, states, keys, ...) are refused, so a hostile file cannot make
  // the runtime allocate without bound.
  static constexpr std::size_t MaxListLength = 10000;

  // Reads and parses a file of at most MaxFileBytes; throws FormatException naming the path for a
  // file that cannot be read, is too long or is not JSON.
  static nlohmann::json ParseFile(const std::filesystem::path& path);
  // Parses text; throws FormatException naming `source` when it is not JSON.
  static nlohmann::json ParseText(std::string_view text, const std::string& source);

  JsonFields(const nlohmann::json& node, std::string where) : node_(node), where_(std::move(where)) {}

  // The node itself; throws unless it is an object.
  const nlohmann::json& Object() const;
  bool Has(const char* key) const { return node_.is_object() && node_.contains(key); }

  std::string String(const char* key) const;
  std::string String(const char* key, std::string fallback) const;
  // A finite number; NaN and infinities never reach the runtime.
  float Number(const char* key) const;
  float Number(const char* key, float fallback) const;
  int Integer(const char* key, int fallback) const;
  bool Bool(const char* key, bool fallback) const;
  // A colour as "#RRGGBB" or "#RRGGBBAA".
  engine::Color Color(const char* key, engine::Color fallback) const;
  // The array under `key` (empty when absent), at most MaxListLength long.
  const nlohmann::json& Array(const char* key) const;

  // The fields of an element of an array under `key`.
  JsonFields At(const char* key, std::size_t index) const;
  // Where a key of this node is, for messages.
  std::string Where(const char* key) const;
  // Throws FormatException with the place of `key` and the message.
  [[noreturn]] void Fail(const char* key, const std::string& message) const;

  // A finite number from a bare node (array elements); `where` names it for the message.
  static float NumberOf(const nlohmann::json& node, const std::string& where);
  // A colour text; throws FormatException naming `where`.
  static engine::Color ParseColor(const std::string& text, const std::string& where);

 private:
  const nlohmann::json& node_;
  std::string where_;
};

}  // namespace engine
