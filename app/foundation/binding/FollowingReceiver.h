#pragma once

#include <memory>

#include "engine/scene/Object.h"

namespace Lumard::Binding::detail {

// The receiver that bindings and triggers subscribe with. Their owners are plain data objects held
// by value in editor configurations and lists, so they move (a list that grows moves its elements);
// subscriptions are therefore made with this small heap object, which keeps its address and is told
// where its owner went. It carries a liveness flag, so a raise that is already running skips it
// once its owner is gone.
template <class Owner>
class FollowingReceiver {
 public:
  explicit FollowingReceiver(Owner* owner_) : owner(owner_) {}
  FollowingReceiver(const FollowingReceiver&) = delete;
  FollowingReceiver& operator=(const FollowingReceiver&) = delete;
  ~FollowingReceiver() { life_->alive = false; }

  Owner* owner;

  const std::shared_ptr<engine::Liveness>& Life() const { return life_; }

 private:
  std::shared_ptr<engine::Liveness> life_ = std::make_shared<engine::Liveness>();
};

// Taken before an owner calls out (to a view's or a trigger's callback, which may unbind, move or
// destroy the owner): afterwards, Holds says whether the owner is still the same object at the
// same place, so that the owner touches its own state again only then.
template <class Owner>
class OwnerWatch {
 public:
  OwnerWatch(FollowingReceiver<Owner>& receiver, const Owner* self)
      : life_(receiver.Life()), receiver_(&receiver), self_(self) {}

  bool Holds() const { return life_->alive && receiver_->owner == self_; }

 private:
  std::shared_ptr<engine::Liveness> life_;
  FollowingReceiver<Owner>* receiver_;
  const Owner* self_;
};

}  // namespace Lumard::Binding::detail
