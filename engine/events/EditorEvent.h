#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/events/Delegate.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

// An event wired in the editor, such as a button's click. It holds persistent listeners, which scene
// builders set (a target reference, a member and optionally a constant argument) and which are part
// of the component's editor fields, and runtime listeners, which code adds and removes.
template <class... Args>
class EditorEvent {
 public:
  using Listener = Delegate<Args...>;

  EditorEvent() = default;
  // A copy carries the persistent listeners only: they are editor data, while runtime listeners
  // belong to the code that added them. Copying a live object's tree remaps the targets to the copies.
  EditorEvent(const EditorEvent& o) : persistent_(o.persistent_) {}
  EditorEvent& operator=(const EditorEvent& o) {
    if (this != &o) persistent_ = o.persistent_;
    return *this;
  }

  // Persistent listener: calls target.member with the event's arguments.
  template <class T>
  requires std::derived_from<T, Object>
  void AddPersistentListener(T& target, void (T::*member)(Args...)) {
    AddPersistent(target,
                  [member](Object& o, Args... args) { (dynamic_cast<T&>(o).*member)(std::forward<Args>(args)...); });
  }
  // Persistent listener: calls target.member without arguments, whatever the event carries.
  template <class T>
  requires std::derived_from<T, Object> &&
      (sizeof...(Args) > 0) void AddPersistentListener(T& target, void (T::*member)()) {
    AddPersistent(target, [member](Object& o, Args...) { (dynamic_cast<T&>(o).*member)(); });
  }
  // Persistent listener: calls target.member with a constant set by the scene builder.
  template <class T, class C>
  requires std::derived_from<T, Object>
  void AddPersistentListener(T& target, void (T::*member)(C), std::type_identity_t<std::decay_t<C>> constant) {
    AddPersistent(target, [member, constant = std::move(constant)](Object& o, Args...) {
      (dynamic_cast<T&>(o).*member)(constant);
    });
  }
  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }

  // Runtime listener; an empty delegate is ignored.
  void AddListener(const Listener& listener) {
    if (!listener) return;
    auto next = std::make_shared<std::vector<Listener>>(runtime_ ? *runtime_ : std::vector<Listener>{});
    next->push_back(listener);
    runtime_ = std::move(next);
  }
  template <class R, class M>
  void AddListener(R* receiver, M member) {
    AddListener(Listener::Bind(receiver, member));
  }
  // Adds a function and returns the delegate that removes it again.
  Listener AddListener(std::function<void(Args...)> fn) {
    Listener l = Listener::FromFunction(std::move(fn));
    AddListener(l);
    return l;
  }
  // Removes the most recent runtime listener equal to `listener`; returns whether there was one.
  bool RemoveListener(const Listener& listener) {
    if (!runtime_) return false;
    for (size_t i = runtime_->size(); i-- > 0;)
      if ((*runtime_)[i] == listener) {
        auto next = std::make_shared<std::vector<Listener>>(*runtime_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        runtime_ = std::move(next);
        return true;
      }
    return false;
  }
  template <class R, class M>
  bool RemoveListener(R* receiver, M member) {
    return RemoveListener(Listener::Bind(receiver, member));
  }
  // Removes every runtime listener; the persistent ones stay.
  void RemoveAllListeners() { runtime_.reset(); }

  // Calls the persistent listeners in the order they were set, then the runtime listeners in the
  // order they were added. A listener whose target was destroyed is skipped; one on an inactive
  // object or a disabled component is still called. This is a runtime boundary: a listener's
  // exception is logged and the next listener is called.
  // Re-entrancy: the dispatch works on the listeners as they stood when it began; listeners added or
  // removed during it take effect from the next dispatch.
  void Invoke(Args... args) {
    auto persistent = persistent_;
    auto runtime = runtime_;
    for (const auto& p : persistent) {
      Object* target = p.target.Get();
      if (!target) continue;
      GuardedCallback(typeid(*target), "editor event listener", [&] { (*p.call)(*target, args...); });
    }
    if (!runtime) return;
    for (const Listener& l : *runtime)
      if (l.IsAlive()) Guarded("an editor event listener", [&] { l(args...); });
  }

 private:
  struct Persistent {
    Ref<Object> target;
    std::shared_ptr<const std::function<void(Object&, Args...)>> call;
  };

  template <class T, class F>
  void AddPersistent(T& target, F call) {
    persistent_.push_back({Ref<Object>(static_cast<Object*>(&target)),
                           std::make_shared<const std::function<void(Object&, Args...)>>(std::move(call))});
  }

  std::vector<Persistent> persistent_;
  std::shared_ptr<const std::vector<Listener>> runtime_;
};

}  // namespace engine
