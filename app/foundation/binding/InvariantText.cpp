/*
 * Turns a dynamically typed engine value into text that does not depend on a locale, and orders
 * two strings without regard to letter case. The first path switches on the kind held by the value
 * and hands numbers, dates and spans to small formatters. The second decodes both strings into
 * code points and compares a weight for each pair. The two paths share no state, and neither keeps
 * any between calls.
 */
#include "app/foundation/binding/InvariantText.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"

namespace Lumard::Binding {

namespace {

// Formats with the fewest digits that read back as the same F, so a float must not be widened to
// double first: 0.1f would gain extra digits. NaN and the infinities are answered beforehand with
// their own spellings. The exponent mark becomes a capital, so 1e20 gives "1E+20".
template <class F>
std::string FloatText(F v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  std::string text = fmt::format("{}", v);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

std::string Fixed(float v, int decimals) { return fmt::format("{:.{}f}", v, decimals); }

std::string DateText(engine::DateTime d) {
  // Days since 0001-01-01 to a civil date (proleptic Gregorian).
  int64_t ticks = d.Ticks();
  int64_t days = ticks / (engine::DateTime::TicksPerSecond * 86400);
  int64_t secondsOfDay = (ticks / engine::DateTime::TicksPerSecond) % 86400;
  // Shift to days since 0000-03-01 for the usual era arithmetic.
  int64_t z = days + 306;
  // An era is 400 years, or 146097 days, after which the Gregorian calendar repeats. Counting
  // years from March puts the leap day last, so month lengths follow one formula. For days = 0, z
  // is 306, era and yoe are 0, doy is 306, mp is 10 and dd is 1, which ends as 01/01/0001.
  int64_t era = z / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t dd = doy - (153 * mp + 2) / 5 + 1;
  int64_t mm = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year, so they belong to the next civil year.
  if (mm <= 2) ++y;
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", mm, dd, y, secondsOfDay / 3600, secondsOfDay / 60 % 60,
                     secondsOfDay % 60);
}

std::string SpanText(engine::TimeSpan s) {
  int64_t ticks = s.Ticks();
  bool negative = ticks < 0;
  // Negating after the cast to unsigned keeps the most negative tick count valid, where a signed
  // negation would overflow.
  uint64_t t = negative ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  uint64_t perSecond = engine::TimeSpan::TicksPerSecond;
  uint64_t seconds = t / perSecond, fraction = t % perSecond;
  uint64_t days = seconds / 86400;
  std::string text = negative ? "-" : "";
  // The day part appears only when it is not zero: 90061 whole seconds give "1.01:01:01", and 3661
  // give "01:01:01".
  if (days) text += fmt::format("{}.", days);
  text += fmt::format("{:02}:{:02}:{:02}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
  if (fraction) text += fmt::format(".{:07}", fraction);
  return text;
}

// Decodes UTF-8 into code points; a byte that starts no valid sequence stands for itself.
std::vector<uint32_t> CodePoints(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (b >= 0x80 && b < 0xC0) extra = 0;
    // Keeps the payload bits of the lead byte. For C3 89, extra is 1, the mask 0x1F leaves 3, and
    // the next byte makes it (3 << 6) | 9 = 0xC9.
    uint32_t cp = extra ? static_cast<uint32_t>(b & (0x3F >> extra)) : b;
    bool ok = i + static_cast<size_t>(extra) < s.size() || extra == 0;
    for (int k = 1; ok && k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Only the lead byte is consumed after a broken or truncated sequence, so the bytes behind it
    // are examined again as possible starts.
    if (!ok) {
      out.push_back(b);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// The sort weight of one character: blanks and punctuation, then digits, then letters without case,
// then everything else.
uint64_t Weight(uint32_t c) {
  if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) c += 0x20;  // Latin-1 capitals
  if (c < 0x80) {
    if (c >= 'a' && c <= 'z') return 0x300 + c;
    if (c >= '0' && c <= '9') return 0x200 + c;
    return 0x100 + c;
  }
  return 0x1000 + static_cast<uint64_t>(c);
}

}  // namespace

std::string InvariantText::Of(const engine::Value& value) {
  using engine::ValueKind;
  if (value.IsNone()) return {};
  const auto& raw = value.Raw();
  switch (value.Kind()) {
    case ValueKind::None: return {};
    case ValueKind::Bool: return std::get<bool>(raw) ? "True" : "False";
    case ValueKind::Int32: return std::to_string(std::get<int32_t>(raw));
    case ValueKind::UInt32: return std::to_string(std::get<uint32_t>(raw));
    case ValueKind::Float: return FloatText(std::get<float>(raw));
    case ValueKind::Double: return FloatText(std::get<double>(raw));
    case ValueKind::Text: return std::get<std::string>(raw);
    case ValueKind::Enum: {
      const auto& e = std::get<engine::EnumValue>(raw);
      // An enum value without type information or without a name is written as its number.
      std::string_view name = e.type ? e.type->NameOf(e.value) : std::string_view();
      return name.empty() ? std::to_string(e.value) : std::string(name);
    }
    case ValueKind::Color: {
      const auto& c = std::get<engine::Color>(raw);
      return fmt::format("RGBA({}, {}, {}, {})", Fixed(c.r, 3), Fixed(c.g, 3), Fixed(c.b, 3), Fixed(c.a, 3));
    }
    case ValueKind::Vector2: {
      const auto& v = std::get<engine::Vector2>(raw);
      return fmt::format("({}, {})", Fixed(v.x, 2), Fixed(v.y, 2));
    }
    case ValueKind::Vector3: {
      const auto& v = std::get<engine::Vector3>(raw);
      return fmt::format("({}, {}, {})", Fixed(v.x, 2), Fixed(v.y, 2), Fixed(v.z, 2));
    }
    case ValueKind::Vector4: {
      const auto& v = std::get<engine::Vector4>(raw);
      return fmt::format("({}, {}, {}, {})", Fixed(v.x, 2), Fixed(v.y, 2), Fixed(v.z, 2), Fixed(v.w, 2));
    }
    case ValueKind::Quaternion: {
      const auto& q = std::get<engine::Quaternion>(raw);
      return fmt::format("({}, {}, {}, {})", Fixed(q.x, 5), Fixed(q.y, 5), Fixed(q.z, 5), Fixed(q.w, 5));
    }
    case ValueKind::DateTime: return DateText(std::get<engine::DateTime>(raw));
    case ValueKind::TimeSpan: return SpanText(std::get<engine::TimeSpan>(raw));
    case ValueKind::Object: {
      engine::Object* o = std::get<engine::ObjectValue>(raw).ref.Get();
      // typeid on the dereferenced pointer yields the run-time class, so a derived component shows
      // its own type name.
      if (auto* c = dynamic_cast<engine::Component*>(o))
        return fmt::format("{} ({})", c->Name(), engine::TypeName(typeid(*c)));
      if (auto* s = dynamic_cast<engine::SceneObject*>(o)) return fmt::format("{} (SceneObject)", s->Name());
      return engine::TypeName(typeid(*o));
    }
    // Shared values and lists are described by their type name, not by their contents.
    case ValueKind::Shared: return engine::TypeName(*std::get<engine::SharedValue>(raw).type->type);
    case ValueKind::List: return engine::TypeName(*std::get<engine::ListValue>(raw).type->type);
  }
  return {};
}

// The first differing weight decides, and a string that is a prefix of the other comes first.
// Digits are compared one by one, so "a10" sorts before "a9".
int InvariantText::CompareIgnoreCase(std::string_view a, std::string_view b) {
  std::vector<uint32_t> x = CodePoints(a), y = CodePoints(b);
  size_t n = std::min(x.size(), y.size());
  for (size_t i = 0; i < n; ++i) {
    uint64_t wx = Weight(x[i]), wy = Weight(y[i]);
    if (wx != wy) return wx < wy ? -1 : 1;
  }
  if (x.size() == y.size()) return 0;
  return x.size() < y.size() ? -1 : 1;
}

}  // namespace Lumard::Binding
