#pragma once

#include <memory>

#include "engine/graphics/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Image.h"

namespace Lumard::Cache::UI {

// What the remote image components show through: the UI image and the optional aspect-ratio
// fitter found on their object or its children, and the optional loading indicator.
class RemoteImageView {
 public:
  // Finds the first image and fitter on the object or below it.
  void Find(const engine::SceneObject& object);

  // Shows the loading state: with an indicator, the image is hidden while loading and the indicator
  // shown; without one, nothing changes.
  void SetLoading(bool loading, const engine::Ref<engine::SceneObject>& indicator);
  // Ends the loading state and shows the sprite; a sprite (not none) also enables the image, which
  // an earlier cleared value may have disabled.
  void Show(std::shared_ptr<engine::Sprite> sprite, const engine::Ref<engine::SceneObject>& indicator);
  // Clears the image and disables it (a value of none with emptyOnNull).
  void Clear(const engine::Ref<engine::SceneObject>& indicator);
  // Gives the fitter the aspect ratio of the sprite shown, when both are there.
  void UpdateAspect();

  engine::Image* Image() const { return image_.Get(); }
  engine::AspectRatioFitter* Fitter() const { return fitter_.Get(); }

 private:
  engine::Ref<engine::Image> image_;
  engine::Ref<engine::AspectRatioFitter> fitter_;
};

}  // namespace Lumard::Cache::UI
