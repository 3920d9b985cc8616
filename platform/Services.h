#pragma once

#include <memory>

#include "engine/core/Exceptions.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/TypeName.h"

namespace platform {

// The registry of platform services of the current runtime context: one implementation per
// interface, set at boot (desktop) or by a test (simulated or scripted).
class Services {
 public:
  template <class I>
  static void Register(std::shared_ptr<I> service) {
    engine::RuntimeContext::Current().Store().Set<I>(std::move(service));
  }

  // The registered service; throws InvalidOperationException when none is registered.
  template <class I>
  static I& Get() {
    if (I* found = Find<I>()) return *found;
    throw engine::InvalidOperationException("No platform service " + engine::TypeName<I>() + " is registered.");
  }

  // The registered service, or null.
  template <class I>
  static I* Find() {
    auto* ctx = engine::RuntimeContext::TryCurrent();
    return ctx ? ctx->Store().Find<I>() : nullptr;
  }
};

}  // namespace platform
