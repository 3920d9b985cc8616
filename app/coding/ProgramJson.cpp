/*
 * Converts programs to and from their stored JSON. Writing goes from ToJson through BlockToJson to
 * Dump; reading starts with Parse, which checks length and nesting before the parser runs, and
 * then FromJson descends through ColumnFromJson to BlockFromJson. Reading begins with
 * default-constructed records and overwrites just the members that pass the type checks, so a
 * damaged member costs its own value and not the whole program. The member names are spelled out
 * separately on both sides and have to stay in step.
 */
#include "app/coding/ProgramJson.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace quor {
namespace {

using Json = ProgramJson::Json;

// None becomes null and an empty text becomes "", so the two stay distinct when MemberReader::Text
// reads them back.
Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

template <class E>
std::int64_t EnumValue(E value) {
  return static_cast<std::int64_t>(static_cast<std::underlying_type_t<E>>(value));
}

Json BlockToJson(const BlockData& block) {
  // Json is an ordered type that keeps insertion order, so the order of these assignments is the
  // order in the stored text.
  Json o = Json::object();
  o["Id"] = TextOrNull(block.Id());
  o["Type"] = EnumValue(block.Type());
  o["MovementType"] = EnumValue(block.MovementType());
  o["UserActionType"] = EnumValue(block.UserActionType());
  o["ActionId"] = TextOrNull(block.ActionId());
  o["LedType"] = EnumValue(block.LedType());
  o["LedStatus"] = EnumValue(block.LedStatus());
  o["ArmsClosed"] = block.ArmsClosed();
  o["Duration"] = ProgramJson::DurationNumber(block.Duration());
  o["Speed"] = block.Speed();
  o["LoopCount"] = block.LoopCount();
  o["ProgramName"] = TextOrNull(block.ProgramName());
  o["IsPreview"] = block.IsPreview();
  o["Column"] = block.Column();
  o["Row"] = block.Row();
  return o;
}

// Reads members of one stored object, logging each that has the wrong type (once per member name
// and object, with the name, so a damaged record can be found).
class MemberReader {
 public:
  MemberReader(const Json& object, const char* what) : object_(object), what_(what) {}

  template <class F>
  void Each(F&& f) const {
    for (auto it = object_.begin(); it != object_.end(); ++it) f(it.key(), it.value());
  }

  void Refuse(const std::string& name) const {
    engine::Log::Warning("Stored {} member \"{}\" has the wrong type and keeps its default", what_, name);
  }

  // A 32-bit integer (an integral number written with a fraction, such as 3.0, counts too).
  std::optional<std::int64_t> Integer(const std::string& name, const Json& v, std::int64_t min,
                                      std::int64_t max) const {
    std::optional<std::int64_t> n;
    if (v.is_number_integer()) {
      n = v.get<std::int64_t>();
      // An unsigned value above the signed 64-bit range wraps in the line before:
      // 18446744073709551615 becomes -1 and would pass the range check below. Comparing it
      // unsigned catches that.
      if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) n.reset();
    } else if (v.is_number_float()) {
      double d = v.get<double>();
      // The range is tested before the cast because converting an out-of-range double to an
      // integer is undefined. 3.0 gives 3, while 3.5 and 1e20 give none.
      if (std::isfinite(d) && std::trunc(d) == d && d >= static_cast<double>(min) && d <= static_cast<double>(max))
        n = static_cast<std::int64_t>(d);
    }
    if (n && (*n < min || *n > max)) n.reset();
    // Null gives none without a warning: the member counts as not set and keeps its default.
    if (!n && !v.is_null()) Refuse(name);
    return n;
  }

  // Two layers of optional: an outer none means the wrong type, so the caller leaves the field
  // alone; an inner none is a stored null, which the caller does assign.
  std::optional<std::optional<std::string>> Text(const std::string& name, const Json& v) const {
    if (v.is_null()) return std::optional<std::string>();
    if (v.is_string()) return std::optional<std::string>(v.get<std::string>());
    Refuse(name);
    return std::nullopt;
  }

  std::optional<bool> Flag(const std::string& name, const Json& v) const {
    if (v.is_boolean()) return v.get<bool>();
    if (!v.is_null()) Refuse(name);
    return std::nullopt;
  }

 private:
  const Json& object_;
  const char* what_;
};

template <class E>
std::optional<E> EnumMember(const MemberReader& r, const std::string& name, const Json& v) {
  using U = std::underlying_type_t<E>;
  auto n = r.Integer(name, v, std::numeric_limits<U>::min(), std::numeric_limits<U>::max());
  if (!n) return std::nullopt;
  // Values outside the list are kept as read: the runner has rows for them.
  return static_cast<E>(static_cast<U>(*n));
}

constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

std::shared_ptr<BlockData> BlockFromJson(const Json& o) {
  auto block = std::make_shared<BlockData>();
  MemberReader r(o, "block");
  // Names are matched exactly, and one that fits no branch is passed over without a log. The
  // setters' announcements reach nobody here, since the new block has no subscribers yet.
  r.Each([&](const std::string& name, const Json& v) {
    if (name == "Id") {
      if (auto t = r.Text(name, v)) block->Id(*t);
    } else if (name == "Type") {
      if (auto e = EnumMember<BlockType>(r, name, v)) block->Type(*e);
    } else if (name == "MovementType") {
      if (auto e = EnumMember<MovementType>(r, name, v)) block->MovementType(*e);
    } else if (name == "UserActionType") {
      if (auto e = EnumMember<UserActionType>(r, name, v)) block->UserActionType(*e);
    } else if (name == "ActionId") {
      if (auto t = r.Text(name, v)) block->ActionId(*t);
    } else if (name == "LedType") {
      if (auto e = EnumMember<LedType>(r, name, v)) block->LedType(*e);
    } else if (name == "LedStatus") {
      if (auto e = EnumMember<LedStatus>(r, name, v)) block->LedStatus(*e);
    } else if (name == "ArmsClosed") {
      if (auto f = r.Flag(name, v)) block->ArmsClosed(*f);
    } else if (name == "Duration") {
      if (v.is_number()) {
        // Integers are taken too, so a stored 2 reads as 2.0f. Null leaves the default of 1.0f.
        block->Duration(static_cast<float>(v.get<double>()));
      } else if (!v.is_null()) {
        r.Refuse(name);
      }
    } else if (name == "Speed") {
      if (auto n = r.Integer(name, v, kIntMin, kIntMax)) block->Speed(static_cast<std::int32_t>(*n));
    } else if (name == "LoopCount") {
      if (auto n = r.Integer(name, v, kIntMin, kIntMax)) block->LoopCount(static_cast<std::int32_t>(*n));
    } else if (name == "ProgramName") {
      if (auto t = r.Text(name, v)) block->ProgramName(*t);
    } else if (name == "IsPreview") {
      if (auto f = r.Flag(name, v)) block->IsPreview(*f);
    } else if (name == "Column") {
      if (auto n = r.Integer(name, v, kIntMin, kIntMax)) block->Column(static_cast<std::int32_t>(*n));
    } else if (name == "Row") {
      if (auto n = r.Integer(name, v, kIntMin, kIntMax)) block->Row(static_cast<std::int32_t>(*n));
    }
  });
  return block;
}

std::shared_ptr<ColumnData> ColumnFromJson(const Json& o) {
  auto column = std::make_shared<ColumnData>();
  // A missing or null list gives an empty column rather than none, so the column keeps its place
  // in the playing order.
  auto it = o.find("blocks");
  if (it == o.end() || it->is_null()) return column;
  if (!it->is_array()) {
    MemberReader(o, "column").Refuse("blocks");
    return column;
  }
  column->blocks.reserve(it->size());
  for (const Json& b : *it) {
    if (b.is_object()) {
      column->blocks.push_back(BlockFromJson(b));
    } else {
      engine::Log::Warning("Stored column holds a block that is not an object; it is left out");
    }
  }
  return column;
}

// The deepest nesting of arrays and objects in the text, counted outside strings; stops early
// once `limit` is passed.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Inside a string brackets are plain text, so {"a":"[["} has depth 1. A backslash skips the
    // character after it, which keeps an escaped quote from ending the string early.
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > limit) break;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

double ProgramJson::DurationNumber(float seconds) {
  // Infinity and NaN pass through unchanged; the JSON library writes them as null, which
  // BlockFromJson reads as the default duration.
  if (!std::isfinite(seconds)) return static_cast<double>(seconds);
  char buffer[32];
  // Without a precision to_chars gives the shortest digits that identify this float, and reading
  // them as a double drops the extra digits a plain widening would show. If formatting fails, the
  // widened value stands.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
  double value = static_cast<double>(seconds);
  if (ec == std::errc()) std::from_chars(buffer, end, value);
  return value;
}

Json ProgramJson::ToJson(const ProgramData& program) {
  Json o = Json::object();
  o["Index"] = program.Index;
  o["Name"] = TextOrNull(program.Name);
  Json columns = Json::array();
  for (const auto& column : program.Columns) {
    Json c = Json::object();
    Json blocks = Json::array();
    // A null column is still written, with an empty list, so later columns keep their index; null
    // blocks are left out.
    if (column)
      for (const auto& block : column->blocks)
        if (block) blocks.push_back(BlockToJson(*block));
    c["blocks"] = std::move(blocks);
    columns.push_back(std::move(c));
  }
  o["Columns"] = std::move(columns);
  return o;
}

std::optional<ProgramData> ProgramJson::FromJson(const Json& element) {
  if (!element.is_object()) return std::nullopt;
  ProgramData program;
  MemberReader r(element, "program");
  r.Each([&](const std::string& name, const Json& v) {
    if (name == "Index") {
      if (auto n = r.Integer(name, v, kIntMin, kIntMax)) program.Index = static_cast<std::int32_t>(*n);
    } else if (name == "Name") {
      if (auto t = r.Text(name, v)) program.Name = *t;
    } else if (name == "Columns") {
      if (v.is_null()) return;
      if (!v.is_array()) {
        r.Refuse(name);
        return;
      }
      program.Columns.reserve(v.size());
      for (const Json& c : v) {
        if (c.is_object()) {
          program.Columns.push_back(ColumnFromJson(c));
        } else if (c.is_null()) {
          // A null column reads as an empty one, as its missing list would.
          program.Columns.push_back(std::make_shared<ColumnData>());
        } else {
          // Unlike a null column this one leaves no placeholder, so the columns after it move up
          // by one.
          engine::Log::Warning("Stored program holds a column that is not an object; it is left out");
        }
      }
    }
  });
  return program;
}

std::optional<std::string> ProgramJson::Dump(const Json& value) {
  try {
    return value.dump();
  } catch (const nlohmann::json::exception& e) {
    // Only a text that is not valid UTF-8 makes dump fail; the store keeps its old text.
    engine::Log::Error("Programs not written: {}", e.what());
    return std::nullopt;
  }
}

Json ProgramJson::Parse(std::string_view text) {
  if (text.size() > kMaxTextBytes)
    throw engine::ArgumentException(fmt::format("Stored programs are too long ({} bytes)", text.size()));
  // Both limits are tested on the raw text, so an oversized or too deep text is turned away before
  // the parser builds anything from it. The normal nesting is array, program, Columns, column,
  // blocks, block: six levels.
  if (NestingDepth(text, kMaxDepth) > kMaxDepth)
    throw engine::ArgumentException("Stored programs are nested too deeply");
  return Json::parse(text);
}

}  // namespace quor
