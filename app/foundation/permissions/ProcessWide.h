#pragma once

#include <memory>
#include <utility>

#include "engine/core/RuntimeContext.h"

namespace quor::detail {

// The process-wide object of class T, made by `make` on first read and kept in the current runtime
// context's store, so that it lives as long as the run and a fresh context starts without one.
// `make` is passed by the class itself, which keeps its constructor private.
template <class T, class Make>
T& ProcessWide(Make&& make) {
  auto& store = engine::RuntimeContext::Current().Store();
  if (T* found = store.Find<T>()) return *found;
  std::shared_ptr<T> made = std::forward<Make>(make)();
  T& ref = *made;
  store.Set<T>(std::move(made));
  return ref;
}

}  // namespace quor::detail
