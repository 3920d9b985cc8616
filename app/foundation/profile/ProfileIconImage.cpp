/*
 * Looks up the image component on its own object once, at creation, and gives it a new sprite on
 * each change of the bound value.
 */
#include "app/foundation/profile/ProfileIconImage.h"

#include <string>

#include "app/foundation/profile/ProfileIcons.h"
#include "engine/core/Log.h"

namespace quor {

void ProfileIconImage::OnCreate() {
  SingleBoundBehaviour::OnCreate();
  image_ = engine::Ref<engine::Image>(GetComponent<engine::Image>());
  if (!image_) engine::Log::Error("The profile icon view on {} has no image to show the icon in.", Name());
}

void ProfileIconImage::OnTargetPropertyChanged(const engine::Value&,
                                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  engine::Image* image = image_.Get();
  if (!image) return;
  const auto id = e.NewValue.TryAs<std::string>();
  // A new value that is not a string clears the sprite, as does an id for which Load returns null.
  image->Sprite(id ? ProfileIcons::Load(*id) : nullptr);
}

}  // namespace quor
