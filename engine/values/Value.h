#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/values/DateTime.h"
#include "engine/values/EnumInfo.h"
#include "engine/values/TimeSpan.h"

namespace engine {

class Described;
class Value;

// The per-type rules of untyped values: how a T is packaged into a Value, read back from one, and
// compared. SetProperty and Value's own equality use the same Equal, so "unchanged" means one thing.
// Specializations live in ValueTraits.h.
template <class T>
struct ValueTraits;

// The kinds a Value can hold, in the order of Value::Rep.
enum class ValueKind {
  None,
  Bool,
  Int32,
  UInt32,
  Float,
  Double,
  Text,
  Enum,
  Color,
  Vector2,
  Vector3,
  Vector4,
  Quaternion,
  DateTime,
  TimeSpan,
  Object,  // a scene object or component, held weakly
  Shared,  // a record or asset, held by a shared pointer
  List,    // a shared list, compared by identity
};

// An enumeration value: its type description and its integer.
struct EnumValue {
  const EnumInfo* type = nullptr;
  int64_t value = 0;
};

// A weak reference to a scene object or component.
struct ObjectValue {
  Ref<Object> ref;
};

// What a shared value knows of the type it holds: the exact type, how two of them compare, whether an
// asset reads as destroyed, and how to reach its property table.
struct SharedTypeInfo {
  const std::type_info* type;
  bool (*equal)(const void* a, const void* b);  // null: identity
  bool (*destroyed)(const void* p);             // null: never destroyed
  Described* (*described)(void* p);             // null: no properties by name
  // For lists whose elements are values: a snapshot of the elements, packaged, in list order.
  std::vector<Value> (*items)(const void* p) = nullptr;  // null: not enumerable
};

// A record or asset held by a shared pointer.
struct SharedValue {
  std::shared_ptr<void> ptr;
  const SharedTypeInfo* type = nullptr;
};

// A list held by a shared pointer; its own kind because lists always compare by identity.
struct ListValue : SharedValue {};

// A tagged holder of one value of the types that bindable properties use. Numbers, flags,
// enumerations, colours, vectors and dates are copies; objects are references (weak for scene
// objects, shared for records, assets and lists). A receiver tests the held kind before it reads.
class Value {
 public:
  using Rep =
      std::variant<std::monostate, bool, int32_t, uint32_t, float, double, std::string, EnumValue, Color, Vector2,
                   Vector3, Vector4, Quaternion, DateTime, TimeSpan, ObjectValue, SharedValue, ListValue>;

  // None.
  Value() : rep_() {}
  explicit Value(Rep rep) : rep_(std::move(rep)) {}
  // Builds the alternative X in place, so packaging a plain value makes no temporary to move from.
  template <class X, class... A>
  explicit Value(std::in_place_type_t<X> kind, A&&... args) : rep_(kind, std::forward<A>(args)...) {}
  Value(const Value& other) : rep_(other.rep_) {}
  Value(Value&& other) noexcept : rep_(std::move(other.rep_)) {}
  Value& operator=(const Value& other) {
    rep_ = other.rep_;
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    rep_ = std::move(other.rep_);
    return *this;
  }
  // Plain kinds (numbers, flags, vectors, dates) own nothing, so their values end without the
  // variant's dispatch over every alternative; that keeps packaging a change cheap.
  ~Value() {
    if (OwnsResources(rep_.index())) rep_.~Rep();
  }

  // Packages any type that has ValueTraits.
  template <class T>
  static Value Of(const T& v) {
    return ValueTraits<T>::ToValue(v);
  }
  static Value Of(const char* text);

  ValueKind Kind() const { return static_cast<ValueKind>(rep_.index()); }
  // Absent: none, a scene object that has been destroyed, or a shared pointer that is null or
  // points to a destroyed asset.
  bool IsNone() const;

  // Whether the value reads as a T (none reads as an absent reference, pointer or optional).
  template <class T>
  bool Is() const {
    return ValueTraits<T>::FromValue(*this).has_value();
  }
  // The value as a T, or nothing when it holds another type.
  template <class T>
  std::optional<T> TryAs() const {
    return ValueTraits<T>::FromValue(*this);
  }
  // The value as a T; throws InvalidOperationException when it holds another type.
  template <class T>
  T As() const;

  // The enumeration's description and integer; null and 0 for other kinds.
  const EnumInfo* EnumType() const;
  int64_t EnumInteger() const;
  // The object held, when it is alive and of type T; else null.
  template <class T>
  T* AsObject() const {
    const auto* o = std::get_if<ObjectValue>(&rep_);
    return o ? dynamic_cast<T*>(o->ref.Get()) : nullptr;
  }
  // The described object behind an object or shared value (the start of a property path), or null.
  Described* AsDescribed() const;
  // A snapshot of the elements of a list whose elements are values, in list order; nothing for
  // none, for other kinds and for lists of other elements.
  std::optional<std::vector<Value>> Items() const;

  const Rep& Raw() const { return rep_; }

  // Equality by the property rules: both absent are equal; otherwise the same kind, and equal by
  // that kind's ValueTraits (NaN equals NaN, +0 equals -0, texts ordinal, objects by identity unless
  // their class defines equality, lists by identity).
  friend bool operator==(const Value& a, const Value& b);

 private:
  [[noreturn]] void ThrowWrongType(const std::type_info& wanted) const;

  static constexpr bool OwnsResources(std::size_t index) {
    constexpr std::uint32_t kOwning =
        (1u << static_cast<int>(ValueKind::Text)) | (1u << static_cast<int>(ValueKind::Object)) |
        (1u << static_cast<int>(ValueKind::Shared)) | (1u << static_cast<int>(ValueKind::List));
    return index >= 32 || ((kOwning >> index) & 1u) != 0;
  }

  // In an anonymous union so that the destructor above decides whether the variant's own runs.
  union {
    // Private to Value: clang-tidy counts the member of an anonymous union as public.
    Rep rep_;  // NOLINT(readability-identifier-naming)
  };
};

// What Value's destructor relies on: every kind it does not destroy owns nothing.
static_assert(std::is_trivially_destructible_v<EnumValue> && std::is_trivially_destructible_v<Color> &&
              std::is_trivially_destructible_v<Vector2> && std::is_trivially_destructible_v<Vector3> &&
              std::is_trivially_destructible_v<Vector4> && std::is_trivially_destructible_v<Quaternion> &&
              std::is_trivially_destructible_v<DateTime> && std::is_trivially_destructible_v<TimeSpan>);

// A readable name of a value's kind, for messages.
const char* ValueKindName(ValueKind kind);

}  // namespace engine

#include "engine/values/ValueTraits.h"

namespace engine {

template <class T>
T Value::As() const {
  if (auto v = ValueTraits<T>::FromValue(*this)) return *std::move(v);
  ThrowWrongType(typeid(T));
}

}  // namespace engine
