#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "app/foundation/animation/AnimationProcessorBase.h"
#include "engine/scene/Ref.h"

namespace Lumard::Binding {

// A processor that moves one value of one component on the animated object from its value when the
// run starts to an end value read from the animation's target slots. The processors that differ
// only in component, getter and setter derive from it and name themselves as `Derived`, giving:
//
//   static constexpr std::string_view kName;  // the processor's name in its configuration errors
//   static constexpr std::string_view kWhat;  // what the error calls a missing component
//   static Value Get(const Component&);
//   static void Set(Component&, Value);
//   // The end value; none (after logging why through ReportConfiguration) when the slots give none.
//   static std::optional<Value> End(const AsyncAnimation&);
//   static Value Interpolate(Value start, Value end, float t);
//
// and, to find the component other than as the first one on the animated object (which reports a
// missing one), `static Component* Find(const AsyncAnimation&)`. Each derived class has a status
// record of its own type, so a record of another processor is ignored.
template <class Derived, class Component, class Value>
class AnimationProcessorOf : public AnimationProcessorBase {
 public:
  std::shared_ptr<AnimationStatus> PrepareAnimationStart(AsyncAnimation& asyncAnimation) override {
    Component* animated = Derived::Find(asyncAnimation);
    if (!animated) return nullptr;
    std::optional<Value> end = Derived::End(asyncAnimation);
    if (!end) return nullptr;
    auto status = std::make_shared<StatusData>();
    status->animated = animated;
    status->startData = Derived::Get(*animated);
    status->endData = *end;
    return status;
  }

  void SetAnimationState(AsyncAnimation&, const std::shared_ptr<AnimationStatus>& status, float t) override {
    auto* data = dynamic_cast<StatusData*>(status.get());
    // The component may have gone with its object while the run went on.
    Component* animated = data ? data->animated.Get() : nullptr;
    if (!animated) return;
    Derived::Set(*animated, Derived::Interpolate(data->startData, data->endData, t));
  }

 protected:
  // The first component of its class on the animated object; logs the missing component otherwise.
  static Component* Find(const AsyncAnimation& asyncAnimation) {
    return FindOnAnimated<Component>(asyncAnimation, Derived::kName, Derived::kWhat);
  }

 private:
  struct StatusData : AnimationStatus {
    engine::Ref<Component> animated;
    Value startData{};
    Value endData{};
  };
};

}  // namespace Lumard::Binding
