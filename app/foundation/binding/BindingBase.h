#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/foundation/binding/ObservableCore.h"
#include "engine/scene/Object.h"
#include "engine/values/PropertyTable.h"
#include "engine/values/Value.h"

namespace Lumard::Binding {

// The observable contract of BindableComponentBase for plain data objects that are not scene
// components (a user profile, a combined achievement record); the sender of its notifications is
// the data object. It carries a liveness flag like engine objects, so a raise skips a data object
// that subscribed somewhere and was destroyed meanwhile.
class BindingBase : public ObservableCore {
 public:
  // False once the object is destroyed; event subscriptions of this object read it.
  const std::shared_ptr<engine::Liveness>& Life() const { return life_; }

  ~BindingBase() override { life_->alive = false; }

 protected:
  BindingBase() : life_(std::make_shared<engine::Liveness>()) {}
  // A copy has the same property values but no subscribers and a liveness of its own.
  BindingBase(const BindingBase& other) : ObservableCore(other), life_(std::make_shared<engine::Liveness>()) {}
  // Assigning keeps this object's own liveness and changes nothing, so assigning an object to itself
  // is harmless.
  BindingBase& operator=(const BindingBase&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)

 private:
  std::shared_ptr<engine::Liveness> life_;
};

}  // namespace Lumard::Binding
