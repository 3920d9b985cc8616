#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/coding/ProgramData.h"

namespace quor {

// The stored form of programs: a compact JSON array of program objects whose members come in
// declared order, enums as integers, Duration always with a fractional part in its shortest form.
// Reading is lenient about order, unknown members and missing ones, and strict about size and depth.
class ProgramJson {
 public:
  using Json = nlohmann::ordered_json;

  // Texts longer than this are refused unread, so a damaged store cannot exhaust memory.
  static constexpr std::size_t kMaxTextBytes = std::size_t{16} * 1024 * 1024;
  // Deeper nesting than this is refused before parsing (a program needs six levels).
  static constexpr int kMaxDepth = 32;

  // The JSON object of one program, members in stored order.
  static Json ToJson(const ProgramData& program);
  // The program an element of the stored array describes, or none when the element is not an
  // object. Members of the wrong type keep their defaults and are logged; null blocks are dropped.
  static std::optional<ProgramData> FromJson(const Json& element);

  // The compact text of a JSON value; none (logged) when a text in it is not valid UTF-8.
  static std::optional<std::string> Dump(const Json& value);
  // The JSON value of a text; throws nlohmann's parse error or engine::ArgumentException for a
  // text that is too long or too deep.
  static Json Parse(std::string_view text);

  // The number Duration is written as: the double whose shortest form equals the float's shortest
  // form, so 0.1f is written 0.1 and not 0.10000000149011612.
  static double DurationNumber(float seconds);
};

}  // namespace quor
