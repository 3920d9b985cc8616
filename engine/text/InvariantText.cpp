/*
 * Picks a layout by the kind of a value and returns its text, with no culture taken from the
 * caller. Of reads the kind, takes the matching alternative out of the raw value with std::get,
 * and either formats it here or passes it to the date, span or type-name helpers. The kind and the
 * stored alternative must agree, because std::get throws on a mismatch. CompareIgnoreCase stands
 * apart and orders two finished texts.
 */
#include "engine/text/InvariantText.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "engine/text/DateTimeFormatter.h"
#include "engine/text/TextCompare.h"
#include "engine/text/TimeSpanFormatter.h"

namespace engine {

namespace {

// The float text that trigger comparisons have always seen: the shortest digits, with an exponent
// from 1E+16 (doubles and floats alike) where .NET would switch at 1E+17 for doubles and 1E+09 for
// floats. Kept as it is, since the texts are compared with stored constants.
template <class F>
std::string FloatText(F v) {
  // NaN and the infinities are handled first because fmt would write them as "nan" and "inf".
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // The argument keeps its own type, so the float 0.1 gives "0.1" and not the longer digits of its
  // double value.
  std::string text = fmt::format("{}", v);
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}

std::string Fixed(float v, int decimals) { return fmt::format("{:.{}f}", v, decimals); }

}  // namespace

std::string InvariantText::Of(const Value& value) {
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
      const auto& e = std::get<EnumValue>(raw);
      // A null type and a value without a name both end as an empty name, which then selects the
      // integer.
      std::string_view name = e.type ? e.type->NameOf(e.value) : std::string_view();
      return name.empty() ? std::to_string(e.value) : std::string(name);
    }
    case ValueKind::Color: {
      const auto& c = std::get<Color>(raw);
      // A half-red opaque colour gives "RGBA(0.500, 0.000, 0.000, 1.000)".
      return fmt::format("RGBA({}, {}, {}, {})", Fixed(c.r, 3), Fixed(c.g, 3), Fixed(c.b, 3), Fixed(c.a, 3));
    }
    case ValueKind::Vector2: {
      const auto& v = std::get<Vector2>(raw);
      return fmt::format("({}, {})", Fixed(v.x, 2), Fixed(v.y, 2));
    }
    case ValueKind::Vector3: {
      const auto& v = std::get<Vector3>(raw);
      return fmt::format("({}, {}, {})", Fixed(v.x, 2), Fixed(v.y, 2), Fixed(v.z, 2));
    }
    case ValueKind::Vector4: {
      const auto& v = std::get<Vector4>(raw);
      return fmt::format("({}, {}, {}, {})", Fixed(v.x, 2), Fixed(v.y, 2), Fixed(v.z, 2), Fixed(v.w, 2));
    }
    case ValueKind::Quaternion: {
      const auto& q = std::get<Quaternion>(raw);
      return fmt::format("({}, {}, {}, {})", Fixed(q.x, 5), Fixed(q.y, 5), Fixed(q.z, 5), Fixed(q.w, 5));
    }
    case ValueKind::DateTime: return *DateTimeFormatter::Format(std::get<DateTime>(raw), "G", CultureInfo::Invariant());
    case ValueKind::TimeSpan: return *TimeSpanFormatter::Format(std::get<TimeSpan>(raw), "c", CultureInfo::Invariant());
    case ValueKind::Object: {
      Object* o = std::get<ObjectValue>(raw).ref.Get();
      // A failed cast gives null and moves on to the next line. typeid on the dereferenced pointer
      // names the object's actual class, not Component.
      if (auto* c = dynamic_cast<Component*>(o)) return fmt::format("{} ({})", c->Name(), TypeName(typeid(*c)));
      if (auto* s = dynamic_cast<SceneObject*>(o)) return fmt::format("{} (SceneObject)", s->Name());
      return TypeName(typeid(*o));
    }
    case ValueKind::Shared: return TypeName(*std::get<SharedValue>(raw).type->type);
    case ValueKind::List: return TypeName(*std::get<ListValue>(raw).type->type);
  }
  // Reached only when the kind matches no case; without a default label, compilers can warn about
  // an enumerator left out.
  return {};
}

int InvariantText::CompareIgnoreCase(std::string_view a, std::string_view b) {
  return TextCompare::CompareIgnoreCase(a, b);
}

}  // namespace engine
