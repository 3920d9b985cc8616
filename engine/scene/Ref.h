#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Exceptions.h"
#include "engine/scene/Object.h"
#include "engine/scene/RefRemap.h"

namespace engine {

// A weak handle to an engine object (or to an interface one implements). It reads absent the moment
// the object is destroyed; the memory itself lives on until the end of that frame.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}     // NOLINT
  Ref(T* p) { Assign(p); }   // NOLINT
  Ref(T& p) { Assign(&p); }  // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) {  // NOLINT
    CopyFrom(o.Raw(), o.LifeToken());
  }
  Ref(const Ref& o) { CopyFrom(o.ptr_, o.life_); }
  Ref(Ref&& o) noexcept = default;
  Ref& operator=(const Ref& o) {
    if (this != &o) CopyFrom(o.ptr_, o.life_);
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept = default;

  // The object, or null once it is destroyed.
  T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  // The object; throws when it is absent, so a stale handle never reaches freed memory.
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  // A handle of another type to the same object, absent when the object is not of that type.
  template <class U>
  Ref<U> As() const {
    T* p = Get();
    return p ? Ref<U>(dynamic_cast<U*>(p)) : Ref<U>();
  }

  T* Raw() const { return ptr_; }
  const std::shared_ptr<Liveness>& LifeToken() const { return life_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  static Object* AsObject(T* p) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<Object*>(const_cast<std::remove_const_t<T>*>(p));
    } else {
      return dynamic_cast<Object*>(p);
    }
  }
  void Assign(T* p) {
    ptr_ = p;
    Object* o = p ? AsObject(p) : nullptr;
    life_ = o ? o->Life() : nullptr;
    if (!o) ptr_ = nullptr;
  }
  void CopyFrom(T* p, const std::shared_ptr<Liveness>& life) {
    if (p) {
      if (Object* mapped = RefRemap::Lookup(AsObject(p))) {
        Assign(dynamic_cast<T*>(mapped));
        return;
      }
    }
    ptr_ = p;
    life_ = life;
  }
  T& Checked() const {
    T* p = Get();
    if (!p) throw InvalidOperationException("The object behind this reference has been destroyed or was never set.");
    return *p;
  }

  std::shared_ptr<Liveness> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const { return std::hash<const void*>()(r.Raw()); }
};
