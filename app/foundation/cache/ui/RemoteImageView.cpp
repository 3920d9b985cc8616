/*
 * Keeps the image, its loading indicator and its aspect ratio in step. Show and Clear both end the
 * loading state first and then set the image's own state, an order they rely on because SetLoading
 * can switch the image on.
 */
#include "app/foundation/cache/ui/RemoteImageView.h"

#include "app/foundation/cache/Extensions.h"

namespace Lumard::Cache::UI {

void RemoteImageView::Find(const engine::SceneObject& object) {
  image_ = engine::Ref<engine::Image>(object.GetComponentInChildren<engine::Image>(true));
  fitter_ = engine::Ref<engine::AspectRatioFitter>(object.GetComponentInChildren<engine::AspectRatioFitter>(true));
}

void RemoteImageView::SetLoading(bool loading, const engine::Ref<engine::SceneObject>& indicator) {
  if (!indicator) return;
  if (engine::Image* image = image_.Get()) image->Enabled(!loading);
  indicator->SetActive(loading);
}

void RemoteImageView::Show(std::shared_ptr<engine::Sprite> sprite, const engine::Ref<engine::SceneObject>& indicator) {
  SetLoading(false, indicator);
  engine::Image* image = image_.Get();
  if (!image) return;
  // Needed without an indicator, when SetLoading returns early and an image disabled by Clear
  // would stay hidden.
  if (sprite) image->Enabled(true);
  image->Sprite(std::move(sprite));
  // Comes after the sprite is set, as the ratio is read back from the image.
  UpdateAspect();
}

void RemoteImageView::Clear(const engine::Ref<engine::SceneObject>& indicator) {
  SetLoading(false, indicator);
  if (engine::Image* image = image_.Get()) {
    image->Sprite(nullptr);
    // Must follow SetLoading, which enables the image when there is an indicator.
    image->Enabled(false);
  }
}

void RemoteImageView::UpdateAspect() {
  engine::Image* image = image_.Get();
  engine::AspectRatioFitter* fitter = fitter_.Get();
  if (!image || !fitter || !image->Sprite()) return;
  fitter->AspectRatio(Extensions::RectAspectRatio(image->Sprite()->GetRect()));
}

}  // namespace Lumard::Cache::UI
