/*
 * Turns each change of a bound float into a height within the parent rectangle, using anchors
 * instead of pixels so that it holds at whatever size the bar has.
 */
#include "app/games/golf/HandlePowerControl.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace quor {

void HandlePowerControl::OnCreate() {
  SingleBoundBehaviour::OnCreate();
  rect_ = engine::Ref<engine::RectTransform>(GetSceneObject().GetRectTransform());
  if (!rect_) engine::Log::Error("HandlePowerControl on '{}' is not a UI element; it shows nothing.", Name());
}

void HandlePowerControl::OnTargetPropertyChanged(const engine::Value& /*sender*/,
                                                 const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  const std::optional<float> value = e.NewValue.TryAs<float>();
  engine::RectTransform* rect = rect_.Get();
  if (!value || !rect) return;
  // Both anchors get the same y, so 0.25 puts the handle a quarter of the way up. The x anchors
  // keep their layout.
  rect->AnchorMin({rect->AnchorMin().x, *value});
  rect->AnchorMax({rect->AnchorMax().x, *value});
  // Clears any offset from the anchors, which would otherwise shift the handle away from the
  // value.
  rect->AnchoredPosition({0, 0});
}

}  // namespace quor
