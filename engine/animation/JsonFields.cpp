/*
 * Turns JSON text into typed values and reports bad input as a FormatException that carries its
 * place. ParseFile reads under a size limit and hands the text to ParseText; a JsonFields then
 * pairs a node of the parsed tree with its path. The keyed getters go through Object, which
 * refuses a node that is not an object, and At steps into a list element with a longer path. The
 * node is held by reference, so the parsed tree must outlive the readers made from it.
 */
#include "engine/animation/JsonFields.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/io/BoundedFile.h"

namespace engine {

namespace {

// Static, so Array can return a reference that stays valid when the key is absent.
const nlohmann::json& EmptyArray() {
  static const nlohmann::json empty = nlohmann::json::array();
  return empty;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

nlohmann::json JsonFields::ParseFile(const std::filesystem::path& path) {
  std::string text;
  try {
    text = BoundedFile::ReadText(path, MaxFileBytes);
  } catch (const std::filesystem::filesystem_error& e) {
    throw FormatException(fmt::format("{}: cannot be read ({})", path.string(), e.code().message()));
  } catch (const FormatException&) {
    // A FormatException from ReadText is taken to mean the size limit and is reworded to give the
    // full path.
    throw FormatException(fmt::format("{}: longer than {} bytes", path.string(), MaxFileBytes));
  }
  return ParseText(text, path.filename().string());
}

nlohmann::json JsonFields::ParseText(std::string_view text, const std::string& source) {
  // Parsed without exceptions, then checked, so the message is ours and names the file.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) throw FormatException(fmt::format("{}: not valid JSON", source));
  return parsed;
}

const nlohmann::json& JsonFields::Object() const {
  if (!node_.is_object()) throw FormatException(fmt::format("{}: expected an object", where_));
  return node_;
}

std::string JsonFields::Where(const char* key) const { return where_ + "." + key; }

void JsonFields::Fail(const char* key, const std::string& message) const {
  throw FormatException(fmt::format("{}: {}", Where(key), message));
}

std::string JsonFields::String(const char* key) const {
  const auto& o = Object();
  auto it = o.find(key);
  if (it == o.end()) Fail(key, "missing");
  if (!it->is_string()) Fail(key, "expected a text");
  return it->get<std::string>();
}

// A null value counts as absent here and in Number, while Integer, Bool and Color refuse it.
std::string JsonFields::String(const char* key, std::string fallback) const {
  if (!Object().contains(key) || node_.at(key).is_null()) return fallback;
  return String(key);
}

float JsonFields::NumberOf(const nlohmann::json& node, const std::string& where) {
  if (!node.is_number()) throw FormatException(fmt::format("{}: expected a number", where));
  double v = node.get<double>();
  // The 1e30 bound lies below float's maximum of about 3.4e38, so the cast below cannot turn a
  // finite double into infinity.
  if (!std::isfinite(v) || std::fabs(v) > 1e30) throw FormatException(fmt::format("{}: out of range", where));
  return static_cast<float>(v);
}

float JsonFields::Number(const char* key) const {
  const auto& o = Object();
  auto it = o.find(key);
  if (it == o.end()) Fail(key, "missing");
  return NumberOf(*it, Where(key));
}

float JsonFields::Number(const char* key, float fallback) const {
  if (!Object().contains(key) || node_.at(key).is_null()) return fallback;
  return Number(key);
}

int JsonFields::Integer(const char* key, int fallback) const {
  if (!Object().contains(key)) return fallback;
  const auto& v = node_.at(key);
  // The JSON type decides, not the value: 2.0 is stored as a floating-point number and is refused.
  if (!v.is_number_integer()) Fail(key, "expected a whole number");
  auto n = v.get<long long>();
  if (n < -1000000000LL || n > 1000000000LL) Fail(key, "out of range");
  return static_cast<int>(n);
}

bool JsonFields::Bool(const char* key, bool fallback) const {
  if (!Object().contains(key)) return fallback;
  const auto& v = node_.at(key);
  if (!v.is_boolean()) Fail(key, "expected true or false");
  return v.get<bool>();
}

engine::Color JsonFields::ParseColor(const std::string& text, const std::string& where) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
    throw FormatException(fmt::format("{}: expected a colour as #RRGGBB or #RRGGBBAA", where));
  // Alpha starts at 1 and keeps that value in the short form: "#FF8000" fills three channels with
  // 1, 128/255 (about 0.502) and 0.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) throw FormatException(fmt::format("{}: expected hexadecimal digits", where));
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

engine::Color JsonFields::Color(const char* key, engine::Color fallback) const {
  if (!Object().contains(key)) return fallback;
  return ParseColor(String(key), Where(key));
}

const nlohmann::json& JsonFields::Array(const char* key) const {
  const auto& o = Object();
  auto it = o.find(key);
  if (it == o.end()) return EmptyArray();
  if (!it->is_array()) Fail(key, "expected a list");
  if (it->size() > MaxListLength) Fail(key, fmt::format("more than {} entries", MaxListLength));
  return *it;
}

// Expects an index below Array(key).size(). The path grows with the step, so index 2 of "states"
// adds ".states[2]" to later messages.
JsonFields JsonFields::At(const char* key, std::size_t index) const {
  return JsonFields(Array(key).at(index), fmt::format("{}.{}[{}]", where_, key, index));
}

}  // namespace engine
