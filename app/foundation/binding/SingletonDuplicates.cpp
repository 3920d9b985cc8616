/*
 * Maps a destroyed duplicate to its class's registered instance through its life token. Remember
 * stores a weak token with a finder, and each lookup calls the finder anew, so the answer follows
 * the current registration.
 */
#include "app/foundation/binding/SingletonDuplicates.h"

#include <variant>

#include "engine/core/RuntimeContext.h"

namespace Lumard::Binding::detail {

void SingletonDuplicates::Remember(const engine::Object& duplicate, InstanceFinder instance) {
  auto& self = engine::RuntimeContext::Current().Store().Get<SingletonDuplicates>();
  std::erase_if(self.entries_, [](const Entry& e) { return e.duplicate.expired(); });
  self.entries_.push_back({duplicate.Life(), instance});
}

engine::Object* SingletonDuplicates::InstanceFor(const std::shared_ptr<engine::Liveness>& token) {
  auto* context = engine::RuntimeContext::TryCurrent();
  auto* self = context ? context->Store().Find<SingletonDuplicates>() : nullptr;
  // A null token must stop here: lock() on an expired entry also gives null, and the two would
  // compare equal.
  if (!self || !token) return nullptr;
  for (const Entry& e : self->entries_)
    if (e.duplicate.lock() == token) return e.instance();
  return nullptr;
}

engine::Value SingletonDuplicates::Resolve(const engine::Value& value) {
  const auto* held = std::get_if<engine::ObjectValue>(&value.Raw());
  // Values of other kinds and live references pass through unchanged; only a dead reference is
  // looked up.
  if (!held || held->ref) return value;
  engine::Object* instance = InstanceFor(held->ref.LifeToken());
  return instance ? engine::Value(engine::Value::Rep(std::in_place_type<engine::ObjectValue>,
                                                     engine::ObjectValue{engine::Ref<engine::Object>(instance)}))
                  : value;
}

}  // namespace Lumard::Binding::detail
