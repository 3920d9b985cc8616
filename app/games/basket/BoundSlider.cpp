/*
 * Writes each bound float straight to the fill of the image found at creation. A missing image is
 * logged once there, and later changes then have no effect.
 */
#include "app/games/basket/BoundSlider.h"

#include "engine/core/Log.h"

namespace quor {

void BoundSlider::OnCreate() {
  SingleBoundBehaviour::OnCreate();
  image_ = engine::Ref<engine::Image>(GetComponent<engine::Image>());
  if (!image_) engine::Log::Error("BoundSlider on '{}' has no image; it shows nothing.", Name());
}

void BoundSlider::OnTargetPropertyChanged(const engine::Value& /*sender*/,
                                          const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  const std::optional<float> value = e.NewValue.TryAs<float>();
  if (!value) return;
  if (engine::Image* image = image_.Get()) image->FillAmount(*value);
}

}  // namespace quor
