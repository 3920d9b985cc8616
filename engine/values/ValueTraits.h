#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/values/Described.h"
#include "engine/values/Value.h"

namespace engine {

namespace detail {

// Float equality of observable properties: NaN equals NaN, and +0 equals -0 (which == already says).
inline bool FloatEqual(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
inline bool FloatEqual(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Traits of the types that are held by copy in their own alternative of Value::Rep.
template <class T>
struct CopiedValueTraits {
  // Whether the packaged value owns nothing (see ValueOwnsNothing).
  static constexpr bool kOwnsNothing = std::is_trivially_destructible_v<T>;
  static Value ToValue(const T& v) { return Value(std::in_place_type<T>, v); }
  static std::optional<T> FromValue(const Value& v) {
    if (const T* p = std::get_if<T>(&v.Raw())) return *p;
    return std::nullopt;
  }
};

template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};
template <class T, class A>
struct IsList<std::deque<T, A>> : std::true_type {};
template <class T, class A>
struct IsList<std::list<T, A>> : std::true_type {};

// An asset says it was destroyed (a texture released, a sprite unloaded) through IsDestroyed();
// a destroyed asset then reads as absent, like a destroyed scene object.
template <class T>
concept HasDestroyedFlag = requires(const T& t) {
  { t.IsDestroyed() } -> std::convertible_to<bool>;
};

// Element types that can be packaged into a Value.
template <class E>
concept Packageable = requires(const E& e) {
  { ValueTraits<E>::ToValue(e) } -> std::same_as<Value>;
};

template <class T>
const SharedTypeInfo& SharedTypeOf() {
  static const SharedTypeInfo info = [] {
    SharedTypeInfo i{&typeid(T), nullptr, nullptr, nullptr};
    if constexpr (!IsList<T>::value && std::equality_comparable<T>)
      i.equal = [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); };
    if constexpr (HasDestroyedFlag<T>)
      i.destroyed = [](const void* p) { return static_cast<bool>(static_cast<const T*>(p)->IsDestroyed()); };
    if constexpr (std::is_base_of_v<Described, T>)
      i.described = [](void* p) -> Described* { return static_cast<T*>(p); };
    if constexpr (IsList<T>::value) {
      if constexpr (Packageable<typename T::value_type>) {
        i.items = [](const void* p) {
          std::vector<Value> out;
          for (const auto& e : *static_cast<const T*>(p))
            out.push_back(ValueTraits<typename T::value_type>::ToValue(e));
          return out;
        };
      }
    }
    return i;
  }();
  return info;
}

// The engine object behind a pointer to a class or interface, or null.
template <class T>
Object* ToObject(T* p) {
  if (!p) return nullptr;
  if constexpr (std::is_base_of_v<Object, T>) {
    return const_cast<Object*>(static_cast<const Object*>(p));
  } else {
    return const_cast<Object*>(dynamic_cast<const Object*>(p));
  }
}

inline Value ObjectToValue(Object* o) {
  return o ? Value(std::in_place_type<ObjectValue>, ObjectValue{Ref<Object>(o)}) : Value();
}

}  // namespace detail

template <>
struct ValueTraits<bool> : detail::CopiedValueTraits<bool> {
  static bool Equal(bool a, bool b) { return a == b; }
};
template <>
struct ValueTraits<int32_t> : detail::CopiedValueTraits<int32_t> {
  static bool Equal(int32_t a, int32_t b) { return a == b; }
};
template <>
struct ValueTraits<uint32_t> : detail::CopiedValueTraits<uint32_t> {
  static bool Equal(uint32_t a, uint32_t b) { return a == b; }
};
template <>
struct ValueTraits<float> : detail::CopiedValueTraits<float> {
  static bool Equal(float a, float b) { return detail::FloatEqual(a, b); }
};
template <>
struct ValueTraits<double> : detail::CopiedValueTraits<double> {
  static bool Equal(double a, double b) { return detail::FloatEqual(a, b); }
};
// Texts compare ordinally: the same bytes in the same order, case-sensitive.
template <>
struct ValueTraits<std::string> : detail::CopiedValueTraits<std::string> {
  static bool Equal(const std::string& a, const std::string& b) { return a == b; }
};
// Colours, vectors and quaternions compare field by field, each field as a float (no tolerance).
template <>
struct ValueTraits<Color> : detail::CopiedValueTraits<Color> {
  static bool Equal(const Color& a, const Color& b) {
    using detail::FloatEqual;
    return FloatEqual(a.r, b.r) && FloatEqual(a.g, b.g) && FloatEqual(a.b, b.b) && FloatEqual(a.a, b.a);
  }
};
template <>
struct ValueTraits<Vector2> : detail::CopiedValueTraits<Vector2> {
  static bool Equal(const Vector2& a, const Vector2& b) {
    return detail::FloatEqual(a.x, b.x) && detail::FloatEqual(a.y, b.y);
  }
};
template <>
struct ValueTraits<Vector3> : detail::CopiedValueTraits<Vector3> {
  static bool Equal(const Vector3& a, const Vector3& b) {
    using detail::FloatEqual;
    return FloatEqual(a.x, b.x) && FloatEqual(a.y, b.y) && FloatEqual(a.z, b.z);
  }
};
template <>
struct ValueTraits<Vector4> : detail::CopiedValueTraits<Vector4> {
  static bool Equal(const Vector4& a, const Vector4& b) {
    using detail::FloatEqual;
    return FloatEqual(a.x, b.x) && FloatEqual(a.y, b.y) && FloatEqual(a.z, b.z) && FloatEqual(a.w, b.w);
  }
};
template <>
struct ValueTraits<Quaternion> : detail::CopiedValueTraits<Quaternion> {
  static bool Equal(const Quaternion& a, const Quaternion& b) {
    using detail::FloatEqual;
    return FloatEqual(a.x, b.x) && FloatEqual(a.y, b.y) && FloatEqual(a.z, b.z) && FloatEqual(a.w, b.w);
  }
};
// Dates compare by instant; the kind is not compared.
template <>
struct ValueTraits<DateTime> : detail::CopiedValueTraits<DateTime> {
  static bool Equal(DateTime a, DateTime b) { return a == b; }
};
template <>
struct ValueTraits<TimeSpan> : detail::CopiedValueTraits<TimeSpan> {
  static bool Equal(TimeSpan a, TimeSpan b) { return a == b; }
};

// Enumerations compare by their integer and carry their type's description.
template <class E>
requires std::is_enum_v<E>
struct ValueTraits<E> {
  static constexpr bool kOwnsNothing = true;
  static bool Equal(E a, E b) { return a == b; }
  static Value ToValue(E v) {
    return Value(std::in_place_type<EnumValue>, EnumValue{&EnumInfoOf<E>(), static_cast<int64_t>(v)});
  }
  static std::optional<E> FromValue(const Value& v) {
    const auto* e = std::get_if<EnumValue>(&v.Raw());
    if (e && e->type && e->type->Type() == typeid(E)) return static_cast<E>(e->value);
    return std::nullopt;
  }
};

// Scene objects and components, held weakly: the same object, both absent counting as equal.
template <class T>
struct ValueTraits<Ref<T>> {
  static bool Equal(const Ref<T>& a, const Ref<T>& b) { return a.Get() == b.Get(); }
  static Value ToValue(const Ref<T>& r) { return detail::ObjectToValue(detail::ToObject(r.Get())); }
  static std::optional<Ref<T>> FromValue(const Value& v) {
    if (v.Kind() == ValueKind::None) return Ref<T>();
    const auto* o = std::get_if<ObjectValue>(&v.Raw());
    if (!o) return std::nullopt;
    Object* obj = o->ref.Get();
    if (!obj) return Ref<T>();
    if (T* t = dynamic_cast<T*>(obj)) return Ref<T>(t);
    return std::nullopt;
  }
};

// A raw pointer to an engine object (a getter that returns one) is packaged as a weak reference.
template <class T>
requires std::is_class_v<T> && std::is_polymorphic_v<T>
struct ValueTraits<T*> {
  static bool Equal(const T* a, const T* b) { return a == b; }
  static Value ToValue(T* p) { return detail::ObjectToValue(detail::ToObject(p)); }
  static std::optional<T*> FromValue(const Value& v) {
    if (v.Kind() == ValueKind::None) return static_cast<T*>(nullptr);
    const auto* o = std::get_if<ObjectValue>(&v.Raw());
    if (!o) return std::nullopt;
    Object* obj = o->ref.Get();
    if (!obj) return static_cast<T*>(nullptr);
    if (T* t = dynamic_cast<T*>(obj)) return t;
    return std::nullopt;
  }
};

// Records, assets and lists held by shared pointers. Lists compare by identity (an owner that wants
// its views to see changed contents assigns a new list); records by identity unless their class
// defines ==; a destroyed asset counts as absent; both absent count as equal.
template <class T>
struct ValueTraits<std::shared_ptr<T>> {
  using U = std::remove_const_t<T>;
  static constexpr bool kIsList = detail::IsList<U>::value;

  static bool Absent(const std::shared_ptr<T>& p) {
    if (!p) return true;
    if constexpr (!kIsList && detail::HasDestroyedFlag<U>) return static_cast<bool>(p->IsDestroyed());
    return false;
  }
  static bool Equal(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
    bool na = Absent(a), nb = Absent(b);
    if (na || nb) return na == nb;
    if constexpr (!kIsList && std::equality_comparable<U>) {
      return a == b || *a == *b;
    } else {
      return a == b;
    }
  }
  static Value ToValue(const std::shared_ptr<T>& p) {
    if (!p) return Value();
    std::shared_ptr<void> raw = std::const_pointer_cast<U>(p);
    if constexpr (kIsList) {
      ListValue l;
      l.ptr = std::move(raw);
      l.type = &detail::SharedTypeOf<U>();
      return Value(std::in_place_type<ListValue>, std::move(l));
    } else {
      return Value(
          Value::Rep(std::in_place_type<SharedValue>, SharedValue{std::move(raw), &detail::SharedTypeOf<U>()}));
    }
  }
  static std::optional<std::shared_ptr<T>> FromValue(const Value& v) {
    if (v.Kind() == ValueKind::None) return std::shared_ptr<T>();
    const SharedValue* s = nullptr;
    if constexpr (kIsList) {
      s = std::get_if<ListValue>(&v.Raw());
    } else {
      s = std::get_if<SharedValue>(&v.Raw());
    }
    if (!s || *s->type->type != typeid(U)) return std::nullopt;
    return std::shared_ptr<T>(std::static_pointer_cast<U>(s->ptr));
  }
};

// An optional value: absent packages as none; both absent are equal.
template <class T>
struct ValueTraits<std::optional<T>> {
  static bool Equal(const std::optional<T>& a, const std::optional<T>& b) {
    if (!a || !b) return !a && !b;
    return ValueTraits<T>::Equal(*a, *b);
  }
  static Value ToValue(const std::optional<T>& v) { return v ? ValueTraits<T>::ToValue(*v) : Value(); }
  static std::optional<std::optional<T>> FromValue(const Value& v) {
    if (v.Kind() == ValueKind::None) return std::optional<std::optional<T>>(std::in_place, std::nullopt);
    if (auto inner = ValueTraits<T>::FromValue(v))
      return std::optional<std::optional<T>>(std::in_place, *std::move(inner));
    return std::nullopt;
  }
};

// A value already packaged (re-announcing a change under another name passes it on as it is).
template <>
struct ValueTraits<Value> {
  static bool Equal(const Value& a, const Value& b) { return a == b; }
  static Value ToValue(const Value& v) { return v; }
  static std::optional<Value> FromValue(const Value& v) { return v; }
};

// Types whose packaged Value holds a plain copy (numbers, flags, enumerations, colours, vectors,
// dates): such a Value owns nothing, so ending it does nothing either.
template <class T>
concept ValueOwnsNothing = requires {
  requires ValueTraits<T>::kOwnsNothing;
};

}  // namespace engine
