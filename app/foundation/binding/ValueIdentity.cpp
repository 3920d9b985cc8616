/*
 * Reduces a value to one address and compares two values by it. SameObject settles none first,
 * then compares the addresses from IdentityOf, and falls back to value equality when neither side
 * has one.
 */
#include "app/foundation/binding/ValueIdentity.h"

#include "engine/values/Described.h"

namespace Lumard::Binding::detail {

const void* IdentityOf(const engine::Value& value) {
  if (engine::Described* d = value.AsDescribed()) return dynamic_cast<const void*>(d);
  if (const auto* o = std::get_if<engine::ObjectValue>(&value.Raw())) {
    engine::Object* obj = o->ref.Get();
    return obj ? dynamic_cast<const void*>(obj) : nullptr;
  }
  if (const auto* s = std::get_if<engine::SharedValue>(&value.Raw())) return s->ptr.get();
  if (const auto* l = std::get_if<engine::ListValue>(&value.Raw())) return l->ptr.get();
  return nullptr;
}

bool SameObject(const engine::Value& a, const engine::Value& b) {
  bool na = a.IsNone(), nb = b.IsNone();
  if (na || nb) return na && nb;
  const void* ia = IdentityOf(a);
  const void* ib = IdentityOf(b);
  // One address against null is a mismatch, so an object never equals a copied value.
  if (ia || ib) return ia == ib;
  return a == b;
}

}  // namespace Lumard::Binding::detail
