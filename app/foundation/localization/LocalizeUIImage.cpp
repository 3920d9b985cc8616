/*
 * The image is fetched once at creation, and each update that LocalizeBase asks for replaces its
 * sprite.
 */
#include "app/foundation/localization/LocalizeUIImage.h"

#include "app/foundation/localization/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"

namespace quor {

void LocalizeUIImage::OnCreate() {
  image_ = GetComponent<engine::Image>();
  if (!image_) engine::Log::Warning("{} has no image to show the sprite of its key.", Name());
}

void LocalizeUIImage::UpdateLocalization() {
  engine::Image* image = image_.Get();
  LocalizationManager* manager = LocalizationManager::Instance();
  if (!image || !manager) return;
  // An entry that holds another type of asset also gives null, and so clears the sprite too.
  image->Sprite(manager->GetLocalizedAsset<engine::Sprite>(fields.localizationKey));
}

}  // namespace quor
