#pragma once

#include <vector>

#include "app/foundation/animation/RectTransformAnimationFilterType.h"
#include "app/foundation/animation/RectTransformFilteredMovementData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Lumard::Binding {

// Marks a UI rectangle as the target of filtered rectangle animations: at creation it captures the
// rectangle as it stands then (never refreshed), and its filters say which of the values an
// animation takes from it; an empty list takes them all.
class RectTransformAnimationFilter : public engine::Component {
 public:
  // Editor: the values animations take from this rectangle.
  std::vector<RectTransformAnimationFilterType> filters;

  // The rectangle as captured at creation.
  // NOLINTNEXTLINE(readability-identifier-naming): the system's own name, kept verbatim.
  const RectTransformFilteredMovementData& rectTransformMovementData() const { return rectTransformMovementData_; }
  // Whether the capture has happened (it waits for the object's first activation).
  bool HasCaptured() const { return captured_; }
  // Its own UI rectangle, none before creation or on an object without one.
  // NOLINTNEXTLINE(readability-identifier-naming): the system's own name, kept verbatim.
  engine::RectTransform* rectTransform() const { return rectTransform_.Get(); }

  ENGINE_COPY_FIELDS(RectTransformAnimationFilter, filters)

 protected:
  void OnCreate() override;

  // Written only here and by subclasses.
  RectTransformFilteredMovementData rectTransformMovementData_;

 private:
  engine::Ref<engine::RectTransform> rectTransform_;
  bool captured_ = false;
};

}  // namespace Lumard::Binding
