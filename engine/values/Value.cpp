/*
 * Answers what a value holds and whether two values are equal, over a variant of kinds. Being
 * absent is wider than the empty kind: a null object reference, a null list and a record that is
 * null or reported destroyed count as none too. Equality settles absence first and then compares
 * by kind. Work that depends on a record's or list's type goes through optional callbacks in its
 * type description.
 */
#include "engine/values/Value.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {

// The type is read only once the pointer is known to be set. A type without a destroyed callback
// is absent only when its pointer is null.
bool SharedAbsent(const SharedValue& s) { return !s.ptr || (s.type->destroyed && s.type->destroyed(s.ptr.get())); }

}  // namespace

Value Value::Of(const char* text) { return text ? Of(std::string(text)) : Value(); }

bool Value::IsNone() const {
  switch (Kind()) {
    case ValueKind::None: return true;
    case ValueKind::Object: return !std::get<ObjectValue>(rep_).ref;
    case ValueKind::Shared: return SharedAbsent(std::get<SharedValue>(rep_));
    case ValueKind::List: return !std::get<ListValue>(rep_).ptr;
    default: return false;
  }
}

const EnumInfo* Value::EnumType() const {
  const auto* e = std::get_if<EnumValue>(&rep_);
  return e ? e->type : nullptr;
}

int64_t Value::EnumInteger() const {
  const auto* e = std::get_if<EnumValue>(&rep_);
  // 0 can also be a real member value, so EnumType is what tells an enumeration from another kind.
  return e ? e->value : 0;
}

Described* Value::AsDescribed() const {
  if (const auto* o = std::get_if<ObjectValue>(&rep_)) return dynamic_cast<Described*>(o->ref.Get());
  if (const auto* s = std::get_if<SharedValue>(&rep_))
    return !SharedAbsent(*s) && s->type->described ? s->type->described(s->ptr.get()) : nullptr;
  return nullptr;
}

std::optional<std::vector<Value>> Value::Items() const {
  const auto* l = std::get_if<ListValue>(&rep_);
  // No result means the value cannot be listed, which callers can tell apart from a list without
  // items.
  if (!l || !l->ptr || !l->type || !l->type->items) return std::nullopt;
  return l->type->items(l->ptr.get());
}

void Value::ThrowWrongType(const std::type_info& wanted) const {
  throw InvalidOperationException(fmt::format("The value holds {}, not {}.", ValueKindName(Kind()), TypeName(wanted)));
}

bool operator==(const Value& a, const Value& b) {
  bool na = a.IsNone(), nb = b.IsNone();
  // Absent values equal one another across kinds: an empty object reference equals a null list,
  // but neither equals the integer 0.
  if (na || nb) return na == nb;
  // Kinds are not converted, so a float 1 and a double 1 differ. The std::get below also relies on
  // this check, as it would throw on a mismatch.
  if (a.rep_.index() != b.rep_.index()) return false;
  return std::visit(
      [&b](const auto& x) -> bool {
        using X = std::decay_t<decltype(x)>;
        const X& y = std::get<X>(b.rep_);
        if constexpr (std::is_same_v<X, std::monostate>) {
          return true;
        } else if constexpr (std::is_same_v<X, EnumValue>) {
          return x.type == y.type && x.value == y.value;
        } else if constexpr (std::is_same_v<X, ObjectValue>) {
          return x.ref.Get() == y.ref.Get();
        } else if constexpr (std::is_same_v<X, ListValue>) {
          // Lists compare by identity: two separate lists with the same items are unequal.
          return x.ptr == y.ptr;
        } else if constexpr (std::is_same_v<X, SharedValue>) {
          if (x.ptr == y.ptr) return true;
          // Separate records can be equal only if they share a type description that supplies an
          // equal callback; otherwise identity decides.
          return x.type == y.type && x.type->equal && x.type->equal(x.ptr.get(), y.ptr.get());
        } else {
          return ValueTraits<X>::Equal(x, y);
        }
      },
      a.rep_);
}

// The names carry their article to fit the exception text, as in "The value holds a float, not
// ...".
const char* ValueKindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::None: return "none";
    case ValueKind::Bool: return "a flag";
    case ValueKind::Int32: return "a 32-bit integer";
    case ValueKind::UInt32: return "an unsigned 32-bit integer";
    case ValueKind::Float: return "a float";
    case ValueKind::Double: return "a double";
    case ValueKind::Text: return "a text";
    case ValueKind::Enum: return "an enumeration";
    case ValueKind::Color: return "a colour";
    case ValueKind::Vector2: return "a 2D vector";
    case ValueKind::Vector3: return "a 3D vector";
    case ValueKind::Vector4: return "a 4D vector";
    case ValueKind::Quaternion: return "a quaternion";
    case ValueKind::DateTime: return "a date and time";
    case ValueKind::TimeSpan: return "a time span";
    case ValueKind::Object: return "a scene object";
    case ValueKind::Shared: return "a record";
    case ValueKind::List: return "a list";
  }
  return "an unknown kind";
}

}  // namespace engine
